#pragma once

#include <QString>

#include "data/DBHandle.h"

struct LoadDBOptions {
    QString current_user_name{}; // empty: the logged-in account
    bool loadOnMemory{}; // an in-memory copy; refused on the UI thread
};

// Opens an account's database into the calling thread's connection slot.
//
// Connections are opened without SQLite's lock per connection (SQLITE_OPEN_NOMUTEX),
// which every call (each cell read) would otherwise take: a connection is only ever used
// by one thread at a time. A thread's slot is its own (thread_local, closed by the
// thread itself, DBWorker's workers included), and a handle from open() is used by the
// thread that opened it or handed over whole to one other (a worker's in-memory copy),
// never shared. SQLite's own shared structures keep their locks.
class LOAD_DB {
public:
    using Options = LoadDBOptions;
    // Does nothing when the slot already holds a connection. A failed open is retried
    // a few times; false (with DB::lastError) when it still fails.
    static bool db(const Options& options = {});

    // A new connection to `userName`'s database file (WAL, busy time-out), or an
    // in-memory copy of it; the folder is created when missing. nullptr on failure.
    static DBHandle open(const QString& userName, bool onMemory);
    // Copies the whole database of `from` into `to` (SQLite's online backup) and sets
    // up `to` for long reads (temporary tables in memory, a large page cache).
    static bool copy(sqlite3* from, sqlite3* to);
};
