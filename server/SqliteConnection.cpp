/*
 * Runs the server's SQL on one SQLite file and turns SQLite's error codes into exceptions.
 * `statement` hands out a cursor over a prepared statement; binding, stepping and reading go
 * through that cursor, and its end decides whether the statement is finalized or made ready for
 * reuse. Cursors and connection share the `inUse` marks in `kept_`, so a cursor must end before
 * its connection does. Transactions are plain SQL sent through `exec`.
 */
#include "SqliteConnection.h"

#include <stdexcept>

namespace refserver {

namespace {

// Statements are composed from names the code knows: a few dozen texts in all.
constexpr size_t kMaxKept = 256;

// SQLite's message describes the connection's latest failed call, so this has to run before any
// other call on `db`.
[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// A statement kept by its connection for reuse is reset for the next use when this ends;
// `kept` is the connection's mark of it in use (null: a statement of this use alone).
class SqliteCursor : public StatementCursor {
public:
    SqliteCursor(sqlite3* db, sqlite3_stmt* stmt, bool* kept)
        : db_(db)
        , stmt_(stmt)
        , kept_(kept)
    {
    }

    ~SqliteCursor() override
    {
        // Without a mark the cursor owns the statement; with one, the connection does and
        // finalizes it in its destructor.
        if (!kept_) {
            sqlite3_finalize(stmt_);
            return;
        }
        // The reset ends a read left half-way, which would otherwise hold its snapshot open;
        // bindings survive a reset, so they are cleared separately.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *kept_ = false;
    }

    void bind(int index, std::int64_t value) override
    {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
            fail(db_, "bind");
    }

    void bind(int index, std::string_view value) override
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so `value` need not outlive this call.
        if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
            fail(db_, "bind");
    }

    void bindNull(int index) override
    {
        if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
            fail(db_, "bind");
    }

    bool step() override
    {
        const int result = sqlite3_step(stmt_);
        if (result == SQLITE_ROW)
            return true;
        // Stepping again after this would run the statement from its start.
        if (result == SQLITE_DONE)
            return false;
        fail(db_, "step");
    }

    std::int64_t integer(int column) const override { return sqlite3_column_int64(stmt_, column); }

    std::string text(int column) const override
    {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length. NULL comes back as an empty string; `isNull` tells the two apart.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

    bool isNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool* kept_;
};

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, bool readOnly)
{
    // NOMUTEX leaves out SQLite's own locking: two threads must not use this connection at once.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed here, as no destructor runs after a throwing constructor.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection()
{
    for (const auto& [sql, kept] : kept_)
        sqlite3_finalize(kept.stmt);
    sqlite3_close_v2(db_);
}

Statement SqliteConnection::statement(std::string_view sql)
{
    const auto found = kept_.find(sql);
    if (found != kept_.end() && !found->second.inUse) {
        found->second.inUse = true;
        return Statement(std::make_unique<SqliteCursor>(db_, found->second.stmt, &found->second.inUse));
    }
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    if (sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(db_, "prepare");
    // The same text in use twice at once (a nested read) gets a statement of its own.
    if (found != kept_.end() || kept_.size() >= kMaxKept)
        return Statement(std::make_unique<SqliteCursor>(db_, stmt, nullptr));
    // The cursor keeps a pointer into this entry: unordered_map leaves its elements in place when
    // it grows, and entries are not erased while the connection lives.
    Kept& kept = kept_[std::string(sql)];
    kept = {.stmt = stmt, .inUse = true};
    return Statement(std::make_unique<SqliteCursor>(db_, stmt, &kept.inUse));
}

void SqliteConnection::onLogGrowth(int (*hook)(void*, sqlite3*, const char*, int), void* context)
{
    sqlite3_wal_hook(db_, hook, context);
}

void SqliteConnection::exec(const std::string& script)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("exec: " + message);
    }
}

void SqliteConnection::beginWrite()
{
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at
    // the first write inside the batch.
    exec("BEGIN IMMEDIATE");
}

void SqliteConnection::beginSnapshot()
{
    // A plain BEGIN reads nothing yet: the snapshot is fixed by the first read after it.
    exec("BEGIN");
}

void SqliteConnection::endSnapshot()
{
    try {
        exec("COMMIT");
    } catch (const std::exception&) {
        // Nothing was begun: there is nothing to end.
    }
}

} // namespace refserver
