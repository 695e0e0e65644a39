/*
 * Undoes a soft removal and answers which edit right guards a record. A restore reads the change
 * time and user off the removed root row, then walks down from owner to taken rows, bringing back
 * those that carry the same two stamps. Each row that comes back also flags the documents,
 * persons, products and funds whose totals it affects. The walk follows a fixed table of links
 * between owners and the rows they take, and it runs inside one transaction opened by the public
 * entry.
 */
#include "data/DocRestore.h"

#include <QHash>
#include <QList>

#include <algorithm>

#include "core/Test.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

namespace {

// Rows of `table` whose `column` holds the owner's identifier.
struct Link {
    QString table;
    QString column;
};

// What each owner's removal takes along (see the owners' remove operations).
const QHash<QString, QList<Link>>& takenAlong()
{
    // Direct links only: restoreRow finds deeper levels by calling itself, so an invoice reaches a
    // fund row through its payment or cheque. A table without an entry takes nothing along. When
    // an owner's removal starts taking another kind of row, it needs a link here, or that row
    // stays removed after the owner is restored.
    static const QHash<QString, QList<Link>> links{
        {Buy_Sell::TABLE,
         {{InOut::TABLE, InOut::BUY_SELL_ID}, {Pay_Recive::TABLE, Pay_Recive::BUY_SELL_ID}, {Cheque::TABLE, Cheque::BUY_SELL_ID}}},
        {BackBuySell::TABLE, {{InOut::TABLE, InOut::BACK_BUY_SELL_ID}}},
        {Pay_Recive::TABLE, {{Deposit::TABLE, Deposit::PAY_RECIVE_ID}, {Withdrawal::TABLE, Withdrawal::PAY_RECIVE_ID}}},
        {Cheque::TABLE, {{Deposit::TABLE, Deposit::CHEQUE_ID}, {Withdrawal::TABLE, Withdrawal::CHEQUE_ID}}},
        {Cost::TABLE, {{Withdrawal::TABLE, Withdrawal::COST_ID}}},
        // The other half of a transfer between funds.
        {Deposit::TABLE, {{Withdrawal::TABLE, Withdrawal::DEPOSIT_ID}}},
        {Withdrawal::TABLE, {{Deposit::TABLE, Deposit::WITHDRAWAL_ID}}},
        // The ingredients of a production.
        {InOut::TABLE, {{InOut::TABLE, InOut::PRODUCTION_INOUT_ID}}},
        {Product::TABLE, {{SKU::TABLE, SKU::PRODUCT_ID}}},
    };
    return links;
}

// The change time and user the removal stamped on every row it took.
struct Removal {
    QString time;
    QString user;
};

// Relies on the naming rule that a table's key column is the table name plus "_id", so "orderr"
// gives "orderr_id".
QString idColumnOf(const QString& table)
{
    return table + QStringLiteral("_id");
}

// A document and its party, the larger side since the business is -1.
void flagWithParty(const QString& table, qint64 id)
{
    if (id <= 0)
        return;
    // For a sale with seller -1 and buyer 42 this flags the document and then person 42.
    Tables::mustUpdate(table, id);
    Tables::mustUpdate(Person::TABLE, std::max(Tables::getIntValue(table, QStringLiteral("buyer_id"), id),
                                               Tables::getIntValue(table, QStringLiteral("seller_id"), id)));
}

// What a row that is live again puts out of date. Identifiers 0 and -1 flag nothing.
void flagDependents(const QString& table, const QVariantMap& row)
{
    if (table == InOut::TABLE) {
        // A stock line may point at an invoice, at a return or at neither; flagWithParty drops the
        // identifier that is not positive, so both can be tried.
        flagWithParty(Buy_Sell::TABLE, Test::tInt(row, InOut::BUY_SELL_ID));
        flagWithParty(BackBuySell::TABLE, Test::tInt(row, InOut::BACK_BUY_SELL_ID));
        Tables::mustUpdate(Product::TABLE, Test::tInt(row, InOut::PRODUCT_ID));
    } else if (table == Deposit::TABLE || table == Withdrawal::TABLE) {
        // The column names of Deposit read rows of both fund tables here, so the two tables must
        // keep the same names for person and fund. The payment and cheque branch below leans on
        // Pay_Recive's names in the same way.
        Tables::mustUpdate(Person::TABLE, Test::tInt(row, Deposit::PERSON_ID));
        Tables::mustUpdate(FundAcc::TABLE, Test::tInt(row, Deposit::FUND_ACC_ID));
    } else if (table == Buy_Sell::TABLE || table == BackBuySell::TABLE) {
        flagWithParty(table, Test::tInt(row, idColumnOf(table)));
    } else if (table == Pay_Recive::TABLE || table == Cheque::TABLE) {
        flagWithParty(Buy_Sell::TABLE, Test::tInt(row, Pay_Recive::BUY_SELL_ID));
        for (const QString& side : {Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID})
            Tables::mustUpdate(Person::TABLE, Test::tInt(row, side));
    }
}

void restoreRow(const QString& table, qint64 id, const Removal& removal)
{
    // The row is made live before its links are followed, which ends the walk where two tables
    // name each other. Restoring deposit 10 finds its withdrawal 20; when 20 then looks for its
    // deposit, 10 no longer has remove = 1 and is not visited again.
    DB::update(table, {{Tables::REMOVE, 0}, {Tables::SEND_TO_SERVER, 0}}, {{idColumnOf(table), id}}, true);
    if (const std::optional<QVariantMap> row = Tables::rowById(table, id))
        flagDependents(table, *row);
    for (const Link& link : takenAlong().value(table)) {
        // With a removal stamped 5000 by one user, a line stamped 5000 by that user comes back,
        // while a line removed at 3000 stays removed.
        const QList<QVariantList> taken = DB::queryLists(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND remove = 1 AND update_time_milli = ? AND update_by_user = ?")
                .arg(idColumnOf(link.table), link.table, link.column),
            {id, removal.time, removal.user});
        for (const QVariantList& child : taken)
            restoreRow(link.table, Test::tInt(child.value(0).toString()), removal);
    }
}

} // namespace

