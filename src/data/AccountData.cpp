/*
 * Runs whole-account work on the database: bulk erases and resend marks, record counts, compaction
 * and reopening after a restore. The bulk changes share one path that runs the same statement on
 * each table inside a single transaction and tells the lists only once it is committed. The counts
 * put a condition into a COUNT query, over the synchronised tables together or over the one table
 * a kind maps to. Erasing the history is followed by recomputing the person, stock and fund
 * totals.
 */
#include "data/AccountData.h"

#include <QDir>
#include <QSet>

#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/LOAD_DB.h"
#include "data/Tables.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/PreInvoice.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/order/Catalog.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/Service.h"
#include "data/utils/Img.h"
#include "data/utils/SearchTable.h"

namespace {

// Runs one statement per table in one transaction; the names are the schema's own.
bool eachTable(const QStringList& tables, const QString& statement)
{
    // Returning before commit() leaves the transaction unfinished, so that a failure on one table
    // also undoes the statements run on those before it.
    DBTransaction transaction;
    for (const QString& table : tables)
        if (!DB::exec(statement.arg(table)))
            return false;
    if (!transaction.commit())
        return false;
    DataEvents::committed(tables);
    return true;
}

qint64 count(const QString& sql)
{
    return DB::value(sql).toLongLong();
}

// The rows of every synchronised table that meet the condition.
qint64 syncedRows(const QString& condition)
{
    qint64 rows = 0;
    for (const QString& table : DBHelper::tabels())
        rows += count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, condition));
    return rows;
}

// Where a kind's records are: their table and what tells them apart from the table's
// other rows besides being live (nothing: every live row).
struct KindRows {
    QString table;
    QString condition{};
};

KindRows rowsOf(AccountData::Kind kind)
{
    using K = AccountData::Kind;
    switch (kind) {
    case K::Persons:
        return {Person::TABLE};
    case K::Sales:
        // One table holds both directions, told apart by which side's id is -1: the seller for a
        // sale, the buyer for a purchase.
        return {Buy_Sell::TABLE, QStringLiteral("seller_id = -1")};
    case K::Purchases:
        return {Buy_Sell::TABLE, QStringLiteral("buyer_id = -1")};
    case K::Receipts:
        return {Pay_Recive::TABLE, QStringLiteral("receiver_id = -1")};
    case K::Payments:
        return {Pay_Recive::TABLE, QStringLiteral("payer_id = -1")};
    case K::Products:
        return {Product::TABLE};
    // Quantities are text: they are compared as numbers, or "0.0" would count as an input.
    case K::Inputs:
        return {InOut::TABLE, QStringLiteral("CAST(input AS REAL) > 0")};
    case K::Outputs:
        return {InOut::TABLE, QStringLiteral("CAST(output AS REAL) > 0")};
    case K::Funds:
        return {FundAcc::TABLE, QStringLiteral("type = 1")};
    case K::BankAccounts:
        return {FundAcc::TABLE, QStringLiteral("type = 2")};
    case K::Deposits:
        return {Deposit::TABLE};
    case K::Withdrawals:
        return {Withdrawal::TABLE};
    case K::Cheques:
        return {Cheque::TABLE};
    case K::Costs:
        return {Cost::TABLE};
    case K::PreInvoices:
        return {PreInvoice::TABLE};
    case K::SKUs:
        return {SKU::TABLE};
    case K::SKUAttributes:
        return {SKU_Attribute::TABLE};
    case K::Catalogs:
        return {Catalog::TABLE};
    case K::Services:
        return {Service::TABLE};
    case K::ReturnsFromSale:
        return {BackBuySell::TABLE, QStringLiteral("seller_id = -1")};
    case K::ReturnsFromPurchase:
        return {BackBuySell::TABLE, QStringLiteral("buyer_id = -1")};
    }
    return {};
}

} // namespace

bool AccountData::open(const QString& userName)
{
    return LOAD_DB::db({.current_user_name = userName});
}

void AccountData::close()
{
    DB::dispose();
}

QString AccountData::failure()
{
    return DB::lastError();
}

void AccountData::checkpoint()
{
    // VACUUM comes first: under write-ahead logging its rewritten pages land in the log, and the
    // checkpoint then moves them to the main file. It cannot run inside an open transaction.
    DB::exec(QStringLiteral("VACUUM;"));
    DB::exec(QStringLiteral("PRAGMA wal_checkpoint(full);"));
}

QFuture<bool> AccountData::reopen(bool replaced)
{
    open();
    bool totalsStale = false;
    DBHelper::createFoldersAndDB({.totalsStale = &totalsStale});
    G::currencyDispose();
    // With neither flag set nothing is recomputed and the future is already finished with true.
    return replaced || totalsStale ? Tables::updateAll() : QtFuture::makeReadyFuture(true);
}

QStringList AccountData::historyTables()
{
    // Pre-invoices, persons, products and funds are not listed, so removeAllHistory() keeps those
    // rows.
    return {Buy_Sell::TABLE, Pay_Recive::TABLE, InOut::TABLE,      Cost::TABLE,
            Cheque::TABLE,   Deposit::TABLE,    Withdrawal::TABLE, BackBuySell::TABLE};
}

bool AccountData::removeAllHistory()
{
    if (!eachTable(historyTables(), QStringLiteral("DELETE FROM \"%1\"")))
        return false;
    // Has to follow the committed erase, as the totals are worked out from the rows left. These
    // steps lie outside that transaction and do not affect the result, which tells of the erase
    // alone.
    Person::updateAll();
    Inventory::updateAllInventory();
    FundAcc::updateAll();
    DataEvents::committed(QStringList{Person::TABLE, Inventory::TABLE, FundAcc::TABLE});
    return true;
}

bool AccountData::removeDeviceData()
{
    // The record pictures go first: rows without pictures are fetched again, pictures
    // without rows would only take space.
    const QString pictures = G::imgDir();
    // An empty path would make QDir stand for the current directory, and that would be erased
    // instead.
    if (!pictures.isEmpty())
        QDir(pictures).removeRecursively();
    return eachTable(QStringList{Img::TABLE, SearchTable::TABLE} + DBHelper::tabels(), QStringLiteral("DELETE FROM \"%1\""));
}

qint64 AccountData::unsentCount()
{
    // Counts both 0 and -1, the mark markAllForResend() sets: of three rows holding 0, 1 and -1
    // this finds two, neverSentCount() one.
    return syncedRows(QStringLiteral("send_to_server <> 1"));
}

qint64 AccountData::liveCount(Kind kind)
{
    const KindRows rows = rowsOf(kind);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE remove = 0").arg(rows.table);
    // For Sales the text ends in WHERE remove = 0 AND seller_id = -1. A condition containing OR
    // would need its own brackets here.
    if (!rows.condition.isEmpty())
        sql += QStringLiteral(" AND ") + rows.condition;
    return count(sql);
}

qint64 AccountData::neverSentCount()
{
    return syncedRows(QStringLiteral("send_to_server = 0"));
}

bool AccountData::markAllForResend()
{
    // Rows already at 1 go back to unsent, so unsentCount() then covers every synchronised row.
    return eachTable(DBHelper::tabels(), QStringLiteral("UPDATE \"%1\" SET send_to_server = -1"));
}
