#include "data/SystemRow.h"

#include "data/DB.h"

#include <QDebug>
#include <QStringList>

qint64 SystemRow::insert(const QString& table, KeyValues values)
{
    values.append({QStringLiteral("update_by_user"), USER});
    values.append({QStringLiteral("insert_by_user"), USER});
    return DB::insert(table, values, false);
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
    const QList<QVariantList> live = DB::queryLists(
        QStringLiteral("SELECT id FROM \"%1\" WHERE %2 ORDER BY id DESC").arg(table, where.join(QStringLiteral(" AND "))),
        params);
    if (live.size() == 1)
        return Outcome::Kept;
    if (live.isEmpty()) {
        insert(table, values);
        return Outcome::Inserted;
    }
    for (qsizetype i = 1; i < live.size(); ++i)
        DB::delete_(table, {{QStringLiteral("id"), live[i].value(0)}}, false);
    return Outcome::Deduplicated;
}
