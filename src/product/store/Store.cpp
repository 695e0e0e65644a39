#include "product/store/Store.h"

#include "db/DB.h"
#include "db/Settings.h"

QList<Colume> Store::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {PHONE, TEXT_TYPE},
        {ADDRESS, TEXT_TYPE},
    } + tail({});
}

void Store::addPreStore()
{
    const QList<QVariantList> live =
        DB::queryLists(QStringLiteral("SELECT id FROM store WHERE store_id = 1 AND remove = 0 ORDER BY id DESC"));
    if (live.size() == 1)
        return;
    if (live.isEmpty()) {
        const QString system = QStringLiteral("SYSTEM");
        DB::insert(TABLE,
                   {{ID, 1}, {NAME, QStringLiteral("انبار اولیه")}, {UPDATE_BY_USER, system}, {INSERT_BY_USER, system}},
                   false);
    } else {
        // Duplicates: the newest stays; the others are only marked removed, as
        // stock movements may name them.
        for (qsizetype i = 1; i < live.size(); ++i)
            DB::delete_(TABLE, {{LOCAL_ID, live[i].value(0)}}, false);
    }
    // A default store the user chose, and that still exists, stays the default.
    if (!Settings::has(QStringLiteral("def_store_id")) || !isLive(TABLE, defStore()))
        setDefStore(1, false);
}

qint64 Store::defStore()
{
    return Settings::getInt(QStringLiteral("def_store_id"), 1);
}

void Store::setDefStore(qint64 store, bool sendServer)
{
    Settings::setString(QStringLiteral("def_store_id"), QString::number(store), {.sendServer = sendServer});
}
