#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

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

    qint64 integer(int column) const;
    double amount(int column) const;
    // The one integer n for which SQL's `column = n` holds: an INTEGER cell, or a REAL
    // one with a whole value; nothing for text, null and bytes.
    std::optional<qint64> key(int column) const;
    // The cell as the generic reads hold it.
    QVariant cell(int column) const;
    bool isNull(int column) const;
    // The digits of a date-time read as one number (yyyyMMddhhmmss).
    qint64 longDate(int column) const;
    // The date part of a date-time as one number (yyyyMMdd), as MyDate reads it.
    qint64 dateOnly(int column) const;
    // The cell as text, as the generic reads give it (empty for NULL).
    QString string(int column) const;
    // The characters of a text cell of ASCII only, in place; nothing for any other cell.
    std::optional<std::string_view> asciiText(int column) const;
    // string(a) == string(b), texts compared in place.
    bool sameString(int a, int b) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    // False when there is no connection or the statement does not compile (logged).
    bool prepare();
    // The cell itself: each read below takes it once and reads its type and value from it.
    // Those reads skip the connection's lock, which holds because a connection is only
    // ever used by the thread that opened it.
    sqlite3_value* value(int column) const;
    int type(int column) const;
    std::string_view text(int column) const;
    static std::string_view text(sqlite3_value* cell);
    static QVariant cell(sqlite3_value* cell);

    sqlite3* conn_ = nullptr;
    QString sql_{};
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};
