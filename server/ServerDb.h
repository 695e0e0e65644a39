#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "Statement.h"

namespace refserver {

// The server's one SQLite connection. Requests run on several threads: each holds
// lock() for the whole of its database work.
class ServerDb {
public:
    explicit ServerDb(const std::string& path);
    ~ServerDb();
    ServerDb(const ServerDb&) = delete;
    ServerDb& operator=(const ServerDb&) = delete;

    [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    template <typename... Values>
    Statement query(std::string_view sql, const Values&... values)
    {
        Statement statement(db_, sql);
        statement.bindAll(values...);
        return statement;
    }
    template <typename... Values>
    void run(std::string_view sql, const Values&... values)
    {
        query(sql, values...).run();
    }
    void exec(const std::string& script);

    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

} // namespace refserver
