#include "ServerDb.h"

#include <stdexcept>

#include "PgConnection.h"
#include "SqliteCheckpoints.h"
#include "SqliteConnection.h"
#include <utility>

namespace refserver {

namespace {

// The connection this thread's statements go to, and the database it belongs to.
thread_local const ServerDb* currentDb = nullptr;
thread_local DbConnection* currentConnection = nullptr;

constexpr int kWriterCacheKiB = 16 * 1024;
// As often as SQLite's own default would: a thousand pages of 4 KiB.
constexpr int kCheckpointPages = 1000;
// What a log that once grew larger (a batch of large pictures) shrinks to as it starts again.
constexpr int kLogKeptBytes = kCheckpointPages * 4096;

} // namespace

ServerDb::Lease::Lease(ServerDb* db, DbConnection* connection, std::unique_lock<std::mutex> writer, bool current)
    : db_(db)
    , current_(current)
    , connection_(connection)
    , writer_(std::move(writer))
{
    if (!db_ || !current_)
        return;
    previousDb_ = currentDb;
    previousConnection_ = currentConnection;
    currentDb = db_;
    currentConnection = connection_;
}

ServerDb::Lease::Lease(Lease&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , current_(other.current_)
    , connection_(other.connection_)
    , writer_(std::move(other.writer_))
    , previousDb_(other.previousDb_)
    , previousConnection_(other.previousConnection_)
{
}

ServerDb::Lease::~Lease()
{
    if (!db_)
        return;
    if (!writer_.owns_lock()) {
        // A reader's snapshot ends; the connection waits for the next reading thread.
        connection_->endSnapshot();
        const std::lock_guard lock(db_->readersMutex_);
        db_->idle_.push_back(connection_);
    }
    if (!current_)
        return;
    currentDb = previousDb_;
    currentConnection = previousConnection_;
}

ServerDb::Engine ServerDb::engineOf(const std::string& database)
{
    return database.starts_with("postgresql://") || database.starts_with("postgres://") ? Engine::Postgres : Engine::Sqlite;
}

ServerDb::ServerDb(const std::string& database)
    : database_(database)
    , engine_(engineOf(database))
    , writer_(open(false))
{
    if (engine_ == Engine::Sqlite) {
        // The writer's pages stay valid from one batch to the next (no other connection writes):
        // a cache larger than SQLite's 2 MiB keeps a busy server's recent rows and indexes in
        // memory, not read again from the file under the writer.
        writer_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                      "PRAGMA cache_size=-" + std::to_string(kWriterCacheKiB) + "; "
                      "PRAGMA journal_size_limit=" + std::to_string(kLogKeptBytes) + ";");
        checkpoints_ = std::make_unique<SqliteCheckpoints>(database_, static_cast<SqliteConnection&>(*writer_),
                                                           writerMutex_, kCheckpointPages);
    }
}

std::unique_ptr<DbConnection> ServerDb::open(bool readOnly) const
{
    if (engine_ == Engine::Postgres)
        return std::make_unique<PgConnection>(database_);
    return std::make_unique<SqliteConnection>(database_, readOnly);
}

ServerDb::~ServerDb() = default;

DbConnection* ServerDb::held() const
{
    return currentDb == this ? currentConnection : nullptr;
}

DbConnection& ServerDb::current() const
{
    DbConnection* connection = held();
    if (!connection)
        throw std::logic_error("a statement outside any lease of the database");
    return *connection;
}

bool ServerDb::holdsWriter() const
{
    return held() == writer_.get();
}

ServerDb::Lease ServerDb::lock()
{
    if (holdsWriter())
        return Lease(nullptr, writer_.get(), {});
    return Lease(this, writer_.get(), std::unique_lock(writerMutex_));
}

std::optional<ServerDb::Lease> ServerDb::tryLock()
{
    if (holdsWriter())
        return Lease(nullptr, writer_.get(), {});
    std::unique_lock writer(writerMutex_, std::try_to_lock);
    if (!writer.owns_lock())
        return std::nullopt;
    return Lease(this, writer_.get(), std::move(writer));
}

ServerDb::Lease ServerDb::read()
{
    if (DbConnection* connection = held())
        return Lease(nullptr, connection, {});
    return Lease(this, takeReader(), {});
}

DbConnection* ServerDb::takeReader()
{
    DbConnection* reader = nullptr;
    {
        const std::lock_guard lock(readersMutex_);
        if (!idle_.empty()) {
            reader = idle_.back();
            idle_.pop_back();
        }
    }
    if (!reader) {
        std::unique_ptr<DbConnection> opened = open(true);
        reader = opened.get();
        const std::lock_guard lock(readersMutex_);
        readers_.push_back(std::move(opened));
    }
    // One snapshot for all the lease's statements, taken at its first read.
    reader->beginSnapshot();
    return reader;
}

Statement ServerDb::prepare(std::string_view sql)
{
    if (DbConnection* connection = held())
        return connection->statement(sql);
    // Not the thread's: a second statement outside a lease gets a reader of its own.
    auto lease = std::make_shared<Lease>(Lease(this, takeReader(), {}, false));
    Statement statement = lease->connection_->statement(sql);
    statement.holdWhileAlive(std::move(lease));
    return statement;
}

void ServerDb::exec(const std::string& script)
{
    if (held()) {
        current().exec(script);
        return;
    }
    const Lease lease = lock();
    writer_->exec(script);
}

} // namespace refserver
