#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// actions.php "check_version": whether a newer version of the app than the caller's is on
// offer (the settings' newest version code), with the installer's link.
class VersionCheck {
public:
    static inline const std::string path = "/app/velmora/actions.php";

    explicit VersionCheck(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply check(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
