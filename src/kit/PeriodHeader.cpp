#include "kit/PeriodHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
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
    if (option == 4 && options.from != nullptr && options.to != nullptr) {
        auto* range = new QWidget;
        range->setMaximumWidth(kRangeWidth);
        auto* row = new QHBoxLayout(range);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(options.from, 1);
        row->addWidget(options.to, 1);
        if (options.rangeEnd != nullptr)
            row->addWidget(options.rangeEnd);
        column->addWidget(Common::centred(range));
    }
    if (!options.label.isEmpty()) {
        auto* text = new MyText(options.label, {.align = Qt::AlignCenter, .size = 13});
        text->setObjectName(options.labelKey);
        column->addWidget(text);
    }
    for (QWidget* widget : options.below)
        column->addWidget(widget);
    return panel;
}
