#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ServerDb.h"

namespace refserver {

// The random ids of the public links: one per record of a shop, kept in a table of the
// server's own (shop_id, the record's key column, link_id), the same each time it is asked.
class LinkIds {
public:
    struct Link {
        std::int64_t shopId = 0;
        std::int64_t key = 0;
    };

    // Creates the table when it is missing.
    static void createTable(ServerDb& db, const std::string& table, const std::string& keyColumn);
    static std::string idFor(ServerDb& db, const std::string& table, const std::string& keyColumn, std::int64_t shopId,
                             std::int64_t key);
    // The record a link id was given to.
    static std::optional<Link> find(ServerDb& db, const std::string& table, const std::string& keyColumn,
                                    const std::string& linkId);
};

} // namespace refserver
