#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DbConnection.h"
#include "Statement.h"

namespace refserver {

class SqliteCheckpoints;

// The server's database, on either engine: an SQLite file in WAL mode (the default), or a
// PostgreSQL database that several servers share. One writer connection that one thread at a
// time holds (lock()), and reader connections, one for each thread that reads at once (read()),
// each on a snapshot of its own, so that no read waits for a writer's batch. A thread's
// statements go to the connection of its lease; a thread that holds the writer reads through it.
class ServerDb {
public:
    enum class Engine { Sqlite, Postgres };
    // A `postgresql://` or `postgres://` URI names a PostgreSQL database; anything else a file.
    static Engine engineOf(const std::string& database);

    // The calling thread's hold on a connection, until it ends.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;

    private:
        friend class ServerDb;
        Lease(ServerDb* db, DbConnection* connection, std::unique_lock<std::mutex> writer, bool current = true);

        ServerDb* db_;   // null when it changes nothing: this thread held a lease already
        bool current_;   // the thread's statements go to it
        DbConnection* connection_;
        std::unique_lock<std::mutex> writer_;
        // What this thread's statements went to before: given back at the end.
        const ServerDb* previousDb_ = nullptr;
        DbConnection* previousConnection_ = nullptr;
    };

    explicit ServerDb(const std::string& database);
    ~ServerDb();
    ServerDb(const ServerDb&) = delete;
    ServerDb& operator=(const ServerDb&) = delete;

    // The writer, once the thread holding it lets go.
    [[nodiscard]] Lease lock();
    // The writer if it is free now.
    [[nodiscard]] std::optional<Lease> tryLock();
    [[nodiscard]] Lease read();
    bool holdsWriter() const;
    Engine engine() const { return engine_; }

    // On the thread's lease; outside any, on a reader's snapshot of its own that the statement
    // holds while it lives.
    Statement prepare(std::string_view sql);
    template <typename... Values>
    Statement query(std::string_view sql, const Values&... values)
    {
        Statement statement = prepare(sql);
        statement.bindAll(values...);
        return statement;
    }
    template <typename... Values>
    void run(std::string_view sql, const Values&... values)
    {
        query(sql, values...).run();
    }
    // On the thread's lease, before its snapshot is taken (on SQLite, at the first read anyway).
    template <typename... Values>
    Statement queryBeforeSnapshot(std::string_view sql, const Values&... values)
    {
        Statement statement = current().beforeSnapshot(sql);
        statement.bindAll(values...);
        return statement;
    }
    // Outside a lease, under the writer's.
    void exec(const std::string& script);
    // `body`, which begins and ends its transaction itself (its lease, or a ServerTransaction on
    // the thread's writer) and whose every effect is in the database, run again when the database
    // gives that transaction up for a concurrent one's sake: at most `kTries` times in all.
    template <typename Body>
    auto retrying(const Body& body) -> decltype(body())
    {
        for (int tries = 1;; ++tries) {
            try {
                return body();
            } catch (const DbConflict&) {
                if (tries == kTries)
                    throw;
            }
        }
    }
    static constexpr int kTries = 5;
    // On the thread's writer lease: a transaction that later writers wait for.
    void beginWrite() { current().beginWrite(); }

    std::int64_t lastInsertId() const { return current().lastInsertId(); }
    int changes() const { return current().changes(); }

private:
    DbConnection* takeReader();
    DbConnection& current() const;
    DbConnection* held() const;
    std::unique_ptr<DbConnection> open(bool readOnly) const;

    std::string database_;
    Engine engine_;
    std::unique_ptr<DbConnection> writer_;
    std::mutex writerMutex_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<DbConnection>> readers_;   // every reader opened
    std::vector<DbConnection*> idle_;                       // of those, the ones no thread holds
    // The SQLite file's log copied into it; ended before the writer and its mutex.
    std::unique_ptr<SqliteCheckpoints> checkpoints_;
};

} // namespace refserver
