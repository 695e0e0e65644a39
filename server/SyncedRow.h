#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ActionReply.h"
#include "SyncStore.h"

namespace refserver {

// Reading the synced rows that the public pages show.
class SyncedRow {
public:
    // The shop's row of `table` with that record identifier, when it is there and not removed.
    static std::optional<Json> live(SyncStore& sync, std::int64_t shopId, const char* table, const std::string& id);
    // The shop's rows of `table` that are not removed and whose indexed `columns`, any of
    // them, hold `value`, in change order.
    static void eachLiveWhere(SyncStore& sync, std::int64_t shopId, const char* table,
                              const std::vector<std::string_view>& columns, const std::string& value,
                              const std::function<void(const Json&)>& visit);
    // A member as text: a string as it is, a number in its JSON form, nothing as empty.
    static std::string text(const Json& row, const char* key);
    // The names of the shop's live products and variants named by `keys`, each key "product"
    // or "sku" and the record identifier, followed by "#" (a catalogue's content, a web
    // shop's amazing products), in their order; unknown keys are left out.
    static std::vector<std::string> itemNames(SyncStore& sync, std::int64_t shopId, const std::string& keys);
};

} // namespace refserver
