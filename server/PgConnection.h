#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "DbConnection.h"

namespace refserver {

// A connection to a PostgreSQL database (a `postgresql://` URI), with the statements it
// prepared kept by name for the next use of the same text. A reader's snapshot is a
// repeatable-read transaction begun at its first statement, so that what runs before it
// (beforeSnapshot) sees the database as it is now.
class PgConnection : public DbConnection {
public:
    explicit PgConnection(const std::string& uri);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    Statement statement(std::string_view sql) override;
    void exec(const std::string& script) override;
    void beginWrite() override;
    void beginSnapshot() override;
    void endSnapshot() override;
    std::int64_t lastInsertId() override;
    int changes() const override { return changes_; }

    Statement beforeSnapshot(std::string_view sql) override;

    // The text PostgreSQL reads: `$1`, `$2`… for the parameters outside quotes.
    static std::string numbered(std::string_view sql);
    // A schema's column types as PostgreSQL names them.
    static std::string schema(const std::string& script);

private:
    friend class PgCursor;
    Statement prepared(std::string_view sql, bool inSnapshot);
    // Before a statement runs: the snapshot waiting to begin begins.
    void starting();
    // A result that is not an error, else throws (and opens the connection again once lost).
    PGresult* checked(PGresult* result, const char* what);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;   // text → statement name
    bool snapshotPending_ = false;
    bool inSnapshot_ = false;
    int changes_ = 0;
};

} // namespace refserver
