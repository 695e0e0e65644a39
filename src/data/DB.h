#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "core/KeyValue.h"
#include "data/DBHandle.h"

struct sqlite3;

struct DBWorkerOptions {
    bool loadOnMemory{};
};

// How the engine reaches an account's file, given once at start (DataLayer::install):
// the opener (LOAD_DB) is built on the engine, and a new file starts over the sync dates.
struct DBOpener {
    // Opens the calling thread's connection to `userName`'s database (the logged-in
    // account when empty), or an in-memory copy of it, into the thread's slot.
    bool (*open)(const QString& userName, bool onMemory) = nullptr;
    // A new in-memory copy of `userName`'s database on a connection of its own.
    DBHandle (*memoryCopy)(const QString& userName) = nullptr;
};

// The account database: one SQLite connection per thread, the generic row writes
// with their bookkeeping, and a small read API that every table class uses.
//
// Failures never throw: a write gives 0/false, a read gives an empty result, and the
// reason is logged and kept in lastError() of the calling thread.
class DB {
public:
    // The calling thread's connection; opens the logged-in account's file when the
    // slot is empty. nullptr when the open failed.
    static sqlite3* db();
    // Closes the calling thread's connection; the next db() reopens the file.
    static void dispose();
    // The user name the calling thread's connection was opened for ("" when closed).
    static QString connectionUserName();

    // What a worker thread needs to open its own connection: taken on the UI thread.
    struct WorkerToken {
        QString dataRoot;
        QString userName;
    };
    static WorkerToken getWorkerToken();
    using WorkerOptions = DBWorkerOptions;
    // First step of every worker thread: its own connection to the same file, or its
    // own in-memory copy. False when the open failed.
    static bool openForWorker(const WorkerToken& token, const QString& userName,
                              const WorkerOptions& options = {});

    static void setOpener(const DBOpener& opener);
    // Called once a user's write is committed (after the outermost transaction, or at
    // once outside one): the sync subscribes here to start its run.
    static void setCommitHook(void (*hook)());
    // Runs the commit hook; for the transaction's commit.
    static void userCommitted();

    // ---- table registry: names that may reach SQL text ----
    // Table classes register their column list; writes refuse any other name.
    static void registerTable(const QString& table, const QStringList& columns);
    static bool isTableKnown(const QString& table);
    static bool isColumnKnown(const QString& table, const QString& column);
    static QStringList columnsOf(const QString& table);

    // ---- generic row writes ----
    // `byUser`: a change made by the user (by-user columns stamped, row unsent, a sync
    // run starts); false for the sync's and the program's own writes.
    // Gives the record identifier (the local key for the draft tables); 0 on failure.
    static qint64 insert(const QString& table, KeyValues values, bool byUser);
    // False when refused (unknown name, empty condition) or failed; an `id` = "0"
    // condition does nothing and gives true.
    static bool update(const QString& table, KeyValues values, const KeyValues& conditions,
                       bool byUser);
    // Soft removal: `remove` = 1.
    static bool delete_(const QString& table, const KeyValues& conditions, bool byUser);

    // A record identifier in [1000, 4294967295] not used in `table`, removed rows included.
    static qint64 generateRandomNumber(const QString& table);

    // The text form every written value is bound as: integers in decimal, doubles in
    // the shortest round-trip form with ".0" on whole numbers (exponent form below
    // 1e-6 and from 1e21 up), bools as 1/0, texts unchanged.
    static QString valueText(const QVariant& value);
    static QString doubleText(double value);
    // doubleText's characters (Latin-1) written into `out`, their count given: for writes
    // that bind many numbers without making a string for each.
    static constexpr int kDoubleChars = 32;
    static int doubleChars(double value, char (&out)[kDoubleChars]);

    // ---- reads and plain statements ----
    // Values are bound by their own type (null, integer, double, text, bytes).
    // `conn` nullptr means the calling thread's connection.
    // Rows keyed by column name.
    static QList<QVariantMap> query(const QString& sql, const QVariantList& params = {},
                                    sqlite3* conn = nullptr);
    // Rows as value lists in column order.
    static QList<QVariantList> queryLists(const QString& sql, const QVariantList& params = {},
                                          sqlite3* conn = nullptr);
    // The first row keyed by column name; nullopt when there is none.
    static std::optional<QVariantMap> queryRow(const QString& sql, const QVariantList& params = {},
                                               sqlite3* conn = nullptr);
    // First column of the first row; an invalid QVariant when there is no row.
    static QVariant value(const QString& sql, const QVariantList& params = {},
                          sqlite3* conn = nullptr);
    // Runs one statement to its end (DDL, plain updates that keep sync state).
    static bool exec(const QString& sql, const QVariantList& params = {},
                     sqlite3* conn = nullptr);
    // The last failure on the calling thread ("" when none yet).
    static QString lastError();

    // ---- in-memory copy on its own connection ----
    using Handle = DBHandle;
    // A read-only snapshot of `userName`'s database (default: the logged-in
    // account); the calling thread's connection stays as it is. nullptr on failure.
    static Handle memoryCopy(const QString& userName = {});

    // Tables whose rows carry the fiscal year.
    static const QStringList& tablesByYear();
};
