#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "DbConnection.h"

namespace refserver {

// A connection to the server's SQLite file, with the statements it prepared kept for the next
// use of the same text.
class SqliteConnection : public DbConnection {
public:
    SqliteConnection(const std::string& path, bool readOnly);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Statement statement(std::string_view sql) override;
    void exec(const std::string& script) override;
    void beginWrite() override;
    void beginSnapshot() override;
    void endSnapshot() override;
    std::int64_t lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }

    // The writer's: its commits no longer copy the log into the file themselves (with the file
    // synced to disk, which holds the writer for a while now and then); a thread of its own does,
    // on a connection of its own, whenever the log has grown by `pages`.
    void checkpointAside(const std::string& path, int pages);

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    static int logGrew(void* self, sqlite3*, const char*, int pages);
    void checkpoints(sqlite3* db);

    // Found by the statement's text without a copy of it: a batch looks its insert up a row at a time.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;
    // The checkpoints aside.
    int checkpointPages_ = 0;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool closing_ = false;
    std::thread checkpointer_;
};

} // namespace refserver
