/*
 * Builds one SELECT over the rows of a table that are not marked removed and runs it in either of
 * two result shapes. Both public reads go through statement(), which checks the column names
 * before they enter the SQL text and keeps the values apart as bound parameters. A refused query
 * gives an empty result, just like one that matches nothing.
 */
#include "data/utils/LiveRows.h"

#include <QDebug>

#include <algorithm>

#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"

namespace {

// Column names cannot be bound like values, so each name from the select list and from both filter
// lists is looked up in the schema first.
bool known(const LiveRowsQuery& query)
{
    QStringList names = query.columns;
    for (const KeyValues& pairs : {query.equal, query.contain})
        for (const KeyValue& pair : pairs)
            names << pair.key;
    return std::all_of(names.begin(), names.end(),
                       [&query](const QString& name) { return DB::isColumnKnown(query.table, name); });
}

} // namespace

QList<QVariantList> LiveRows::read(const LiveRowsQuery& query)
{
    const auto sql = statement(query);
    return sql ? DB::queryLists(sql->first, sql->second) : QList<QVariantList>();
}

RowSet LiveRows::rows(const LiveRowsQuery& query)
{
    const auto sql = statement(query);
    return sql ? RowSet::query(sql->first, sql->second) : RowSet();
}

std::optional<std::pair<QString, QVariantList>> LiveRows::statement(const LiveRowsQuery& query)
{
    if (!known(query)) {
        qWarning() << "LiveRows: unknown column among" << query.columns << "of" << query.table;
        return std::nullopt;
    }
    QString where = QStringLiteral(" WHERE remove = 0");
    QVariantList params;
    // Conditions and values are appended in step, since each ? takes the value at its own
    // position. With one equal pair, one contain pair and selectedYear, params holds the equal
    // value, the contain value and the year, in that order.
    for (const KeyValue& pair : query.equal) {
        where += QStringLiteral(" AND %1 = ?").arg(pair.key);
        params << pair.value;
    }
    // instr, not LIKE: a "_" in the text would match any character.
    for (const KeyValue& pair : query.contain) {
        where += QStringLiteral(" AND instr(%1, ?) > 0").arg(pair.key);
        params << pair.value;
    }
    if (query.selectedYear) {
        where += G::yearQuery();
        params << G::year();
    }
    if (query.insertedBy) {
        where += QStringLiteral(" AND %1 = ?").arg(Tables::INSERT_BY_USER);
        params << *query.insertedBy;
    }
    const QString columns = query.columns.join(QStringLiteral(", "));
    return std::pair{QStringLiteral("SELECT %1 FROM %2%3 ORDER BY id").arg(columns, query.table, where), params};
}
