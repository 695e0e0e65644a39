/*
 * Keeps the fund movement that mirrors a payment in step with the payment's own row. An update
 * reads the row, sees which party is the business, writes a withdrawal or a deposit for it,
 * removes the movements on the opposite side and then recomputes the funds touched before and
 * after. The must_update flag ties the pieces together: other code raises it, mustUpdate collects
 * the flagged live rows, and update lowers it once the movements match. The column list at the top
 * of the class is what turns a table row into the record these steps read.
 */
#include "data/person/Pay_Recive.h"

#include <QSet>

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "core/Test.h"

namespace {

// Funds that the payment's live movements are on now.
QSet<qint64> mirrorFunds(qint64 payment)
{
    // A set, so a fund found on both tables, or unchanged by the update, is recomputed once.
    QSet<qint64> funds;
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT fund_acc_id FROM deposit WHERE pay_recive_id = ? AND remove = 0 "
                            "UNION SELECT fund_acc_id FROM withdrawal WHERE pay_recive_id = ? AND remove = 0"),
             {payment, payment}))
        funds.insert(Test::tInt(row.value(0).toString()));
    return funds;
}

// One live movement on the payment's fund for its amount: the existing ones are
// brought in line, else one is written.
void writeMirror(const FundMoveSide& side, const Pay_Recive_i& payment, qint64 person)
{
    // The person is the other party, not the business: a payment of 500 from -1 to person 7 gives
    // a withdrawal with price 500 and person 7.
    const KeyValues values{
        {Deposit::PRICE, payment.AMOUNT},
        {Deposit::PAY_RECIVE_ID, payment.ID},
        {Deposit::FUND_ACC_ID, payment.FUND_ACC_ID},
        {Tables::DATE_TIME, payment.DATE_TIME},
        {Deposit::PERSON_ID, person},
    };
    // The condition on the remove column keeps already removed movements as they were; if none but
    // those exist, a new movement is inserted.
    if (FundMove::firstLiveIdBy(side, Deposit::PAY_RECIVE_ID, payment.ID) > 0)
        DB::update(side.table, values, {{Deposit::PAY_RECIVE_ID, payment.ID}, {Tables::REMOVE, QStringLiteral("0")}}, true);
    else
        DB::insert(side.table, values, true);
}

void clearFlag(qint64 id)
{
    DB::exec(QStringLiteral("UPDATE pay_recive SET must_update = 0 WHERE pay_recive_id = ?"), {id});
}

} // namespace

// With liveOnly false the removed movements are listed too, which is how the removal of the whole
// payment asks for them.
QList<qint64> Pay_Recive::mirrorIds(const FundMoveSide& side, qint64 payment, bool liveOnly)
{
    const QString sql = QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE pay_recive_id = ?%3 ORDER BY id")
                            .arg(side.idColumn, side.table, liveOnly ? QStringLiteral(" AND remove = 0") : QString());
    QList<qint64> ids;
    for (const QVariantList& row : DB::queryLists(sql, {payment}))
        ids << Test::tInt(row.value(0).toString());
    return ids;
}

// The identifiers are all read before the first removal, so the query is not walked while its rows
// change. The remover passed in must belong to the same table as the side.
void Pay_Recive::removeMirrors(const FundMoveSide& side, qint64 payment, void (*removeOne)(qint64))
{
    for (const qint64 id : mirrorIds(side, payment, true))
        removeOne(id);
}

ColumnList<Pay_Recive_i> Pay_Recive::columnsUnder(const QString& table, const QList<Colume>& head,
                                                 const QString& idColumn)
{
    using L = ColumnList<Pay_Recive_i>;
    QList<L::Column> columns;
    // The head column named idColumn fills the record's ID; the other head columns exist in the
    // table but have no member to fill.
    for (const Colume& c : head)
        columns << (c.name == idColumn ? L::bind(c.name, c.type, &Pay_Recive_i::ID) : L::plain(c.name, c.type));
    return L(table, columns + QList<L::Column>{
        L::bind(BUY_SELL_ID, INT_TYPE, &Pay_Recive_i::BUY_SELL_ID),
        L::bind(FUND_ACC_ID, INT_TYPE, &Pay_Recive_i::FUND_ACC_ID),
        L::bind(PAYER_ID, INT_TYPE, &Pay_Recive_i::PAYER_ID),
        L::bind(RECEIVER_ID, INT_TYPE, &Pay_Recive_i::RECEIVER_ID),
        L::bind(AMOUNT, TEXT_TYPE, &Pay_Recive_i::AMOUNT),
        L::plain(OFF, TEXT_TYPE),
        L::bind(METHOD, TEXT_TYPE, &Pay_Recive_i::METHOD),
        L::plain(IS_MARKETER, INT_ZERO_TYPE),
    } + L::tail({.date = DateColume::AfterInfo, .year = true}));
}

const ColumnList<Pay_Recive_i>& Pay_Recive::columns()
{
    static const ColumnList<Pay_Recive_i> list = columnsUnder(TABLE, head(TABLE), ID);
    return list;
}

QList<Colume> Pay_Recive::first_columes() const
{
    return columns().columes();
}

Pay_Recive_i Pay_Recive::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

void Pay_Recive::update(qint64 id)
{
    if (id <= 0)
        return;
    const Pay_Recive_i row = getInstance(id);
    const bool live = isLive(TABLE, id);
    // Nothing crosses the business's border here. Without this return the next branch would match
    // and write a withdrawal whose person is the business itself.
    if (live && row.PAYER_ID == BUSINESS && row.RECEIVER_ID == BUSINESS) {
        clearFlag(id);
        return;
    }
    DBTransaction transaction;
    // The funds the money was on before: a payment moved to another fund leaves the old one to recompute.
    QSet<qint64> funds = mirrorFunds(id);
    if (live && row.PAYER_ID == BUSINESS) {
        writeMirror(Withdrawal::side(), row, row.RECEIVER_ID);
        removeMirrors(Deposit::side(), id, &Deposit::remove);
        // The set was read before the movement was written, so the new fund has to be added by
        // hand: moving a payment from fund 3 to fund 5 gives 3 and 5.
        funds.insert(row.FUND_ACC_ID);
    } else if (live && row.RECEIVER_ID == BUSINESS) {
        writeMirror(Deposit::side(), row, row.PAYER_ID);
        removeMirrors(Withdrawal::side(), id, &Withdrawal::remove);
        funds.insert(row.FUND_ACC_ID);
    } else {
        // Between two persons, or removed: no money moves in a fund of the business.
        removeMirrors(Withdrawal::side(), id, &Withdrawal::remove);
        removeMirrors(Deposit::side(), id, &Deposit::remove);
    }
    clearFlag(id);
    // Last, because the funds must be recomputed over the movements as they now stand.
    for (const qint64 fund : funds)
        FundAcc::update(fund);
    transaction.commit();
}

void Pay_Recive::mustUpdate()
{
    const QList<QVariantList> rows =
        DB::queryLists(QStringLiteral("SELECT pay_recive_id FROM pay_recive WHERE must_update = 1 AND remove = 0 ORDER BY id"));
    // The list is complete before the loop starts, since update clears the very flag the query
    // selects on.
    for (const QVariantList& row : rows)
        update(Test::tInt(row.value(0).toString()));
}
