/*
 * Builds a page with an app bar above an emoji panel that takes the remaining height, and passes
 * the panel's pick to the caller's callback.
 */
#include "kit/tag_selector/MyEmojiPicker.h"

#include <QVBoxLayout>

#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/emoji/EmojiPanel.h"

MyEmojiPicker::MyEmojiPicker(std::function<void(const QString&)> onChosen, QWidget* parent)
    : Activity(parent)
    , onChosen_(std::move(onChosen))
    , panel_(keep(new EmojiPanel({.onChosen = [this](const QString& emoji) { chosen(emoji); },
                                  .searchHint = QStringLiteral("Search"),
                                  .noRecents = QStringLiteral("No Recents")})))
{
    MyColors::setBackground(this, MyColors::bg_light());
    refresh();
}

QWidget* MyEmojiPicker::frame()
{
    auto* drawing = new QWidget;
    QVBoxLayout* column = BareColumn::fill(drawing);
    column->addWidget(new MyAppBar({.desc = QStringLiteral("انتخاب ایموجی"), .type = 1}));
    column->addWidget(panel_, 1);
    return drawing;
}

void MyEmojiPicker::chosen(const QString& emoji)
{
    // A second tap before the page has gone chooses nothing more.
    if (!onChosen_)
        return;
    // Emptying the member first makes a repeated pick stop at the check above, and the local copy
    // lets the callback run after the page was told to close, without touching this object.
    const auto onChosen = std::exchange(onChosen_, nullptr);
    MyAppBar::closePageOf(this);
    onChosen(emoji);
}
