#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// login/action.php, owner accounts only: verifying the account's mobile number
// ("getMobileNumAddCode", "checkCode") and logging in with a verified number
// ("sendVerifyCodeToMobile", "sendCodeToServerForCheck"). The mobile login answers alike
// whether or not accounts use the number, and gives app passwords, never the real ones.
class MobileActions {
public:
    static inline const std::string path = "/app/velmora/login/action.php";

    explicit MobileActions(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply getMobileNumAddCode(const ActionCall& call);
    ActionReply checkCode(const ActionCall& call);
    ActionReply sendVerifyCodeToMobile(const ActionCall& call);
    ActionReply sendCodeToServerForCheck(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
