#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

#include "core/KeyValue.h"
#include "core/login/Login.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/SaveResult.h"

// Rows of the product tables by their column lists: the live rows that meet a condition
// read as records, and a save's pairs written as the user's change under a fresh record
// identifier or over a row's own.
class Records {
public:
    // In the order they were made. The condition names columns of the table only; its
    // values are bound. An empty condition gives every live row.
    template <typename Record>
    static QList<Record> live(const ColumnList<Record>& list, const QString& where = {}, const QVariantList& params = {})
    {
        const QString condition = where.isEmpty() ? QString() : QStringLiteral(" AND ") + where;
        QList<Record> records;
        for (const QVariantMap& row :
             DB::query(QStringLiteral("SELECT * FROM %1 WHERE remove = 0%2 ORDER BY id").arg(list.table(), condition), params))
            records << list.read(row);
        return records;
    }

    // The live rows a user sees at `level` of a view right: at the own-rows level (1) only
    // the rows they inserted.
    template <typename Record>
    static QList<Record> visible(const ColumnList<Record>& list, int level)
    {
        if (level == 1)
            return live(list, QStringLiteral("insert_by_user = ?"), {Login::getLoginUserName()});
        return live(list);
    }
    // The live row of record identifier `id` that meets the condition; none when it is gone.
    template <typename Record>
    static std::optional<Record> liveOne(const ColumnList<Record>& list, qint64 id, const QString& where = {}, QVariantList params = {})
    {
        params.prepend(id);
        const QString byId = list.table() + QStringLiteral("_id = ?");
        const QList<Record> rows = live(list, where.isEmpty() ? byId : byId + QStringLiteral(" AND ") + where, params);
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    }
    // The one of visible() of record identifier `id`; none when it is gone or not the user's to see.
    template <typename Record>
    static std::optional<Record> visibleOne(const ColumnList<Record>& list, int level, qint64 id)
    {
        if (level == 1)
            return liveOne(list, id, QStringLiteral("insert_by_user = ?"), {Login::getLoginUserName()});
        return liveOne(list, id);
    }

    // The new row's record identifier; 0 when nothing was written.
    static qint64 insert(const QString& table, const KeyValues& pairs);
    static bool update(const QString& table, qint64 id, const KeyValues& pairs);
    // Over the row of record identifier `id`, or a new row for 0: its record identifier,
    // 0 when nothing was written.
    static qint64 write(const QString& table, qint64 id, const KeyValues& pairs);
    // write() as a save of its own, in one transaction; an identifier below 1 is a new row.
    static SaveResult save(const QString& table, qint64 id, const KeyValues& pairs);
};
