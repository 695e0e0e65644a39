/*
 * Writes rows on the program's own behalf: one identified row if it is absent, or one live row per
 * set of conditions. Both paths end in insert when a row is lacking, and insert adds the user
 * stamps. Table and column names become part of the SQL text, so they are looked up in the schema
 * first, while values are bound as parameters.
 */
#include "data/SystemRow.h"

#include "data/DB.h"
#include "data/DBTransaction.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

qint64 SystemRow::insert(const QString& table, KeyValues values)
{
    // The list is a by-value copy, so the stamps do not reach the caller's list.
    values.append({QStringLiteral("update_by_user"), USER});
    values.append({QStringLiteral("insert_by_user"), USER});
    return DB::insert(table, values, false);
}

bool SystemRow::insertIfMissing(const QString& table, const KeyValues& values)
{
    const QString idColumn = table + QStringLiteral("_id");
    const auto id = std::find_if(values.cbegin(), values.cend(), [&](const KeyValue& kv) { return kv.key == idColumn; });
    if (id == values.cend() || !DB::isColumnKnown(table, idColumn)) {
        qWarning() << "SystemRow::insertIfMissing: no record identifier for" << table;
        return false;
    }
    // There is no filter on remove: a seeded row that was removed later counts as present and is
    // not added again.
    const QVariant found = DB::value(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1").arg(table, idColumn),
                                     {id->value});
    return found.isValid() || insert(table, values) != 0;
}

SystemRow::Outcome SystemRow::keepOne(const QString& table, const KeyValues& conditions, const KeyValues& values)
{
    if (!DB::isTableKnown(table)) {
        qWarning() << "SystemRow::keepOne: unknown table" << table;
        return Outcome::Kept;
    }
    QStringList where;
    QVariantList params;
    for (const KeyValue& condition : conditions) {
        if (!DB::isColumnKnown(table, condition.key)) {
            qWarning() << "SystemRow::keepOne: unknown column" << table << condition.key;
            return Outcome::Kept;
        }
        where << u'"' + condition.key + QStringLiteral("\" = ?");
        params << condition.value;
    }
    where << QStringLiteral("remove = 0");
    // The lookup runs inside the transaction, together with the writes that depend on it.
    DBTransaction transaction;
    const QList<QVariantList> live = DB::queryLists(
        QStringLiteral("SELECT id FROM \"%1\" WHERE %2 ORDER BY id DESC").arg(table, where.join(QStringLiteral(" AND "))),
        params);
    Outcome outcome = Outcome::Kept;
    if (live.isEmpty()) {
        insert(table, values);
        outcome = Outcome::Inserted;
    } else if (live.size() > 1) {
        // Index 0 is the newest local id: with live ids 9, 7 and 4 the loop removes 7 and 4.
        for (qsizetype i = 1; i < live.size(); ++i)
            DB::delete_(table, {{QStringLiteral("id"), live[i].value(0)}}, false);
        outcome = Outcome::Deduplicated;
    }
    transaction.commit();
    return outcome;
}
