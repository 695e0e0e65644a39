/*
 * Draws the period and send-status filters above the sales list and answers what they let through.
 * A period choice or the go button leads to apply(), which computes the bounds, refreshes the
 * panel and calls onPeriod; a status box updates its tick and calls onStatus. The panel filters
 * nothing itself: the page reads days() and passes() after a callback, so the state is stored
 * before the callback runs.
 */
#include "pages/pickers/SalesPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/MyDate.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/PeriodHeader.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"

namespace {

// The send states in the order of the boxes.
constexpr std::array<qint64, 3> kStatuses{0, 3, 7};

// Both ends count, so 6 days back covers seven days: from the 4th to the 10th when today is the
// 10th.
SalesPeriod backFromToday(qint64 days)
{
    const QString today = MyDate::currentDate();
    // The step back is made on the date, not on the yyyyMMdd number, where 6 less than one ending
    // in 0303 would end in 0297.
    const QString start = MyDate::dateAddDay(today, -days);
    return {.from = MyDate::convertOnlyDateToLongDate(start),
            .to = MyDate::currentDateLong(),
            .text = start + QStringLiteral(" تا ") + today};
}

} // namespace

SalesPanel::SalesPanel(const SalesPanelOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_white());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);

    auto* caption = new MyText(QStringLiteral("زمان: "), {.height = 0});
    caption->setWordWrap(false);
    choiceView_ = new MySegmented({{QStringLiteral("همه"), All},
                                   {QStringLiteral("امروز"), Today},
                                   {QStringLiteral("هفته پیش"), LastWeek},
                                   {QStringLiteral("ماه پیش"), LastMonth},
                                   {QStringLiteral("بازه زمانی"), Range}},
                                  choice_, [this](int value) { choose(value); });
    // On a narrow window the choice goes under its caption.
    column->addWidget(MyWrap::row({caption, choiceView_}, {.spacing = 6}));

    // One widget holds both fields and the button, so showState() can show or hide them together.
    rangeRow_ = new QWidget;
    auto* range = new QHBoxLayout(rangeRow_);
    range->setContentsMargins(0, 0, 0, 0);
    from_ = new MyDateView(QString(), QStringLiteral("از تاریخ"), {.key = QStringLiteral("salesFrom"), .margin = 0, .onlyDate = true});
    to_ = new MyDateView(QString(), QStringLiteral("تا تاریخ"), {.key = QStringLiteral("salesTo"), .margin = 0, .onlyDate = true});
    // The date fields get no change handler here; edited dates count from the next apply().
    auto* go = new MyIconButtonSmall([this] { apply(); }, MyIcons::arrow_left(MyColors::color_primary()));
    go->setObjectName(QStringLiteral("salesGo"));
    go->setIconSize(QSize(24, 24));
    go_ = go;
    range->addWidget(from_, 1);
    range->addWidget(to_, 1);
    range->addWidget(go_);
    column->addWidget(rangeRow_);

    text_ = new MyText(QString(), {.align = Qt::AlignCenter, .height = 0, .size = 12});
    column->addWidget(text_);

    const std::array<QString, 3> captions{QStringLiteral("ارسال نشده"), QStringLiteral("آماده سازی"),
                                          QStringLiteral("ارسال شده")};
    const std::array<QColor, 3> colors{MyColors::buy_color(), MyColors::sell_color(), MyColors::recive_color()};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop variable is gone when a box is clicked.
        // The tick is stored first so that passes() already answers with it inside onStatus.
        boxes_[i] = new MyCheckBox(true, [this, i](bool value) {
            ticked_[i] = value;
            if (options_.onStatus)
                options_.onStatus();
        }, {.title = captions[i], .color = colors[i]});
    }
    column->addWidget(MyWrap::row({boxes_.begin(), boxes_.end()}, {.spacing = 8}));
    // Needs the choice, the range row and the text to exist, so it comes last.
    showState();
}

SalesPeriod SalesPanel::period(int choice, const QString& fromDate, const QString& toDate)
{
    switch (choice) {
    case Today:
        return {.from = MyDate::currentDateLong(), .to = MyDate::currentDateLong()};
    case LastWeek:
        return backFromToday(6);
    case LastMonth:
        return backFromToday(29);
    case Range: {
        // Inside this class Period is the enum, so the leading :: is needed to reach the type with
        // between(). Without a result both bounds stay 0.
        const std::optional<::Period> days = ::Period::between(fromDate, toDate);
        if (!days)
            return {.reversed = true};
        return {.from = days->from, .to = days->to};
    }
    default:
        return {};
    }
}

std::optional<std::pair<qint64, qint64>> SalesPanel::days() const
{
    // Uses the bounds of the last apply(); a reversed range left them at 0, so it gives no days
    // and does not narrow the list.
    if (choice_ == All || period_.from <= 0 || period_.to <= 0)
        return std::nullopt;
    return std::pair{period_.from, period_.to};
}

bool SalesPanel::passes(qint64 sendStatus) const
{
    // Needed for statuses without a box: 5 passes here while all are ticked, but falls through to
    // false once one is cleared.
    if (ticked_[0] && ticked_[1] && ticked_[2])
        return true;
    for (int i = 0; i < 3; ++i) {
        // kStatuses, ticked_ and boxes_ share one index: status 3 stands at 1 and goes by
        // ticked_[1]. A change of order must be made in all three.
        if (kStatuses[i] == sendStatus)
            return ticked_[i];
    }
    return false;
}

void SalesPanel::choose(int choice)
{
    // Stored first, since apply() computes the period from choice_.
    choice_ = choice;
    apply();
}

void SalesPanel::apply()
{
    period_ = period(choice_, from_->text(), to_->text());
    // A reversed range is announced but not held back: the panel still refreshes and onPeriod
    // still runs, with the period unset.
    if (period_.reversed)
        PeriodHeader::sayReversed();
    showState();
    if (options_.onPeriod)
        options_.onPeriod();
}

void SalesPanel::showState()
{
    choiceView_->setValue(choice_);
    rangeRow_->setVisible(choice_ == Range);
    text_->setText(period_.text);
    text_->setVisible(!period_.text.isEmpty());
}
