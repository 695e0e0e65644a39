#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ActionCall.h"
#include "ActionReply.h"

namespace refserver {

// The form actions: a path under /app/velmora/ and the `action` field name one handler.
class ActionRouter {
public:
    using Handler = std::function<ActionReply(ActionCall&)>;
    // What a handler runs under: the database's writer, a reader's snapshot, or leases it
    // takes itself (to hash a password, parse a batch or fix a date outside them).
    enum class Db { Writer, Reader, Own };

    struct Route {
        // The field that carries the user name, as the app spells it for this action;
        // empty for an action that checks its own credentials or needs none.
        std::string userField;
        Handler handler;
        Db db = Db::Writer;
    };

    // An action of a signed-in user: refused with 401 unless the credentials hold.
    void account(const std::string& path, const std::string& action, std::string userField, Handler handler,
                 Db db = Db::Writer);
    struct Action {
        const char* name;
        Handler handler;
        Db db = Db::Writer;
    };
    // Actions of a signed-in user who may use `right` (Caller::mayUse); others get 403.
    void withRight(const std::string& path, const std::string& userField, const std::string& right,
                   const std::vector<Action>& actions);
    void open(const std::string& path, const std::string& action, Handler handler, Db db = Db::Writer);

    const Route* find(const std::string& path, const std::string& action) const;

private:
    std::map<std::pair<std::string, std::string>, Route> routes_;
};

} // namespace refserver
