#pragma once

#include <QString>

#include "data/DB.h"

// One read-only in-memory copy of an account's database per version of its data, shared
// by the profit workers: each opens a connection of its own to the copy, and a new copy
// is made only when data was committed since the last (DataEvents::version, which goes
// up with every tableChanged). A copy is let go when the data changes and freed with its
// last connection.
class MemorySnapshot {
public:
    // A connection to the current copy of `userName`'s database; nullptr on failure.
    static DB::Handle open(const QString& userName);
    // How many copies were made so far in this process.
    static int copiesMade();
};
