#pragma once

#include <QString>

#include "data/DBHandle.h"

struct LoadDBOptions {
    QString current_user_name{}; // empty: the logged-in account
    bool loadOnMemory{}; // an in-memory copy; refused on the UI thread
};

// Opens an account's database into the calling thread's connection slot.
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
