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

    // After each commit that wrote to the log, in place of SQLite's own checkpoint (null: none).
    void onLogGrowth(int (*hook)(void*, sqlite3*, const char*, int), void* context);

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    // Found by the statement's text without a copy of it: a batch looks its insert up a row at a time.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;
};

} // namespace refserver
