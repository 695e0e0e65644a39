#pragma once

#include <benchmark/benchmark.h>

#include <QList>

#include <sqlite3.h>

#include "data/DB.h"

// What a computation is set against: the rows of one statement stepped through on the
// thread's connection, each value read as text and nothing kept. Gives the number of rows.
inline qint64 bareSelect(const char* sql, const QList<qint64>& params)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(DB::db(), sql, -1, &statement, nullptr);
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_int64(statement, i + 1, params.at(i));
    const int columns = sqlite3_column_count(statement);
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}
