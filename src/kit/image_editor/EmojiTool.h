#pragma once

#include "kit/image_editor/LayerTool.h"

class EmojiPanel;
class QStackedWidget;
class QToolButton;
class StickerPanel;

// Puts an emoji of the emoji table, or a sticker of its "استیکرها" tab, on the picture;
// a drag moves it.
class EmojiTool : public LayerTool {
    Q_OBJECT
public:
    using LayerTool::LayerTool;

    QString title() const override { return QStringLiteral("ایموجی"); }
    bool edits(EditorLayer::Kind kind) const override { return kind != EditorLayer::Kind::Text; }
    EmojiPanel* emojiPanel() const { return emoji_; }
    StickerPanel* stickerPanel() const { return stickers_; }
    // 0: the emoji, 1: the stickers.
    void showTab(int tab);

protected:
    QWidget* makePanel() override;
    void prepare() override;
    void present() override;

private:
    void placeEmoji(const QString& emoji);
    void placeSticker(const QImage& sticker);

    EmojiPanel* emoji_ = nullptr;
    StickerPanel* stickers_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    QList<QToolButton*> tabButtons_;
};
