#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ServerContext.h"

namespace refserver {

// The public links to one synced table's records: <server><page prefix><random id>, the same
// each time, given only for a live record of the caller's shop that the caller may view.
class RecordLinks {
public:
    struct Linked {
        std::int64_t shopId = 0;
        std::string id;  // the record identifier in decimal
        Json row;
    };
    // The staff right that shows a record.
    using Right = std::function<const char*(const Json& row)>;

    // `linkTable` keeps the ids under `keyColumn`.
    RecordLinks(ServerContext& context, const char* table, std::string linkTable, std::string keyColumn,
                std::string pagePrefix);

    // The bare link to the record named by the call's field `idField`; "error" when it is not a
    // live record of the caller's shop, 403 for a staff member without the right.
    ActionReply link(const ActionCall& call, const char* idField, const Right& right);
    // The link to a record of a shop, whether or not the record has arrived yet: its page
    // shows once it has.
    std::string url(const std::string& serverBase, std::int64_t shopId, std::int64_t id);
    // The live record behind a link id.
    std::optional<Linked> find(const std::string& linkId);

private:
    ServerContext& context_;
    const char* table_;
    std::string linkTable_;
    std::string keyColumn_;
    std::string pagePrefix_;
};

} // namespace refserver
