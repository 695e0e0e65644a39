/*
 * Reads the stores, keeps the initial store in place and holds the default store as a setting, not
 * as a column of `store`. Lists, counts and names leave removed stores out, whereas `getInstance`
 * finds them.
 */
#include "data/product/Store.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/Settings.h"
#include "data/SystemRow.h"
#include "core/Test.h"

const ColumnList<Store_i>& Store::columns()
{
    using L = ColumnList<Store_i>;
    static const L list(TABLE, L::head(TABLE, &Store_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Store_i::NAME),
        L::bind(PHONE, TEXT_TYPE, &Store_i::PHONE),
        L::bind(ADDRESS, TEXT_TYPE, &Store_i::ADDRESS),
    } + L::tail({}));
    return list;
}

QList<Colume> Store::first_columes() const
{
    return columns().columes();
}

Store_i Store::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QString Store::getName(qint64 id)
{
    return DB::value(QStringLiteral("SELECT name FROM store WHERE store_id = ? AND remove = 0 LIMIT 1"), {id}).toString();
}

QList<qint64> Store::getStoresId()
{
    QList<qint64> ids;
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT store_id FROM store WHERE remove = 0")))
        ids.append(Test::tInt(row.value(0).toString()));
    return ids;
}

qint64 Store::getCount()
{
    // Uses the same condition as `getStoresId`, so the count matches the length of that list.
    return Test::tInt(DB::value(QStringLiteral("SELECT count(*) FROM store WHERE remove = 0")).toString());
}

void Store::addPreStore()
{
    // The store and its place as the default land together.
    DBTransaction transaction;
    // The store is put in order before the default is looked at, so the default can point to a row
    // that is there. When the outcome is `Kept`, the setting is left alone.
    const bool changed = SystemRow::keepOne(TABLE, {{ID, 1}}, {{ID, 1}, {NAME, QStringLiteral("انبار اولیه")}})
        != SystemRow::Outcome::Kept;
    // A default store the user chose, and that still exists, stays the default.
    if (changed && (!Settings::has(QStringLiteral("def_store_id")) || !isLive(TABLE, defStore())))
        setDefStore(1, false);
    transaction.commit();
}

qint64 Store::defStore()
{
    return Settings::getInt(QStringLiteral("def_store_id"), 1);
}

bool Store::setDefStore(qint64 store, bool sendServer)
{
    return Settings::setString(QStringLiteral("def_store_id"), QString::number(store), {.sendServer = sendServer});
}
