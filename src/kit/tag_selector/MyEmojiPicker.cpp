#include "kit/tag_selector/MyEmojiPicker.h"

#include <QVBoxLayout>

#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/emoji/EmojiPanel.h"

MyEmojiPicker::MyEmojiPicker(std::function<void(const QString&)> onChosen, QWidget* parent)
    : Activity(parent)
    , onChosen_(std::move(onChosen))
    , panel_(new EmojiPanel({.onChosen = [this](const QString& emoji) { chosen(emoji); },
                             .searchHint = QStringLiteral("Search"),
                             .noRecents = QStringLiteral("No Recents")}))
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, MyColors::bg_light());
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar({.desc = QStringLiteral("انتخاب ایموجی"), .type = 1}));
    column->addWidget(panel_, 1);
}

void MyEmojiPicker::chosen(const QString& emoji)
{
    // A second tap before the page has gone chooses nothing more.
    if (!onChosen_)
        return;
    const auto onChosen = std::exchange(onChosen_, nullptr);
    MyAppBar::closePageOf(this);
    onChosen(emoji);
}
