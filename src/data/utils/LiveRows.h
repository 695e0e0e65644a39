#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

#include "core/KeyValue.h"
#include "data/RowSet.h"

// Which live rows of a table a list reads, and which of their columns.
struct LiveRowsQuery {
    QString table;
    QStringList columns{};               // in this order
    KeyValues equal{};                   // the column holds the value, for every pair
    KeyValues contain{};                 // the column's text contains the value, for every pair
    bool selectedYear = false;           // only the rows of the selected fiscal year
    std::optional<QString> insertedBy{}; // only the rows this user inserted
};

// The one read of a list loader: thousands of rows at once, each a list of values in the
// order of the query's columns, since a map per row would cost more than the read.
class LiveRows {
public:
    // The live rows in insertion order; none when a name is not one of the table's columns.
    static QList<QVariantList> read(const LiveRowsQuery& query);
    // The same rows in typed column storage, for the loaders of thousands of rows.
    static RowSet rows(const LiveRowsQuery& query);

private:
    // The statement and its values; nullopt when a name is not one of the table's columns.
    static std::optional<std::pair<QString, QVariantList>> statement(const LiveRowsQuery& query);
};
