#include "pages/dashboard/DaySummary.h"

#include <QGridLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/dashboard/SalesData.h"

namespace {

enum class Sum { Amount, Cheque, Production };

struct Line {
    QString label;
    QString table;
    QString party;  // the column that holds the business (-1)
    Sum sum;
};

const QList<Line>& lines()
{
    static const QList<Line> all{
        {QStringLiteral("فروش: "), QStringLiteral("buy_sell"), QStringLiteral("seller_id"), Sum::Amount},
        {QStringLiteral("خرید: "), QStringLiteral("buy_sell"), QStringLiteral("buyer_id"), Sum::Amount},
        {QStringLiteral("پرداخت: "), QStringLiteral("pay_recive"), QStringLiteral("payer_id"), Sum::Amount},
        {QStringLiteral("دریافت: "), QStringLiteral("pay_recive"), QStringLiteral("receiver_id"), Sum::Amount},
        {QStringLiteral("چک پرداختی: "), QStringLiteral("cheque"), QStringLiteral("payer_id"), Sum::Cheque},
        {QStringLiteral("چک دریافتی: "), QStringLiteral("cheque"), QStringLiteral("receiver_id"), Sum::Cheque},
        {QStringLiteral("برگشت از فروش: "), QStringLiteral("back_buy_sell"), QStringLiteral("seller_id"), Sum::Amount},
        {QStringLiteral("برگشت از خرید: "), QStringLiteral("back_buy_sell"), QStringLiteral("buyer_id"), Sum::Amount},
        {QStringLiteral("تولید: "), QStringLiteral("in_out"), QStringLiteral("production_inout_id"), Sum::Production},
    };
    return all;
}

QString columnsOf(Sum sum)
{
    switch (sum) {
    case Sum::Cheque:
        return QStringLiteral("amount, is_passed");
    case Sum::Production:
        return QStringLiteral("output, price");
    case Sum::Amount:
        break;
    }
    return QStringLiteral("amount");
}

double valueOf(Sum sum, const QVariantList& row)
{
    const auto number = [&row](int column) { return Test::tDouble(row.at(column).toString()); };
    switch (sum) {
    case Sum::Cheque:
        // A cheque that was not passed is no money, but it was still written that day.
        return Test::tInt(row.at(1).toString()) == 3 ? 0 : number(0);
    case Sum::Production:
        return Common::multiply(number(0), number(1));
    case Sum::Amount:
        break;
    }
    return number(0);
}

DaySummaryRow readLine(const Line& line, const QString& pattern)
{
    const QList<QVariantList> rows = DB::queryLists(QStringLiteral("SELECT ") + columnsOf(line.sum) + QStringLiteral(" FROM ")
                                                        + line.table + QStringLiteral(" WHERE date_time LIKE ? AND remove = 0 AND ")
                                                        + line.party + QStringLiteral(" = -1") + G::yearQuery(),
                                                    {pattern, G::year()});
    DaySummaryRow result{.label = line.label, .count = rows.size()};
    for (const QVariantList& row : rows)
        result.total = Common::sum2(result.total, valueOf(line.sum, row));
    return result;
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
    shade.setAlpha(18);
    const MyTextOptions style{.color = MyColors::text_always_white(), .size = 13};
    for (int i = 0; i < rows.size(); ++i) {
        const DaySummaryRow& row = rows.at(i);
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
    grid->setColumnStretch(1, 1);
    return table;
}

} // namespace

QList<DaySummaryRow> DaySummary::read(const QString& date)
{
    const QString pattern = u'%' + date + u'%';
    QList<DaySummaryRow> rows;
    for (const Line& line : lines())
        rows << readLine(line, pattern);
    return rows;
}

void DaySummary::show(SalesData& day)
{
    if (day.date == MyDate::currentDate())
        day.day_name = QStringLiteral("امروز");
    MyPopup::dialogAlert(day.date + QStringLiteral(" - ") + day.day_name,
                         {.extraWidget = tableOf(read(day.date)),
                          .title_icon = MyIcons::show_chart(MyColors::text_always_white()),
                          .yes = QStringLiteral("بستن")});
}
