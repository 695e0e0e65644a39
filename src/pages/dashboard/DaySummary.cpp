/*
 * Adds up one day's documents by kind and shows the result in a dialog. The private lines() table
 * fixes which kinds appear, their captions and their order; read() asks DayTotals for each of them
 * in turn, and show() hands the rows to tableOf(), whose table becomes the dialog's extra widget.
 * No total is kept between openings, so each one reads the day again.
 */
#include "pages/dashboard/DaySummary.h"

#include <QGridLayout>

#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/DayTotals.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/dashboard/SalesData.h"

namespace {

struct Line {
    QString label;
    DayTotals::Kind kind;
};

// Built once, on the first call. Production has to stay last, because tableOf() knows it by its
// place and not by its kind.
const QList<Line>& lines()
{
    using Kind = DayTotals::Kind;
    static const QList<Line> all{
        {QStringLiteral("فروش: "), Kind::Sales},
        {QStringLiteral("خرید: "), Kind::Purchases},
        {QStringLiteral("پرداخت: "), Kind::Payments},
        {QStringLiteral("دریافت: "), Kind::Receipts},
        {QStringLiteral("چک پرداختی: "), Kind::PaidCheques},
        {QStringLiteral("چک دریافتی: "), Kind::ReceivedCheques},
        {QStringLiteral("برگشت از فروش: "), Kind::BackFromSell},
        {QStringLiteral("برگشت از خرید: "), Kind::BackFromBuy},
        {QStringLiteral("تولید: "), Kind::Production},
    };
    return all;
}

// The dialog is dark: white text, every second row on a faint white.
QWidget* tableOf(const QList<DaySummaryRow>& rows)
{
    auto* table = new QWidget;
    table->setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QColor shade = MyColors::text_always_white();
    // 18 of 255 is about 7 percent opacity, so the band only tints the ground.
    shade.setAlpha(18);
    const MyTextOptions style{.color = MyColors::text_always_white(), .size = 13};
    for (int i = 0; i < rows.size(); ++i) {
        const DaySummaryRow& row = rows.at(i);
        // Rows 1, 3, 5 and 7 get a band across both columns; it is added ahead of the texts so
        // that they are stacked above it.
        if (i % 2 == 1) {
            auto* band = new QWidget;
            MyColors::setBackground(band, shade);
            grid->addWidget(band, i, 0, 1, 2);
        }
        const bool production = i == rows.size() - 1;
        const QString count = production ? Formater::formater(double(row.count)) : QString::number(row.count);
        const QString value = Formater::formaterBold(row.total) + u' ' + Test::small(G::currency())
            + Test::small(QStringLiteral(" (تعداد: ") + count + QStringLiteral(") "));
        auto* label = new MyText(row.label, style);
        auto* total = new MyText(value, style);
        for (MyText* cell : {label, total})
            cell->setContentsMargins(8, 6, 8, 6);
        grid->addWidget(label, i, 0, Qt::AlignVCenter);
        grid->addWidget(total, i, 1, Qt::AlignVCenter);
    }
    // Spare width goes to the totals, so the captions take no more than they need.
    grid->setColumnStretch(1, 1);
    return table;
}

} // namespace

QList<DaySummaryRow> DaySummary::read(const QString& date)
{
    QList<DaySummaryRow> rows;
    for (const Line& line : lines()) {
        const DayTotal total = DayTotals::of(line.kind, date);
        rows << DaySummaryRow{.label = line.label, .total = total.total, .count = total.count};
    }
    return rows;
}

void DaySummary::show(SalesData& day)
{
    // day is the caller's own record, so the new name outlasts the dialog; it is set before the
    // title below reads it.
    if (day.date == MyDate::currentDate())
        day.day_name = QStringLiteral("امروز");
    MyPopup::dialogAlert(day.date + QStringLiteral(" - ") + day.day_name,
                         {.extraWidget = tableOf(read(day.date)),
                          .title_icon = MyIcons::show_chart(MyColors::text_always_white()),
                          .yes = QStringLiteral("بستن")});
}
