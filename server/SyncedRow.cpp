#include "SyncedRow.h"

#include "SyncTables.h"

namespace refserver {

std::optional<Json> SyncedRow::live(SyncStore& sync, std::int64_t shopId, const char* table, const std::string& id)
{
    const std::optional<SyncStore::Stored> stored = sync.find(shopId, *SyncTables::index(table), id);
    if (!stored || stored->remove == "1")
        return std::nullopt;
    Json row = Json::parse(stored->data, nullptr, false);
    if (row.is_discarded())
        return std::nullopt;
    return row;
}

void SyncedRow::eachLiveWhere(SyncStore& sync, std::int64_t shopId, const char* table,
                              const std::vector<std::string_view>& columns, const std::string& value,
                              const std::function<void(const Json&)>& visit)
{
    for (const SyncStore::PageRow& stored : sync.rowsWhere(shopId, table, columns, value)) {
        const Json row = Json::parse(stored.data, nullptr, false);
        if (!row.is_discarded() && text(row, "remove") != "1")
            visit(row);
    }
}

std::string SyncedRow::text(const Json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace refserver
