/*
 * Builds six rankings from one table of descriptions: a key picks a Ranking, and an empty `own`
 * column in it sends load() to goods(), a filled one to persons(). Both read their rows in a
 * single pass, drop those that do not count, add the rest up in a TopTally and write the amount
 * texts only when the totals are final; load() then sorts. exportRows() expects entries that
 * load() gave for the same key, as it chooses headings and units by that key. An unknown key gives
 * an empty list.
 */
#include "data/report/TopsReport.h"

#include <QSet>

#include <algorithm>

#include "core/Test.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/product/InOut.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/report/TopGoods.h"
#include "data/report/TopTally.h"

namespace {

// What a ranking reads: the table, the column that is -1 for the business's side, the
// party's column (persons) or the quantity's (goods), and the word of its count.
struct Ranking {
    QString key;
    QString table;
    QString own;
    QString column;
    QString word;
};

const QList<Ranking>& rankings()
{
    // Built once and kept, so the pointers rankingOf() gives out stay valid. `own` and `column`
    // swap between opposite rankings: for most_buy the business is the buyer and the totals go to
    // the sellers.
    static const QList<Ranking> all{
        {QStringLiteral("most_buy"), Buy_Sell::TABLE, QStringLiteral("buyer_id"), QStringLiteral("seller_id"),
         QStringLiteral("خرید")},
        {QStringLiteral("most_sell"), Buy_Sell::TABLE, QStringLiteral("seller_id"), QStringLiteral("buyer_id"),
         QStringLiteral("فروش")},
        {QStringLiteral("most_pay"), Pay_Recive::TABLE, QStringLiteral("payer_id"), QStringLiteral("receiver_id"),
         QStringLiteral("پرداخت")},
        {QStringLiteral("most_recive"), Pay_Recive::TABLE, QStringLiteral("receiver_id"), QStringLiteral("payer_id"),
         QStringLiteral("دریافت")},
        {QStringLiteral("most_input"), InOut::TABLE, {}, QStringLiteral("input"), QStringLiteral("ورودی")},
        {QStringLiteral("most_output"), InOut::TABLE, {}, QStringLiteral("output"), QStringLiteral("خروجی")},
    };
    return all;
}

const Ranking* rankingOf(const QString& key)
{
    const QList<Ranking>& all = rankings();
    const auto found = std::find_if(all.begin(), all.end(), [&key](const Ranking& r) { return r.key == key; });
    return found == all.end() ? nullptr : &*found;
}

QSet<qint64> livePersons()
{
    QSet<qint64> live;
    for (LedgerQuery row(nullptr, QStringLiteral("SELECT person_id FROM person WHERE remove = 0")); row.next();)
        live.insert(row.integer(0));
    return live;
}

QString bold(const ReportRun& run, double value)
{
    return Test::bold(run.number(value));
}

QList<StructTop> persons(const ReportRun& run, const Ranking& ranking)
{
    // Live persons and names are read up front, so the loop over the documents needs no query per
    // row.
    const QSet<qint64> live = livePersons();
    const QHash<qint64, QString> names = Person::names();
    TopTally tally;
    const QString sql = QStringLiteral("SELECT %1, amount, date_time FROM %2 WHERE remove = 0 AND %3 = -1")
                            .arg(ranking.column, ranking.table, ranking.own)
        + G::yearQuery();
    for (LedgerQuery row(nullptr, sql, {qint64(G::year())}); row.next();) {
        const qint64 party = row.integer(0);
        // With both columns at -1 the business would be ranked as its own party.
        if (party == -1 || !live.contains(party) || !run.period.totalsTake(row.dateOnly(2)))
            continue;
        tally.add(party, 0, row.amount(1), [&] { return names.value(party); });
    }
    for (StructTop& entry : tally.entries())
        entry.amount = bold(run, entry.total) + u' ' + run.currency;
    // entries() gives a reference, so without the move the whole list would be copied; the tally
    // is not used afterwards.
    return std::move(tally.entries());
}

QList<StructTop> goods(const ReportRun& run, const Ranking& ranking)
{
    const TopGoods known = TopGoods::read();
    TopTally tally;
    const QString sql =
        QStringLiteral("SELECT product_id, sku_id, %1, is_sub, from_store_id, date_time FROM in_out WHERE remove = 0")
            .arg(ranking.column)
        + G::yearQuery();
    for (LedgerQuery row(nullptr, sql, {qint64(G::year())}); row.next();) {
        const qint64 product = row.integer(0);
        const qint64 sku = row.integer(1);
        const double quantity = row.amount(2);
        // A from_store_id of 1 or more marks a transfer between stores. The zero test keeps a
        // movement without a quantity in this ranking's column from raising the count.
        if (row.integer(4) >= 1 || quantity == 0 || !known.liveProduct(product) || (sku >= 1 && !known.liveSku(sku)))
            continue;
        if (!run.period.totalsTake(row.dateOnly(5)) || (sku < 1 && product < 1))
            continue;
        // Quantities are converted before they are added, since one product's movements can mix
        // both units: with a factor of 12, 24 sub-units and 3 main units total 5. A negative SKU
        // is brought to 0, the value of an entry without one.
        tally.add(product, std::max<qint64>(sku, 0), known.mainUnits(product, quantity, row.integer(3) == 1),
                  [&] { return known.name(product, sku); });
    }
    for (StructTop& entry : tally.entries())
        entry.amount = bold(run, entry.total) + u' ' + known.unit(entry.id);
    return std::move(tally.entries());
}

} // namespace

