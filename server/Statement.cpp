/*
 * Passes binding, stepping and reading on to the engine's cursor it owns, and keeps the
 * connection's holder until that cursor has ended.
 */
#include "Statement.h"

#include <utility>

namespace refserver {

Statement::Statement(std::unique_ptr<StatementCursor> cursor)
    : cursor_(std::move(cursor))
{
}

// Left to themselves, members are destroyed last declared first, which would release `holder_`
// before `cursor_`; hence the explicit reset.
Statement::~Statement()
{
    // The cursor goes back to its connection before the connection's holder lets it go.
    cursor_.reset();
}

// The moved-from statement has no cursor left: it may be destroyed, but not bound, stepped or
// read.
Statement::Statement(Statement&& other) noexcept
    : cursor_(std::move(other.cursor_))
    , holder_(std::move(other.holder_))
{
}

Statement& Statement::bind(int index, std::int64_t value)
{
    cursor_->bind(index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value)
{
    cursor_->bind(index, value);
    return *this;
}

Statement& Statement::bind(int index, std::nullopt_t)
{
    cursor_->bindNull(index);
    return *this;
}

bool Statement::step()
{
    return cursor_->step();
}

void Statement::run()
{
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const
{
    return cursor_->integer(column);
}

std::string Statement::text(int column) const
{
    return cursor_->text(column);
}

bool Statement::isNull(int column) const
{
    return cursor_->isNull(column);
}

} // namespace refserver
