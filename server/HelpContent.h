#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// actions.php "faq", "getEducationVideos" and "getContactUs": the help the app shows, the
// same fixed sample content for every account.
class HelpContent {
public:
    static inline const std::string path = "/app/velmora/actions.php";

    void addTo(ActionRouter& router);

private:
    static ActionReply faq();
    static ActionReply videos();
    // The contact value of `key`; 404 for a key the app does not ask for.
    static ActionReply contact(const ActionCall& call);
};

} // namespace refserver
