#pragma once

#include "kit/image_editor/LabelTool.h"

class MyEditText;

// Writes a text on the picture in the application's font, centred, starting at size 24.
class TextTool : public LabelTool {
    Q_OBJECT
public:
    static constexpr int startSize = 24;
    static inline const QString fontFamily = QStringLiteral("IRANSansX");

    using LabelTool::LabelTool;

    QString title() const override { return QStringLiteral("متن"); }
    MyEditText* field() const { return field_; }

protected:
    QWidget* makePanel() override;
    void prepare(EditorLabel& label) override;

private:
    void setSize(int size);
    void nextAlignment();

    MyEditText* field_ = nullptr;
    int size_ = startSize;
};
