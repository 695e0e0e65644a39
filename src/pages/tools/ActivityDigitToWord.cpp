#include "pages/tools/ActivityDigitToWord.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "core/Common.h"
#include "core/DigitToWord.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"

ActivityDigitToWord::ActivityDigitToWord(QWidget* parent)
    : Activity(parent)
    , field_(new MyEditText(QString(), {.bold = true,
                                        .isPrice = true,
                                        .labelText = QStringLiteral("رقم مورد نظر را وارد کنید"),
                                        .max_lenght = 18,
                                        .onChanged = [this](const QString& text) { onChanged(text); },
                                        .prefixIconData = MyIcons::numbers(MyColors::text_black(), 18)}))
    , wordsText_(new MyText(QString(), {.bold = true, .size = 17}))
    , copy_(new MyBtn([this] { Common::copyToClipboard(words_); }, QStringLiteral("کپی"),
                      {.icon = MyIcons::copy(MyColors::text_black(), 18), .key = QStringLiteral("copyWords"), .type = 3}))
{
    setLayoutDirection(Qt::RightToLeft);
    wordsText_->setWordWrap(true);
    wordsText_->setContentsMargins(20, 20, 20, 20);

    auto* copyRow = new QWidget;
    auto* copyLayout = new QHBoxLayout(copyRow);
    copyLayout->setContentsMargins(0, 0, 0, 0);
    copyLayout->addWidget(copy_, 0, Qt::AlignHCenter);

    QWidget* frame = MyScaffold::getSimpleUi({field_, wordsText_, copyRow}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // The field, not the frame, takes the keyboard when the page opens.
    setFocusProxy(field_);
    draw();
}

void ActivityDigitToWord::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    field_->setFocus(Qt::OtherFocusReason);
}

void ActivityDigitToWord::onChanged(const QString& text)
{
    words_ = DigitToWord::toWord(Common::getDoubleString(text));
    draw();
}

void ActivityDigitToWord::draw()
{
    wordsText_->setText(words_);
    copy_->setVisible(!words_.isEmpty());
}
