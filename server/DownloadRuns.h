#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ServerDb.h"

namespace refserver {

// The download runs under way, by session (or user). On the SQLite file, which one server holds,
// they are kept in the process; on PostgreSQL they are rows, so that a device's pages may go to
// any of the servers that share the database. Used on the thread's read lease.
class DownloadRuns {
public:
    struct Run {
        std::string currentDate;
        std::int64_t firstSeq = 0;
        std::int64_t nextPart = 0;
        int table = 0;             // place in the download order
        std::int64_t afterSeq = 0; // within `table`
    };

    explicit DownloadRuns(ServerDb& db);

    // The run of `key` whose next part is `part`.
    std::optional<Run> next(const std::string& key, std::int64_t part);
    void keep(const std::string& key, const Run& run);
    void end(const std::string& key);

private:
    ServerDb& db_;
    bool inProcess_;
    std::mutex mutex_;
    std::map<std::string, Run> runs_;
};

} // namespace refserver
