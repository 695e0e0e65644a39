/*
 * Lets one layer hold either an emoji or a sticker, chosen on two tabs. A choice in either panel
 * rewrites layer_ and redraws it; switching between the kinds keeps the layer's place, angle and
 * opacity, while its size is worked out anew.
 */
#include "kit/image_editor/EmojiTool.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/emoji/EmojiPanel.h"
#include "kit/emoji/EmojiTable.h"
#include "kit/image_editor/StickerPanel.h"

QWidget* EmojiTool::makePanel()
{
    emoji_ = new EmojiPanel({.onChosen = [this](const QString& emoji) { placeEmoji(emoji); },
                             .searchHint = QStringLiteral("جستجو"),
                             .recentTitle = QStringLiteral("اخیر")});
    stickers_ = new StickerPanel([this](const QImage& sticker) { placeSticker(sticker); });
    tabs_ = new QStackedWidget;
    tabs_->addWidget(emoji_);
    tabs_->addWidget(stickers_);
    tabs_->setMinimumHeight(260);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    const QStringList titles{QStringLiteral("ایموجی"), QStringLiteral("استیکرها")};
    for (int tab = 0; tab < titles.size(); ++tab) {
        QToolButton* button = chip(titles.at(tab), QStringLiteral("emojiTab_%1").arg(tab));
        connect(button, &QToolButton::clicked, this, [this, tab] { showTab(tab); });
        tabButtons_.append(button);
        tabRow->addWidget(button);
    }
    tabRow->addStretch(1);
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tabRow);
    column->addWidget(tabs_);
    // Comes last because it needs both the pages and the chips; it also gives the first chip its
    // checked state.
    showTab(0);
    return framed(controls);
}

void EmojiTool::showTab(int tab)
{
    // tabs_ is null until the panel is made, so an earlier call does nothing.
    if (tabs_ == nullptr || tab < 0 || tab >= tabs_->count())
        return;
    tabs_->setCurrentIndex(tab);
    // Sets every chip, including the current one, which a click on it would otherwise leave
    // unchecked.
    for (int i = 0; i < tabButtons_.size(); ++i)
        tabButtons_.at(i)->setChecked(i == tab);
}

void EmojiTool::prepare()
{
    layer_.kind = EditorLayer::Kind::Emoji;
    layer_.label.font.setFamilies({EmojiTable::fontFamily()});
    layer_.label.font.setPixelSize(startSide());
}

void EmojiTool::present()
{
    showTab(layer_.kind == EditorLayer::Kind::Sticker ? 1 : 0);
}

void EmojiTool::placeEmoji(const QString& emoji)
{
    if (layer_.kind != EditorLayer::Kind::Emoji) {
        // A sticker becomes an emoji of the starting size.
        const QPointF centre = layer_.centre;
        // The scale returns to 1, because the old one was fitted to the sticker's pixels. The
        // label is new as well, so prepare has to set its font again.
        layer_ = {.centre = centre, .angle = layer_.angle, .opacity = layer_.opacity};
        prepare();
    }
    layer_.label.text = emoji;
    redraw();
}

void EmojiTool::placeSticker(const QImage& sticker)
{
    // A sticker takes the size of what it replaces, or the starting size.
    const qreal side = layer_.isEmpty() ? startSide() : qMax(layer_.box().width(), layer_.box().height()) * layer_.scale;
    // The old size is measured before this point, since box reads the kind and label that change
    // here.
    layer_.kind = EditorLayer::Kind::Sticker;
    layer_.label = {};
    layer_.sticker = sticker;
    // An emoji box of 100x120 at scale 2 gives side 240, so a 480x300 sticker gets scale 0.5. The
    // inner qMax avoids dividing by zero for a null image.
    layer_.scale = side / qMax(1, qMax(sticker.width(), sticker.height()));
    redraw();
}
