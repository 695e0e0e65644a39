#pragma once

#include <cstdint>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// The maker's messages to one account: actions.php "checkMessages" and "readMessages",
// newest first; added with `fendrel_server --add-message` or a test hook.
class Messages {
public:
    static inline const std::string path = "/app/velmora/actions.php";

    explicit Messages(ServerContext& context);
    void addTo(ActionRouter& router);

    // Line breaks of `text` are kept as "<br>", the app's mark. Empty `dateTime`: now.
    void add(std::int64_t userId, const std::string& title, const std::string& text, const std::string& dateTime = {});

private:
    ActionReply list(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
