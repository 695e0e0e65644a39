/*
 * Gathers the rows of an upload in memory and writes them to the sync store in one go. put and
 * addSettingAlias fill two maps, find and settingKey look there before asking the store, and write
 * empties neither map, so a second call would write everything again.
 */
#include "PendingRows.h"

#include <algorithm>
#include <vector>

namespace refserver {

PendingRows::PendingRows(SyncStore& sync, std::int64_t shopId)
    : sync_(sync)
    , shopId_(shopId)
{
}

std::optional<SyncStore::Stored> PendingRows::find(int table, const std::string& key) const
{
    // A pending row marked remove is returned too; it hides the stored row.
    const auto pending = rows_.find({table, key});
    if (pending != rows_.end())
        return pending->second.stored;
    return sync_.find(shopId_, table, key);
}

void PendingRows::put(int table, const std::string& key, SyncStore::Stored row, const SyncStore::References& references)
{
    // A repeated put replaces the row and takes a new order: after A, B, A the writes go B, A.
    rows_[{table, key}] = Row{.stored = std::move(row), .references = references, .order = puts_++};
}

std::optional<std::string> PendingRows::settingKey(std::int64_t settingId) const
{
    const auto pending = aliases_.find(settingId);
    if (pending != aliases_.end())
        return pending->second;
    return sync_.settingKey(shopId_, settingId);
}

void PendingRows::addSettingAlias(std::int64_t settingId, const std::string& key)
{
    aliases_[settingId] = key;
}

void PendingRows::write(const SyncStore::Batch& batch)
{
    using Entry = decltype(rows_)::value_type;
    std::vector<const Entry*> ordered;
    ordered.reserve(rows_.size());
    for (const Entry& entry : rows_)
        ordered.push_back(&entry);
    // The map is sorted by table and key, so pointers to its entries are sorted by put order
    // instead.
    std::sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) { return a->second.order < b->second.order; });
    for (const Entry* entry : ordered) {
        const auto& [table, key] = entry->first;
        const SyncStore::Stored& row = entry->second.stored;
        sync_.put(batch, shopId_, table, key, row.recordId, row.remove, row.updateTime, row.data, entry->second.references);
    }
    for (const auto& [settingId, key] : aliases_)
        sync_.addSettingAlias(shopId_, settingId, key);
}

} // namespace refserver
