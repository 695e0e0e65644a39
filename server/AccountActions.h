/*
 * Groups five private handlers, each turning an ActionCall into an ActionReply, behind one path
 * and a single addTo that takes the router.
 */
#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// login/action.php: reading and editing the account, and its sessions.
class AccountActions {
public:
    static inline const std::string path = "/app/velmora/login/action.php";

    explicit AccountActions(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply readMyAccount(const ActionCall& call);
    ActionReply edit(const ActionCall& call);
    ActionReply readSessions(const ActionCall& call);
    ActionReply removeSession(const ActionCall& call);
    ActionReply removeAllSessions(const ActionCall& call);

    // Held by reference, so the context must outlive this object.
    ServerContext& context_;
};

} // namespace refserver
