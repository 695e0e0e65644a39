#include "kit/image_editor/EmojiTool.h"

#include "kit/emoji/EmojiPanel.h"
#include "kit/emoji/EmojiTable.h"

QWidget* EmojiTool::makePanel()
{
    emoji_ = new EmojiPanel({.onChosen =
                                 [this](const QString& emoji) {
                                     label_.text = emoji;
                                     redraw();
                                 },
                             .searchHint = QStringLiteral("جستجو"),
                             .recentTitle = QStringLiteral("اخیر")});
    emoji_->setMinimumHeight(260);
    return framed(emoji_);
}

void EmojiTool::prepare(EditorLabel& label)
{
    label.font.setFamilies({EmojiTable::fontFamily()});
    label.font.setPixelSize(qMax(16, qMin(base_.width(), base_.height()) / 4));
}
