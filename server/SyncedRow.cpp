#include "SyncedRow.h"

#include "SyncTables.h"

namespace refserver {

namespace {

constexpr int kPage = 500;

} // namespace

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

void SyncedRow::eachLive(SyncStore& sync, std::int64_t shopId, const char* table, const std::function<void(const Json&)>& visit)
{
    const int index = *SyncTables::index(table);
    std::int64_t after = 0;
    for (;;) {
        const std::vector<SyncStore::PageRow> rows = sync.rows(shopId, index, after, kPage);
        for (const SyncStore::PageRow& stored : rows) {
            after = stored.seq;
            const Json row = Json::parse(stored.data, nullptr, false);
            if (!row.is_discarded() && text(row, "remove") != "1")
                visit(row);
        }
        if (rows.size() < size_t(kPage))
            return;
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
