/*
 * Adds up one day's documents of a given kind with a single query. `of` looks the kind up in a
 * fixed table of sources, lets the source's sum type pick the columns to select, and folds the
 * rows into a total and a count. The same sum type later decides how a row becomes a number, so
 * the selected columns and the way they are read have to change together.
 */
#include "data/invoice/DayTotals.h"

#include <QList>
#include <QVariantList>

#include "core/Common.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/G.h"

namespace {

enum class Sum { Amount, Cheque, Production };

struct Source {
    QString table;
    QString party;  // the column that holds the business (-1)
    Sum sum;
};

// In the order of DayTotals::Kind.
const Source& sourceOf(DayTotals::Kind kind)
{
    // The kind's number is the index into this list, so a new kind needs its entry at the same
    // place in both. In the last entry the test for -1 falls on production_inout_id, which picks
    // rows by that mark and not by a party.
    static const QList<Source> sources{
        {QStringLiteral("buy_sell"), QStringLiteral("seller_id"), Sum::Amount},
        {QStringLiteral("buy_sell"), QStringLiteral("buyer_id"), Sum::Amount},
        {QStringLiteral("pay_recive"), QStringLiteral("payer_id"), Sum::Amount},
        {QStringLiteral("pay_recive"), QStringLiteral("receiver_id"), Sum::Amount},
        {QStringLiteral("cheque"), QStringLiteral("payer_id"), Sum::Cheque},
        {QStringLiteral("cheque"), QStringLiteral("receiver_id"), Sum::Cheque},
        {QStringLiteral("back_buy_sell"), QStringLiteral("seller_id"), Sum::Amount},
        {QStringLiteral("back_buy_sell"), QStringLiteral("buyer_id"), Sum::Amount},
        {QStringLiteral("in_out"), QStringLiteral("production_inout_id"), Sum::Production},
    };
    return sources.at(int(kind));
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
        // 3 made at a price of 2.5 add 7.5.
        return Common::multiply(number(0), number(1));
    case Sum::Amount:
        break;
    }
    return number(0);
}

} // namespace

DayTotal DayTotals::of(Kind kind, const QString& date)
{
    const Source& source = sourceOf(kind);
    // The placeholders are filled by position: the date pattern first, then the year for the
    // clause that yearQuery puts at the end.
    const QList<QVariantList> rows = DB::queryLists(QStringLiteral("SELECT ") + columnsOf(source.sum) + QStringLiteral(" FROM ")
                                                        + source.table
                                                        + QStringLiteral(" WHERE date_time LIKE ? AND remove = 0 AND ")
                                                        + source.party + QStringLiteral(" = -1") + G::yearQuery(),
                                                    {u'%' + date + u'%', G::year()});
    DayTotal result{.count = rows.size()};
    for (const QVariantList& row : rows)
        result.total = Common::sum2(result.total, valueOf(source.sum, row));
    return result;
}
