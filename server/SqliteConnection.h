#pragma once

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "DbConnection.h"

namespace refserver {

// A connection to the server's SQLite file, with the statements it prepared kept for the next
// use of the same text.
class SqliteConnection : public DbConnection {
public:
    SqliteConnection(const std::string& path, bool readOnly);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Statement statement(std::string_view sql) override;
    void exec(const std::string& script) override;
    void beginWrite() override;
    void beginSnapshot() override;
    void endSnapshot() override;
    std::int64_t lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace refserver
