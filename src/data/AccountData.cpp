#include "data/AccountData.h"

#include <QDir>
#include <QSet>

#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/DataEvents.h"
#include "data/G.h"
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
#include "data/product/Inventory.h"
#include "data/utils/Img.h"
#include "data/utils/SearchTable.h"

namespace {

// Runs one statement per table in one transaction; the names are the schema's own.
bool eachTable(const QStringList& tables, const QString& statement)
{
    DBTransaction transaction;
    for (const QString& table : tables)
        if (!DB::exec(statement.arg(table)))
            return false;
    if (!transaction.commit())
        return false;
    DataEvents::committed(tables);
    return true;
}

} // namespace

QStringList AccountData::historyTables()
{
    return {Buy_Sell::TABLE, Pay_Recive::TABLE, InOut::TABLE,      Cost::TABLE,
            Cheque::TABLE,   Deposit::TABLE,    Withdrawal::TABLE, BackBuySell::TABLE};
}

bool AccountData::removeAllHistory()
{
    if (!eachTable(historyTables(), QStringLiteral("DELETE FROM \"%1\"")))
        return false;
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
    if (!pictures.isEmpty())
        QDir(pictures).removeRecursively();
    return eachTable(QStringList{Img::TABLE, SearchTable::TABLE} + DBHelper::tabels(), QStringLiteral("DELETE FROM \"%1\""));
}

qint64 AccountData::unsentCount()
{
    qint64 unsent = 0;
    for (const QString& table : DBHelper::tabels())
        unsent += DB::value(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE send_to_server <> 1").arg(table)).toLongLong();
    return unsent;
}

bool AccountData::markAllForResend()
{
    return eachTable(DBHelper::tabels(), QStringLiteral("UPDATE \"%1\" SET send_to_server = -1"));
}
