#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <optional>
#include <string_view>

#include "data/CachedStatement.h"

// A read of many rows with its cells taken straight from SQLite, for the profit engine,
// the recomputation passes and the persons list. Integer cells and plain decimal texts
// are read in place; any other cell is read from its text by the tolerant readers
// (Test::tInt/tDouble), so the figures match the generic reads exactly.
class LedgerQuery {
public:
    // `conn` nullptr: the calling thread's connection. Values are bound as integers.
    LedgerQuery(sqlite3* conn, const QString& sql, std::initializer_list<qint64> params = {})
        : LedgerQuery(conn, sql, QList<qint64>(params)) {}
    LedgerQuery(sqlite3* conn, const QString& sql, const QList<qint64>& params);
    // Integers bound as integers, any other value as its text (a user name, say).
    LedgerQuery(sqlite3* conn, const QString& sql, const QVariantList& params);

    // The next row; false at the end and on failure (logged).
    bool next();

    // The integer and key reads are inline: a pass over the ledger reads millions of
    // integer cells.
    qint64 integer(int column) const
    {
        sqlite3_value* const cell = value(column);
        const int kind = sqlite3_value_type(cell);
        return kind == SQLITE_INTEGER ? sqlite3_value_int64(cell) : integerOf(cell, kind);
    }
    double amount(int column) const;
    // The one integer n for which SQL's `column = n` holds: an INTEGER cell, or a REAL
    // one with a whole value; nothing for text, null and bytes.
    std::optional<qint64> key(int column) const
    {
        sqlite3_value* const cell = value(column);
        const int type = sqlite3_value_type(cell);
        if (type == SQLITE_INTEGER)
            return sqlite3_value_int64(cell);
        return type == SQLITE_FLOAT ? wholeKey(sqlite3_value_double(cell)) : std::nullopt;
    }
    // The cell as the generic reads hold it.
    QVariant cell(int column) const;
    bool isNull(int column) const;
    // An INTEGER cell: the one a generic read holds as a qint64.
    bool isInteger(int column) const;
    // The digits of a date-time read as one number (yyyyMMddhhmmss).
    qint64 longDate(int column) const;
    // The date part of a date-time as one number (yyyyMMdd), as MyDate reads it.
    qint64 dateOnly(int column) const;
    // The cell as text, as the generic reads give it (empty for NULL).
    QString string(int column) const;
    // The UTF-8 bytes of a text cell, in place (valid until the next step); nothing for any
    // other cell.
    std::optional<std::string_view> utf8(int column) const
    {
        sqlite3_value* const cell = value(column);
        return sqlite3_value_type(cell) == SQLITE_TEXT ? std::optional(text(cell)) : std::nullopt;
    }
    // The characters of a text cell of ASCII only, in place; nothing for any other cell.
    std::optional<std::string_view> asciiText(int column) const;
    // string(a) == string(b), texts compared in place.
    bool sameString(int a, int b) const;

private:
    // The cell itself: each read takes it once and reads its type and value from it.
    // Those reads skip the connection's lock, which holds because a connection is only
    // ever used by the thread that opened it.
    sqlite3_value* value(int column) const { return sqlite3_column_value(statement_.get(), column); }
    // A cell that is not an INTEGER (its type `kind`), read as integer() reads it.
    static qint64 integerOf(sqlite3_value* cell, int kind);
    // A number cell as the tolerant readers take it: null and empty text are 0, a text that
    // `exact` reads is its value, anything else goes to `tolerant` as text.
    template <typename Number, typename Exact, typename Tolerant>
    static Number numberOf(sqlite3_value* cell, int kind, Exact exact, Tolerant tolerant);
    static std::optional<qint64> wholeKey(double number);
    int type(int column) const;
    std::string_view text(int column) const;
    static std::string_view text(sqlite3_value* cell);
    static QVariant cell(sqlite3_value* cell);

    sqlite3* conn_ = nullptr;
    QString sql_{};
    // Kept for reuse on the thread's own connection: a statement reads a few rows.
    CachedStatement statement_;
};
