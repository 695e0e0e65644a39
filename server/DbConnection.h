#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "Statement.h"

namespace refserver {

// One SQLite connection of the server, used by one thread at a time, with the statements it
// prepared kept for the next use of the same text.
class DbConnection {
public:
    DbConnection(const std::string& path, bool readOnly);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    Statement statement(std::string_view sql);
    void exec(const std::string& script);

    sqlite3* handle() const { return db_; }

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace refserver
