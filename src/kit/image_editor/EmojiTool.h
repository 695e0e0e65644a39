#pragma once

#include "kit/image_editor/LabelTool.h"

class EmojiPanel;

// Puts an emoji of the emoji table on the picture; a drag moves it.
class EmojiTool : public LabelTool {
    Q_OBJECT
public:
    using LabelTool::LabelTool;

    QString title() const override { return QStringLiteral("ایموجی"); }
    EmojiPanel* emojiPanel() const { return emoji_; }

protected:
    QWidget* makePanel() override;
    void prepare(EditorLabel& label) override;

private:
    EmojiPanel* emoji_ = nullptr;
};
