#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ActionReply.h"
#include "ServerClock.h"
#include "ServerDb.h"

namespace refserver {

// The synced rows of every shop: one per (shop, table, record), kept as the JSON text a
// download sends, with a change sequence (the shop's counter row, in the database). Each batch
// is received at a local time, and a shop's first sequence of each time is kept (one row a
// batch at most). Both only grow within a shop, so "received at or after a date" is "sequence
// from the first batch received then"; pages read through the index on (shop, table, sequence). Rows are written under the database's writer lease, a batch at a
// time (one shop's batches one after the other, whichever server takes them), and read on the
// readers' snapshots.
class SyncStore {
public:
    struct Stored {
        std::int64_t recordId = 0;
        std::string remove;
        std::string updateTime;
        std::string data;
    };
    struct PageRow {
        std::int64_t seq = 0;
        std::string data;
    };

    // A run's date before any row was received: every row.
    static constexpr const char* neverReceived = "2022-01-01 00:00:00";

    SyncStore(ServerDb& db, const ServerClock& clock);

    // One upload's rows of a shop, at most `rows`, received at one time: made within the
    // upload's transaction, before its first row is put, and ended after the transaction.
    class Batch {
    public:
        Batch(SyncStore& store, std::int64_t shopId, std::int64_t rows);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        friend class SyncStore;
        // The next of the batch's sequences, in the shop's counter.
        std::int64_t nextSequence() const;

        SyncStore& store_;
        mutable std::int64_t nextSeq_ = 0;
        std::int64_t lastSeq_ = 0;
    };

    // Within a writing transaction: the shop's rows are written by one transaction at a time,
    // whichever server takes it, until it ends (on SQLite, the writer already is one at a time).
    void lockShop(std::int64_t shopId);
    // `key` is the record identifier in decimal, or a setting's key.
    std::optional<Stored> find(std::int64_t shopId, int table, const std::string& key);
    // The row's values of the columns its table is looked up by (indexColumn), kept beside it.
    static constexpr size_t referenceSlots = 2;
    using References = std::array<std::optional<std::string>, referenceSlots>;
    References referencesOf(int table, const Json& row) const;

    // Stores the row within a batch, replacing an earlier one whole, with the next sequence. A replaced row keeps the record identifier it was first stored with.
    void put(const Batch& batch, std::int64_t shopId, int table, const std::string& key, std::int64_t recordId,
             const std::string& remove, const std::string& updateTime, const std::string& data,
             const References& references = {});

    // Erases the shop's rows of one table for good; gives their record identifiers.
    std::vector<std::int64_t> removeRows(std::int64_t shopId, int table);
    void removeSettingAliases(std::int64_t shopId);

    // The setting identifiers of every device name their key's one row.
    void addSettingAlias(std::int64_t shopId, std::int64_t settingId, const std::string& key);
    std::optional<std::string> settingKey(std::int64_t shopId, std::int64_t settingId);

    // The date of a download run that starts now, to be taken before the run's snapshot: a row
    // the snapshot misses is received at or after it, so the next run, from this date, has it.
    std::string runDate(std::int64_t shopId);
    // The first sequence of the rows received at or after `since`; past the last one
    // when there are none.
    std::int64_t firstSequenceSince(std::int64_t shopId, const std::string& since);
    // What a download page still takes: rows, and bytes of their texts. Its first row comes
    // whatever its size, alone when it is larger than the page.
    struct PageRoom {
        int rows = 0;
        size_t bytes = 0;
        bool empty = true;   // no row taken yet
        bool full() const { return rows <= 0 || bytes == 0; }
    };
    // The shop's rows of `table` after `afterSeq`, in sequence order, as many as `room` takes;
    // they fill it, and it is full when the next row does not fit. The rows are read a page at a
    // time, never more than it takes and the next row.
    std::vector<PageRow> rows(std::int64_t shopId, int table, std::int64_t afterSeq, PageRoom& room);

    // Looks the rows of `table` up by `column` (names the code knows; two a table at most), for
    // rowsWhere: its value is kept beside each row as it is stored, and indexed. Called before
    // rows are stored, as the server is made.
    void indexColumn(std::string_view table, std::string_view column);
    // The shop's rows of `table` (removed ones too) whose indexed `columns`, any of them, hold
    // `value`, in change order: read through the indexes, never by a scan of the shop.
    std::vector<PageRow> rowsWhere(std::int64_t shopId, std::string_view table,
                                   const std::vector<std::string_view>& columns, const std::string& value);
    bool hasRows(std::int64_t shopId, int table, std::int64_t afterSeq);

private:
    bool hasColumn(const char* table, const char* column);
    // The local time now: never before an earlier one. Under `stampMutex_`.
    std::string stamp();

    ServerDb& db_;
    const ServerClock& clock_;
    std::mutex stampMutex_;
    std::string lastReceived_;
    std::optional<std::string> batchTime_;   // the receive time of the batch being written
    std::map<int, std::vector<std::string>> references_;   // by table: the columns looked up by
    bool fillReferences_ = false;   // a file from before the references: filled as they are indexed
};

} // namespace refserver
