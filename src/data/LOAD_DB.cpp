/*
 * Opens an account's SQLite file as a handle that owns the connection, or puts that handle in the
 * calling thread's slot. The slot path goes through open(), which retries the file; for an
 * in-memory copy the file's connection only feeds copy() and closes on return. Failures are
 * recorded through DBSlot::fail, and an empty handle tells the caller to stop.
 */
#include "data/LOAD_DB.h"

#include "data/G.h"
#include "core/login/Login.h"
#include "core/OwnerOnly.h"
#include "data/DBSlot.h"
#include "data/sync/Sync.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace {

constexpr int kOpenAttempts = 3;
constexpr int kBusyTimeoutMs = 5000;

bool execPragma(sqlite3* conn, const char* sql)
{
    if (sqlite3_exec(conn, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return DBSlot::fail(QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(sql), QString::fromUtf8(sqlite3_errmsg(conn))));
}

DBHandle openFileOnce(const QString& path)
{
    sqlite3* raw = nullptr;
    // The encoded path is a temporary that lives until this call ends, which is long enough for
    // SQLite to read it.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DBHandle handle(raw); // closed on every failure path below
    if (rc != SQLITE_OK) {
        // The message comes from the result code, because the handle can be null when SQLite fails
        // to allocate it.
        DBSlot::fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
        return {};
    }
    // Before the journal is made: SQLite gives its journal files the database file's mode.
    OwnerOnly::restrictFile(path);
    // The time-out is set first so that a concurrent open waits instead of failing.
    sqlite3_busy_timeout(handle.get(), kBusyTimeoutMs);
    if (!execPragma(handle.get(), "PRAGMA journal_mode=WAL;") || !execPragma(handle.get(), "PRAGMA busy_timeout=5000;"))
        return {};
    return handle;
}

DBHandle copyToMemory(sqlite3* file)
{
    sqlite3* raw = nullptr;
    // Each plain ":memory:" connection has a private, empty database that vanishes when the
    // connection closes.
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    DBHandle memory(raw);
    if (rc != SQLITE_OK) {
        DBSlot::fail(QStringLiteral("cannot open an in-memory database"));
        return {};
    }
    return LOAD_DB::copy(file, memory.get()) ? std::move(memory) : DBHandle{};
}

bool onUiThread()
{
    // Without an application object no thread counts as the UI thread.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

DBHandle LOAD_DB::open(const QString& userName, bool onMemory)
{
    const QString dir = G::dbDir({.current_username = userName});
    if (dir.isEmpty()) {
        DBSlot::fail(QStringLiteral("no usable account to open"));
        return {};
    }
    if (!OwnerOnly::makePath(dir)) {
        DBSlot::fail(QStringLiteral("cannot create %1").arg(dir));
        return {};
    }
    const QString path = dir + QStringLiteral("db.sqlite");
    // Asked before opening, since opening creates a missing file.
    const bool existed = QFile::exists(path);

    DBHandle file;
    for (int attempt = 1; attempt <= kOpenAttempts && !file; ++attempt) {
        file = openFileOnce(path);
        // Waits 100 ms after the first failure and 200 ms after the second; the third ends the
        // loop without a pause.
        if (!file && attempt < kOpenAttempts)
            QThread::msleep(100 * attempt);
    }
    if (!file)
        return {};
    // A new file: the next download must ask for every row.
    if (!existed)
        Sync::resetSyncDates(userName);
    return onMemory ? copyToMemory(file.get()) : std::move(file);
}

bool LOAD_DB::copy(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return DBSlot::fail(QStringLiteral("backup failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(to))));
    // -1 copies all pages in one step, so success is SQLITE_DONE, not SQLITE_OK.
    const int step = sqlite3_backup_step(backup, -1);
    // Releases the backup after a failed step too; the step's own code is kept for the message.
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        return DBSlot::fail(QStringLiteral("backup failed: %1").arg(QString::fromUtf8(sqlite3_errstr(step))));
    // Both settings belong to the connection, not the database, so the backup does not carry them
    // over. A negative cache size counts KiB: -20000 is about 20 MB.
    return execPragma(to, "PRAGMA temp_store = MEMORY;") && execPragma(to, "PRAGMA cache_size = -20000;");
}

bool LOAD_DB::db(const Options& options)
{
    DBSlot& slot = DBSlot::current();
    // An open connection is kept even when the options name another account, so the slot must be
    // emptied before switching.
    if (slot.conn)
        return true;
    // Swapping the UI thread's connection for a copy would lose the writes of the
    // pages meanwhile; the UI thread reads a copy through DB::memoryCopy instead.
    if (options.loadOnMemory && onUiThread())
        return DBSlot::fail(QStringLiteral("an in-memory copy in the UI thread's slot is refused"));
    const QString user = options.current_user_name.isEmpty() ? Login::getLoginUserName() : options.current_user_name;
    DBHandle handle = open(user, options.loadOnMemory);
    if (!handle)
        return false;
    // Filled only after a successful open, so a failure leaves the slot without a connection and a
    // later call can try again.
    slot.conn = std::move(handle);
    slot.userName = user;
    return true;
}
