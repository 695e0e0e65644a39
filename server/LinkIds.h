#pragma once

#include <cstdint>
#include <string>

#include "ServerDb.h"

namespace refserver {

// The random ids of the public links: one per record of a shop, kept in a table of the
// server's own (shop_id, the record's key column, link_id), the same each time it is asked.
class LinkIds {
public:
    // Creates the table when it is missing.
    static void createTable(ServerDb& db, const std::string& table, const std::string& keyColumn);
    static std::string idFor(ServerDb& db, const std::string& table, const std::string& keyColumn, std::int64_t shopId,
                             std::int64_t key);
};

} // namespace refserver
