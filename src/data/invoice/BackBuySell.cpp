/*
 * Describes and reads the returns table, and derives a return's amount from its lines in `in_out`.
 * The stored amount is a cached result: update works it out for one return, getUpToDate does so
 * before reading, and mustUpdate covers the flagged live returns of the selected year. The last
 * query finds return lines through the movement they are attached to rather than through a return.
 */
#include "data/invoice/BackBuySell.h"

#include "data/ColumnList.h"

#include <algorithm>

#include "data/G.h"
#include "data/DB.h"
#include "data/IdList.h"
#include "data/DBBatch.h"
#include "data/RecomputePass.h"
#include "core/Common.h"
#include "core/Test.h"

namespace {

void runUpdates(const QList<qint64>& ids)
{
    DBBatch::forEach(ids, [](qint64 id) { BackBuySell::update(id); });
}

} // namespace

const ColumnList<BackBuySell_i>& BackBuySell::columns()
{
    using L = ColumnList<BackBuySell_i>;
    static const L list(TABLE, L::head(TABLE, &BackBuySell_i::ID) + QList<L::Column>{
        L::bind(BUYER_ID, INT_TYPE, &BackBuySell_i::BUYER_ID),
        L::bind(SELLER_ID, INT_TYPE, &BackBuySell_i::SELLER_ID),
        L::bind(AMOUNT, TEXT_TYPE, &BackBuySell_i::AMOUNT),
        L::bind(INVOICE_INFO, TEXT_TYPE, &BackBuySell_i::INVOICE_INFO),
    } + L::tail({.date = DateColume::AfterInfo, .year = true}));
    return list;
}

QList<Colume> BackBuySell::first_columes() const
{
    return columns().columes();
}

BackBuySell_i BackBuySell::getInstance(qint64 id)
{
    return recordById(columns(), id, {.selectedYear = true});
}

BackBuySell_i BackBuySell::getUpToDate(qint64 id)
{
    update(id);
    return getInstance(id);
}

void BackBuySell::update(qint64 id)
{
    if (id == 0)
        return;
    // Read and written under one lock: a line saved in between would be lost, flag and all.
    DBTransaction transaction;
    QList<double> lines;
    // The "+" keeps the planner on the return's index rather than the `remove` one.
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT input, output, fee FROM in_out WHERE back_buy_sell_id = ? AND +remove = 0"), {id})) {
        // A line is counted in one of the two columns, so the larger value is its quantity: input
        // 3 and output 0 at a fee of 200 add 600.
        const double count = std::max(Test::tDouble(row.value(0).toString()), Test::tDouble(row.value(1).toString()));
        lines << Common::multiply(count, Test::tDouble(row.value(2).toString()));
    }
    // Derived total: a plain statement, so change time and sync state stay as they are.
    DB::exec(QStringLiteral("UPDATE back_buy_sell SET amount = ?, must_update = 0 WHERE back_buy_sell_id = ?"),
             {DB::doubleText(Common::sum(lines)), id});
    transaction.commit();
}

void BackBuySell::mustUpdate()
{
    runUpdates(IdList::read(QStringLiteral("SELECT back_buy_sell_id FROM back_buy_sell WHERE must_update = 1 AND remove = 0")
                         + G::yearQuery(),
                     {G::year()}));
}

void BackBuySell::updateAll()
{
    RecomputePass(RecomputePass::Returns).run();
}

bool BackBuySell::isBackFromSell(qint64 id)
{
    // -1 stands for the business itself, so a return with the business as seller undoes a sale.
    return getSellerId(id) == -1;
}

QList<qint64> BackBuySell::getBuySellBackIDs()
{
    // The fragment carries the year placeholder, so G::year() has to be the last value bound in
    // both reads.
    const QString live = QStringLiteral(" AND remove = 0") + G::yearQuery() + QStringLiteral(" ORDER BY id");
    const QList<qint64> outsideInvoices =
        IdList::read(QStringLiteral("SELECT in_out_id FROM in_out WHERE IFNULL(buy_sell_id, 0) = 0") + live, {G::year()});
    const QList<qint64> attached =
        IdList::read(QStringLiteral("SELECT back_attach_id FROM in_out WHERE back_attach_id > 0") + live, {G::year()});

    QList<qint64> kept;
    // Keeps a movement that is both attached to and outside invoices, once, in the order of the
    // attached list: attached 5, 5, 9 and outside 5, 7 give just 5.
    for (const qint64 id : attached) {
        if (id != 0 && !kept.contains(id) && outsideInvoices.contains(id))
            kept << id;
    }
    QList<qint64> result;
    // The result is grouped by returned movement, since each kept one adds its own return lines in
    // turn.
    for (const qint64 id : kept)
        result << IdList::read(QStringLiteral("SELECT in_out_id FROM in_out WHERE back_attach_id = ?") + G::yearQuery()
                            + QStringLiteral(" ORDER BY id"),
                        {id, G::year()});
    return result;
}
