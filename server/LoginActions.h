/*
 * Declares request handlers that each take an ActionCall and give back an ActionReply; they share
 * one ServerContext, held by reference, so it must outlive the object.
 */
#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// login/action.php: sign-up, sign-in and the account status.
class LoginActions {
public:
    static inline const std::string path = "/app/velmora/login/action.php";

    explicit LoginActions(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply signIn(const ActionCall& call);
    ActionReply addUser(const ActionCall& call);
    ActionReply checkAccountStatus(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
