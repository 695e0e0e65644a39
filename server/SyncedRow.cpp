/*
 * Turns synced rows stored as JSON text into documents and plain strings. One lookup goes by
 * identifier, another by indexed columns, and both pass over rows that are removed or do not
 * parse. The item name lookup builds on the first of these and on the text conversion.
 */
#include "SyncedRow.h"

#include <algorithm>

#include "SyncTables.h"
#include "WholeNumber.h"

namespace refserver {

std::optional<Json> SyncedRow::live(SyncStore& sync, std::int64_t shopId, const char* table, const std::string& id)
{
    // `table` must be one that SyncTables knows, because its index is used unchecked.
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
        // The removal mark comes from the row's own JSON here, while live() takes it from the
        // stored record.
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

std::vector<std::string> SyncedRow::itemNames(SyncStore& sync, std::int64_t shopId, const std::string& keys)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < keys.size()) {
        // The end is capped at the size, so a last key without "#" still counts. "product12#sku5#"
        // gives "product12" (0 to 9), then "sku5" (10 to 14), and start 15 ends the loop.
        const size_t end = std::min(keys.find('#', start), keys.size());
        const std::string key = keys.substr(start, end - start);
        start = end + 1;
        const bool isSku = key.starts_with("sku");
        const std::optional<std::int64_t> id = WholeNumber::parse(key.substr(isSku ? 3 : 7));
        if (!id || (!isSku && !key.starts_with("product")))
            continue;
        if (const std::optional<Json> item = live(sync, shopId, isSku ? "sku" : "product", std::to_string(*id)))
            names.push_back(text(*item, "name"));
    }
    return names;
}

} // namespace refserver