bool TopsReport::isKey(const QString& key)
{
    return rankingOf(key) != nullptr;
}

bool TopsReport::isGoods(const QString& key)
{
    const Ranking* ranking = rankingOf(key);
    return ranking != nullptr && ranking->own.isEmpty();
}

QStringList TopsReport::tables(const QString& key)
{
    const Ranking* ranking = rankingOf(key);
    if (ranking == nullptr)
        return {};
    if (ranking->own.isEmpty())
        return {ranking->table, Product::TABLE, SKU::TABLE};
    return {ranking->table, Person::TABLE};
}

QList<StructTop> TopsReport::load(const ReportRun& run)
{
    const Ranking* ranking = rankingOf(run.reportKey);
    if (ranking == nullptr)
        return {};
    QList<StructTop> entries = ranking->own.isEmpty() ? goods(run, *ranking) : persons(run, *ranking);
    // Equal totals keep the order in which their first document or movement was read.
    std::stable_sort(entries.begin(), entries.end(), [](const StructTop& a, const StructTop& b) { return a.total > b.total; });
    return entries;
}

QList<ExcelRow> TopsReport::exportRows(const ReportRun& run, const QList<StructTop>& entries)
{
    const Ranking* ranking = rankingOf(run.reportKey);
    if (ranking == nullptr)
        return {};
    const bool isGoods = ranking->own.isEmpty();
    QList<ExcelRow> rows(1);
    const QString count = QStringLiteral("تعداد ") + ranking->word;
    rows[0].addAll(isGoods ? QStringList{QStringLiteral("نام کالا"), QStringLiteral("مقدار / تعداد"), QStringLiteral("واحد"), count}
                           : QStringList{QStringLiteral("شخص"), QStringLiteral("مبلغ"), QStringLiteral("واحد پولی"), count});
    // The entries hold their unit only inside the amount text, so a ranking of goods reads the
    // units again; for persons an empty object is enough.
    const TopGoods known = isGoods ? TopGoods::read() : TopGoods();
    for (const StructTop& entry : entries) {
        ExcelRow row;
        // The total is written afresh from the number, because `amount` is in bold and already
        // joined to the unit, which has its own column here.
        row.addAll({entry.name, run.number(entry.total), isGoods ? known.unit(entry.id) : run.currency,
                    run.number(entry.count) + QStringLiteral(" بار ")});
        row.set(isGoods ? Product::TABLE : Person::TABLE, entry.id);
        rows.append(row);
    }
    return rows;
}