// The returned id is not always the one passed in: for a stock line of a document it is the
// document's.
EditRight DocRestore::editRight(const QString& table, qint64 id)
{
    // Kinds whose right follows from the table alone; the kinds below must look into the row to
    // choose.
    static const QHash<QString, QString> plain{
        {Person::TABLE, QStringLiteral("edit_person")},   {Product::TABLE, QStringLiteral("edit_product")},
        {QStringLiteral("store"), QStringLiteral("edit_store")}, {QStringLiteral("service"), QStringLiteral("edit_service")},
        {Deposit::TABLE, QStringLiteral("edit_deposit")}, {Withdrawal::TABLE, QStringLiteral("edit_withdrawal")},
        {Cheque::TABLE, QStringLiteral("edit_cheque")},   {Cost::TABLE, QStringLiteral("edit_cost")},
        {QStringLiteral("orderr"), QStringLiteral("edit_order")},
    };
    if (plain.contains(table))
        return {plain.value(table), id};
    if (table == Buy_Sell::TABLE)
        return {Buy_Sell::isBuy(id) ? QStringLiteral("edit_buy") : QStringLiteral("edit_sell"), id};
    if (table == BackBuySell::TABLE)
        return {BackBuySell::isBackFromSell(id) ? QStringLiteral("edit_back_sell") : QStringLiteral("edit_back_buy"), id};
    if (table == Pay_Recive::TABLE) {
        // The business is -1, so a payment whose receiver is -1 is money received.
        const bool receipt = Tables::getIntValue(table, Pay_Recive::RECEIVER_ID, id) == -1;
        return {receipt ? QStringLiteral("edit_recive") : QStringLiteral("edit_pay"), id};
    }
    if (table == FundAcc::TABLE)
        return {FundAcc::getType(id) == FundAcc::TYPE_FUND ? QStringLiteral("edit_fund") : QStringLiteral("edit_acc"), id};
    if (table == InOut::TABLE) {
        // A line of a document is the document's to edit.
        if (const qint64 invoice = Tables::getIntValue(table, InOut::BUY_SELL_ID, id); invoice > 0)
            return editRight(Buy_Sell::TABLE, invoice);
        // Handing over to the document ends after one step, since neither document branch calls
        // back here.
        if (const qint64 back = Tables::getIntValue(table, InOut::BACK_BUY_SELL_ID, id); back > 0)
            return editRight(BackBuySell::TABLE, back);
        // A movement that belongs to no document: an input of 5 asks for "edit_input", an input of
        // 0 for "edit_output".
        const bool input = Tables::getDoubleValue(table, InOut::INPUT, id) > 0;
        return {input ? QStringLiteral("edit_input") : QStringLiteral("edit_output"), id};
    }
    // A kind not listed gets an empty right, which mayRestore takes as administrators only.
    return {};
}

bool DocRestore::mayRestore(const QString& table, qint64 id)
{
    const EditRight right = editRight(table, id);
    if (right.right.isEmpty())
        return Access::isAdmin();
    return !Access::isDeny(right.right, right.id);
}

void DocRestore::restore(const QString& table, qint64 id)
{
    // The table name is pasted into SQL text further down, where it cannot be bound as a value, so
    // only known names go on.
    if (!DB::isTableKnown(table))
        return;
    const std::optional<QVariantMap> row = Tables::rowById(table, id);
    if (!row)
        return;
    // Taken once from the root and handed down unchanged, so rows at every depth are matched
    // against the same removal.
    const Removal removal{row->value(Tables::UPDATE_TIME_MILLI).toString(), row->value(Tables::UPDATE_BY_USER).toString()};
    DBTransaction transaction;
    restoreRow(table, id, removal);
    transaction.commit();
}
