/*
 * Stacks a period chooser, an optional row of date fields, a caption and further widgets into one
 * panel, and turns two typed dates into a period. Each call makes a new panel and reads the option
 * once, so the date row comes or goes only when the caller makes another. Dates that form no
 * period lead to a message and an empty result.
 */
#include "kit/PeriodHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"

namespace {

constexpr int kRangeWidth = 440;

} // namespace

QWidget* PeriodHeader::make(int option, std::function<void(int)> onChoose, const PeriodHeaderOptions& options)
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto* periods = MySegmented::periods(option, std::move(onChoose));
    periods->setObjectName(options.key);
    column->addWidget(Common::centred(MyWrap::row({new MyText(Test::bold(QStringLiteral("زمان: "))), periods}, {.spacing = 8})));
    // The dates need option 4 and both fields; with option 3, say, neither is put into the panel.
    if (option == 4 && options.from != nullptr && options.to != nullptr)
        column->addWidget(range(options.from, options.to, options.rangeEnd));
    if (!options.label.isEmpty()) {
        auto* text = new MyText(options.label, {.align = Qt::AlignCenter, .size = 13});
        text->setObjectName(options.labelKey);
        column->addWidget(text);
    }
    for (QWidget* widget : options.below)
        column->addWidget(widget);
    return panel;
}

QWidget* PeriodHeader::range(QWidget* from, QWidget* to, QWidget* end)
{
    auto* box = new QWidget;
    box->setMaximumWidth(kRangeWidth);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretch shares what the end widget leaves: spacing aside, 440 less an end of 40 gives
    // 200 each.
    row->addWidget(from, 1);
    row->addWidget(to, 1);
    if (end != nullptr)
        row->addWidget(end);
    return Common::centred(box);
}

std::optional<Period> PeriodHeader::typed(const QString& fromText, const QString& toText)
{
    // On an empty result the message has already been shown, so the caller needn't show its own.
    std::optional<Period> period = Period::between(fromText, toText);
    if (!period)
        sayReversed();
    return period;
}

void PeriodHeader::sayReversed()
{
    MyPopup::message(S::attention(), {.desc = QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد.")});
}
