#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// What an engine's prepared statement does; Statement is its one user.
class StatementCursor {
public:
    virtual ~StatementCursor() = default;
    virtual void bind(int index, std::int64_t value) = 0;
    virtual void bind(int index, std::string_view value) = 0;
    virtual void bindNull(int index) = 0;
    virtual bool step() = 0;
    virtual std::int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

// One prepared statement in use, of whichever engine the server runs on. Values only ever
// reach the database as bound parameters, marked `?` in the statement's text.
class Statement {
public:
    explicit Statement(std::unique_ptr<StatementCursor> cursor);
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

    // What the statement's connection is held by, given back once the statement has ended.
    void holdWhileAlive(std::shared_ptr<void> holder) { holder_ = std::move(holder); }

private:
    std::unique_ptr<StatementCursor> cursor_;
    std::shared_ptr<void> holder_;   // declared after the cursor: outlives it
};

} // namespace refserver
