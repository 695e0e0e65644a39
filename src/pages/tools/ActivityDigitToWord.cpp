/*
 * Turns a typed number into words while the user types. Each change of the field recomputes words_
 * and draws the page again, and frame() then puts the words into the kept label and decides
 * whether the copy button is shown. The field, label and button are made once in the constructor
 * and reused by each frame, so typed text outlasts the redraws.
 */
#include "pages/tools/ActivityDigitToWord.h"

#include <QHBoxLayout>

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
    , field_(keep(new MyEditText(QString(), {.bold = true,
                                             .isPrice = true,
                                             .labelText = QStringLiteral("رقم مورد نظر را وارد کنید"),
                                             .max_lenght = 18,
                                             .onChanged = [this](const QString& text) { onChanged(text); },
                                             .prefixIconData = MyIcons::numbers(MyColors::text_black(), 18)})))
    , wordsText_(keep(new MyText(QString(), {.bold = true, .size = 17})))
    , copy_(keep(new MyBtn([this] { Common::copyToClipboard(words_); }, QStringLiteral("کپی"),
                           {.icon = MyIcons::copy(MyColors::text_black(), 18), .key = QStringLiteral("copyWords"),
                            .type = 3})))
{
    wordsText_->setWordWrap(true);
    wordsText_->setContentsMargins(20, 20, 20, 20);
    refresh();
}

void ActivityDigitToWord::showEvent(QShowEvent* event)
{
    // The base class handles the event first; then the field gets the focus, so typing can start
    // at once.
    Activity::showEvent(event);
    field_->setFocus(Qt::OtherFocusReason);
}

void ActivityDigitToWord::onChanged(const QString& text)
{
    // The field is set up as a price, so its text goes through getDoubleString before the
    // conversion.
    words_ = DigitToWord::toWord(Common::getDoubleString(text));
    draw();
}

QWidget* ActivityDigitToWord::frame()
{
    wordsText_->setText(words_);
    QList<QWidget*> children{field_, wordsText_};
    // Without words the copy button waits on the page, unseen.
    if (!words_.isEmpty()) {
        // The row is new in each frame and exists to centre the kept button.
        auto* copyRow = new QWidget;
        auto* copyLayout = new QHBoxLayout(copyRow);
        copyLayout->setContentsMargins(0, 0, 0, 0);
        copyLayout->addWidget(copy_, 0, Qt::AlignHCenter);
        children << copyRow;
    }
    QWidget* frame = MyScaffold::getSimpleUi(children, this);
    // The field, not the frame, takes the keyboard when the page is handed it.
    frame->setFocusProxy(field_);
    return frame;
}
