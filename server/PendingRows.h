#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "SyncStore.h"

namespace refserver {

// The rows of one upload batch of a shop, held until the batch has been read through: each
// record is then written once, as the batch's last row of it has it. A batch that names one
// record many times costs one write, not one a row (PostgreSQL keeps every version a
// transaction writes, and a look-up passes them all). Look-ups within the batch see its rows
// before the stored ones. Used under the writer.
class PendingRows {
public:
    PendingRows(SyncStore& sync, std::int64_t shopId);

    std::int64_t shopId() const { return shopId_; }
    // `key` is the record identifier in decimal, or a setting's key.
    std::optional<SyncStore::Stored> find(int table, const std::string& key) const;
    void put(int table, const std::string& key, SyncStore::Stored row, const SyncStore::References& references = {});
    // The setting identifiers of every device name their key's one row.
    std::optional<std::string> settingKey(std::int64_t settingId) const;
    void addSettingAlias(std::int64_t settingId, const std::string& key);

    // Writes the rows in the order of their last puts, within `batch`, then the aliases.
    void write(const SyncStore::Batch& batch);

private:
    struct Row {
        SyncStore::Stored stored;
        SyncStore::References references;
        size_t order = 0;
    };

    SyncStore& sync_;
    const std::int64_t shopId_;
    std::map<std::pair<int, std::string>, Row> rows_;
    std::map<std::int64_t, std::string> aliases_;
    size_t puts_ = 0;
};

} // namespace refserver
