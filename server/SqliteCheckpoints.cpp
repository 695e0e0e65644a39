#include "SqliteCheckpoints.h"

#include "RequestLog.h"
#include "SqliteConnection.h"

namespace refserver {

namespace {

// A server this long without a commit is idle: its log goes into the file and is emptied.
constexpr auto kIdle = std::chrono::seconds(2);
// How long the whole log's copy waits for the readers still on it.
constexpr int kReadersMillis = 5000;
constexpr auto kReadersPoll = std::chrono::microseconds(100);

// While the writer waits for the whole log's copy: readers' snapshots end within a millisecond or
// so, and SQLite's own handler would sleep a millisecond and more each time.
int readersBusy(void*, int tries)
{
    if (tries >= kReadersMillis * 1000 / kReadersPoll.count())
        return 0;
    std::this_thread::sleep_for(kReadersPoll);
    return 1;
}

} // namespace

SqliteCheckpoints::SqliteCheckpoints(const std::string& path, SqliteConnection& writer, std::mutex& writerMutex, int pages)
    : writer_(writer)
    , writerMutex_(writerMutex)
    , pages_(pages)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK
        || sqlite3_busy_timeout(db_, kReadersMillis) != SQLITE_OK || !openLog()) {
        // The commits then copy the log into the file themselves.
        RequestLog::note(std::string("the database's log is copied by its commits: ") + sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // In place of the commits' own checkpoints.
    writer_.onLogGrowth(&SqliteCheckpoints::logGrew, this);
    thread_ = std::thread([this] { run(); });
}

SqliteCheckpoints::~SqliteCheckpoints()
{
    if (!db_)
        return;
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wanted_.notify_one();
    thread_.join();
    writer_.onLogGrowth(nullptr, nullptr);
    sqlite3_close_v2(db_);
}

bool SqliteCheckpoints::openLog()
{
    return sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteCheckpoints::logGrew(void* self, sqlite3*, const char*, int pages)
{
    auto* checkpoints = static_cast<SqliteCheckpoints*>(self);
    bool wake = false;
    {
        const std::lock_guard lock(checkpoints->mutex_);
        checkpoints->lastCommit_ = Clock::now();
        wake = !checkpoints->written_;
        checkpoints->written_ = true;
        // Past `pages_`, a copy each time the log has grown by a quarter of it (each copy syncs the file).
        if (pages < checkpoints->logPages_)
            checkpoints->logPages_ = 0;
        if (pages >= checkpoints->pages_ && pages >= checkpoints->logPages_ + checkpoints->pages_ / 4) {
            checkpoints->due_ = true;
            checkpoints->logPages_ = pages;
            wake = true;
        }
    }
    if (wake)
        checkpoints->wanted_.notify_one();
    return SQLITE_OK;
}

void SqliteCheckpoints::run()
{
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (due_) {
            due_ = false;
            const int logPages = logPages_;
            lock.unlock();
            copy(logPages);
            lock.lock();
        } else if (written_ && Clock::now() - lastCommit_ >= kIdle) {
            written_ = false;
            lock.unlock();
            const bool emptied = empty(false);
            lock.lock();
            if (!emptied && !written_) {
                // A batch under way: the server is not idle yet.
                written_ = true;
                lastCommit_ = Clock::now();
            }
        } else if (written_) {
            wanted_.wait_until(lock, lastCommit_ + kIdle);
        } else {
            wanted_.wait(lock);
        }
    }
    lock.unlock();
    empty(true);
}

void SqliteCheckpoints::copy(int logPages)
{
    int log = 0;
    int copied = 0;
    int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    if (result == SQLITE_OK && log < 0 && openLog())
        result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    // Busy: another copy is under way, and the next commit asks again.
    if ((result != SQLITE_OK && result != SQLITE_BUSY) || (result == SQLITE_OK && log < 0))
        RequestLog::note(std::string("the database's log was not copied into it: ") + sqlite3_errmsg(db_));
    // Readers on the log, each time a batch began, kept it from starting again (or from being
    // copied): it grows past what it should.
    if (logPages >= 2 * pages_)
        empty(true);
}

bool SqliteCheckpoints::empty(bool wait)
{
    std::unique_lock writer(writerMutex_, std::defer_lock);
    if (wait)
        writer.lock();
    else if (!writer.try_lock())
        return false;
    // Idle, it waits for no reader: the next idle moment empties what readers held.
    sqlite3_busy_handler(db_, wait ? &readersBusy : nullptr, nullptr);
    int log = 0;
    int copied = 0;
    const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &copied);
    if (result == SQLITE_BUSY && !wait)
        return false;
    if (result != SQLITE_OK || log != 0)
        RequestLog::note(std::string("the database's log was not emptied: ") + sqlite3_errmsg(db_));
    return true;
}

} // namespace refserver
