/*
 * Opens a SQLite connection and keeps its prepared statements by their SQL text, so that a text
 * used again is not parsed again. statement() lends a kept one and marks it in use, handing the
 * flag's address to the Statement. A failed open or script ends in an exception that carries
 * SQLite's message.
 */
#include "DbConnection.h"

#include <stdexcept>

namespace refserver {

namespace {

// Statements are composed from names the code knows: a few dozen texts in all.
constexpr size_t kMaxKept = 256;

} // namespace

DbConnection::DbConnection(const std::string& path, bool readOnly)
{
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
    // once.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when the open fails, and that handle still has to be
        // closed; a null one means there was no memory for it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

DbConnection::~DbConnection()
{
    for (const auto& [sql, kept] : kept_)
        sqlite3_finalize(kept.stmt);
    sqlite3_close_v2(db_);
}

Statement DbConnection::statement(std::string_view sql)
{
    const auto found = kept_.find(std::string(sql));
    if (found != kept_.end() && !found->second.inUse) {
        found->second.inUse = true;
        return Statement(db_, found->second.stmt, &found->second.inUse);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Statement::fail(db_, "prepare");
    // The same text in use twice at once (a nested read) gets a statement of its own.
    if (found != kept_.end() || kept_.size() >= kMaxKept)
        return Statement(db_, stmt, nullptr);
    Kept& kept = kept_[std::string(sql)];
    kept = {.stmt = stmt, .inUse = true};
    return Statement(db_, stmt, &kept.inUse);
}

void DbConnection::exec(const std::string& script)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("exec: " + message);
    }
}

} // namespace refserver
