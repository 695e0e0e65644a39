#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// actions.php: the staff of the caller's shop, listed, read, added, edited and removed,
// by the shop's owner or a staff member with the `admin` right only. Rights are kept as
// their canonical text; they take effect on the staff member's device. Anyone of the
// shop may read a staff member's name and phone, which printed documents show.
class StaffActions {
public:
    static inline const std::string path = "/app/velmora/actions.php";
    // Sent in place of a staff member's password, which the server cannot give back;
    // sent again unchanged by the editor, it keeps the password as it is.
    static inline const std::string passwordPlaceholder = "\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF";

    explicit StaffActions(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply readMyMarketer(const ActionCall& call);
    ActionReply readMarketer(const ActionCall& call);
    ActionReply updateMarketer(const ActionCall& call);
    ActionReply removeMarketer(const ActionCall& call);
    ActionReply getMarketerName(const ActionCall& call);
    // The staff member `marketer_id` names, when it belongs to the caller's shop.
    std::optional<UserRecord> staffOfCaller(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
