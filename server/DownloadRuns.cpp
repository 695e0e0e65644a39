/*
 * Remembers how far each download has got, in a map under a mutex or in the download_run table, as
 * the engine decides once in the constructor. next() finds a run only by its key and the part it
 * expects, keep() replaces the run whole, and end() drops it.
 */
#include "DownloadRuns.h"

namespace refserver {

DownloadRuns::DownloadRuns(ServerDb& db)
    : db_(db)
    , inProcess_(db.engine() == ServerDb::Engine::Sqlite)
{
    if (inProcess_)
        return;
    // IF NOT EXISTS lets a later start, or another server on the same database, pass over a table
    // that is already there.
    db_.exec("CREATE TABLE IF NOT EXISTS download_run(run_key TEXT NOT NULL PRIMARY KEY, run_date TEXT NOT NULL, "
             "first_seq INTEGER NOT NULL, next_part INTEGER NOT NULL, tbl INTEGER NOT NULL, after_seq INTEGER NOT NULL)");
}

std::optional<DownloadRuns::Run> DownloadRuns::next(const std::string& key, std::int64_t part)
{
    if (inProcess_) {
        const std::lock_guard lock(mutex_);
        const auto found = runs_.find(key);
        // A run kept with nextPart 3 answers to part 3 only: part 2 asked again, or part 4, finds
        // nothing, just as an unknown key does.
        if (found == runs_.end() || found->second.nextPart != part)
            return std::nullopt;
        return found->second;
    }
    Statement row = db_.query("SELECT run_date, first_seq, next_part, tbl, after_seq FROM download_run "
                              "WHERE run_key = ? AND next_part = ?",
                              key, part);
    if (!row.step())
        return std::nullopt;
    return Run{.currentDate = row.text(0),
               .firstSeq = row.integer(1),
               .nextPart = row.integer(2),
               .table = int(row.integer(3)),
               .afterSeq = row.integer(4)};
}

void DownloadRuns::keep(const std::string& key, const Run& run)
{
    if (inProcess_) {
        const std::lock_guard lock(mutex_);
        runs_[key] = run;
        return;
    }
    // A key has one row at most: a second keep() meets the primary key and overwrites the other
    // columns, as the assignment to the map does.
    db_.run("INSERT INTO download_run(run_key, run_date, first_seq, next_part, tbl, after_seq) VALUES(?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(run_key) DO UPDATE SET run_date = excluded.run_date, first_seq = excluded.first_seq, "
            "next_part = excluded.next_part, tbl = excluded.tbl, after_seq = excluded.after_seq",
            key, run.currentDate, run.firstSeq, run.nextPart, run.table, run.afterSeq);
}

void DownloadRuns::end(const std::string& key)
{
    if (inProcess_) {
        const std::lock_guard lock(mutex_);
        runs_.erase(key);
        return;
    }
    db_.run("DELETE FROM download_run WHERE run_key = ?", key);
}

} // namespace refserver
