#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ServerClock.h"
#include "ServerDb.h"

namespace refserver {

// The synced rows of every shop: one per (shop, table, record), kept as the JSON text a
// download sends, with a change sequence (one counter for all shops) and the local time it
// was received. Both only grow, so "received at or after a date" is "sequence from the
// first row received then"; pages read through the index on (shop, table, sequence).
// Used under the database lock.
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

    SyncStore(ServerDb& db, const ServerClock& clock);

    // `key` is the record identifier in decimal, or a setting's key.
    std::optional<Stored> find(std::int64_t shopId, int table, const std::string& key);
    // Stores the row, replacing an earlier one whole, with the next sequence and the time
    // now. A replaced row keeps the record identifier it was first stored with.
    void put(std::int64_t shopId, int table, const std::string& key, std::int64_t recordId, const std::string& remove,
             const std::string& updateTime, const std::string& data);

    // Erases the shop's rows of one table for good; gives their record identifiers.
    std::vector<std::int64_t> removeRows(std::int64_t shopId, int table);
    void removeSettingAliases(std::int64_t shopId);

    // The setting identifiers of every device name their key's one row.
    void addSettingAlias(std::int64_t shopId, std::int64_t settingId, const std::string& key);
    std::optional<std::string> settingKey(std::int64_t shopId, std::int64_t settingId);

    // The local time now as the rows' receive time: never before an earlier one.
    std::string stamp();
    // The first sequence of the rows received at or after `since`; past the last one
    // when there are none.
    std::int64_t firstSequenceSince(std::int64_t shopId, const std::string& since);
    std::vector<PageRow> rows(std::int64_t shopId, int table, std::int64_t afterSeq, int limit);
    bool hasRows(std::int64_t shopId, int table, std::int64_t afterSeq);

private:
    ServerDb& db_;
    const ServerClock& clock_;
    std::int64_t lastSeq_ = 0;
    std::string lastReceived_;
};

} // namespace refserver
