#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace refserver {

class SqliteConnection;

// The SQLite writer's log copied into the database file on a thread and a connection of their
// own, not in the writer's commits (whose copy syncs the file while it holds the writer): as far
// as the readers' snapshots let it whenever the log has grown by `pages`; and the whole log,
// emptied, under the writer's mutex (no batch starts meanwhile) once readers have held it back
// past twice that, after the writer has written nothing for a while, and as it ends.
class SqliteCheckpoints {
public:
    SqliteCheckpoints(const std::string& path, SqliteConnection& writer, std::mutex& writerMutex, int pages);
    ~SqliteCheckpoints();
    SqliteCheckpoints(const SqliteCheckpoints&) = delete;
    SqliteCheckpoints& operator=(const SqliteCheckpoints&) = delete;

private:
    using Clock = std::chrono::steady_clock;

    static int logGrew(void* self, sqlite3*, const char*, int pages);
    void run();
    // As far as the readers let it, never waiting for them or the writer; `logPages` at the last commit.
    void copy(int logPages);
    // The whole log, then emptied; false when `wait` is false and the writer is busy.
    bool empty(bool wait);
    // The connection's first read: until then it knows nothing of the log, and copies none of it.
    bool openLog();

    SqliteConnection& writer_;
    std::mutex& writerMutex_;
    const int pages_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool due_ = false;      // a copy is due
    int logPages_ = 0;      // the log's pages when it was last found due
    bool written_ = false;  // since the log was last emptied
    Clock::time_point lastCommit_;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace refserver
