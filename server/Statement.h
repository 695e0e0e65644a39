#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// One prepared statement in use. Values only ever reach SQLite as bound parameters. A
// statement kept by its connection for reuse is reset for the next use when this ends.
class Statement {
public:
    // Takes `stmt`; `kept` is the connection's mark of it in use, cleared at the end (null: a
    // statement of this use alone, finalized at the end).
    Statement(sqlite3* db, sqlite3_stmt* stmt, bool* kept);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, std::nullopt_t);
    Statement& bind(int index, const std::optional<std::string>& value)
    {
        return value ? bind(index, *value) : bind(index, std::nullopt);
    }

    template <typename... Values>
    Statement& bindAll(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    // True while a row is there; throws on an error.
    bool step();
    // Steps to the end of a statement that returns no rows.
    void run();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

    // Throws the connection's last error.
    [[noreturn]] static void fail(sqlite3* db, const char* what);

    // What the statement's connection is held by, given back once the statement has ended.
    void holdWhileAlive(std::shared_ptr<void> holder) { holder_ = std::move(holder); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool* kept_;
    std::shared_ptr<void> holder_;
};

} // namespace refserver
