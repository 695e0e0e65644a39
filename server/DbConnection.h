#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Statement.h"

namespace refserver {

// A transaction the database gave up for a concurrent one's sake (on PostgreSQL, a serialization
// failure or a deadlock): the same transaction run again may well succeed.
class DbConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection of the server to its database, of either engine, used by one thread at a
// time. Statements are written once in the SQL both engines read (`?` parameters, upserts by
// ON CONFLICT, `INTEGER PRIMARY KEY` identifiers); each engine reads them its own way.
class DbConnection {
public:
    virtual ~DbConnection() = default;

    virtual Statement statement(std::string_view sql) = 0;
    // A statement that runs outside the snapshot the lease takes at its first read.
    virtual Statement beforeSnapshot(std::string_view sql) { return statement(sql); }
    // Statements without parameters, schemas among them.
    virtual void exec(const std::string& script) = 0;

    // A write transaction: later writers wait for it (ROLLBACK or COMMIT by exec).
    virtual void beginWrite() = 0;
    // A reader's snapshot for all the statements up to endSnapshot(), taken at its first read.
    virtual void beginSnapshot() = 0;
    virtual void endSnapshot() = 0;

    // Of the connection's last statement.
    virtual std::int64_t lastInsertId() = 0;
    virtual int changes() const = 0;
};

} // namespace refserver
