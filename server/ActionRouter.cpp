/*
 * Keeps a table from path and action name to a Route, filled at registration and read by find.
 * withRight wraps each handler in a check and registers it through account; registering the same
 * pair again replaces the route.
 */
#include "ActionRouter.h"

namespace refserver {

void ActionRouter::account(const std::string& path, const std::string& action, std::string userField, Handler handler,
                           Db db)
{
    routes_[{path, action}] = Route{.userField = std::move(userField), .handler = std::move(handler), .db = db};
}

void ActionRouter::withRight(const std::string& path, const std::string& userField, const std::string& right,
                             const std::vector<Action>& actions)
{
    for (const Action& action : actions)
        account(
            path, action.name, userField,
            [right, handler = action.handler](ActionCall& call) {
                // Relies on caller being set, as account() dereferences it without a test.
                return call.account().mayUse(right) ? handler(call) : ActionReply::error(403);
            },
            action.db);
}

void ActionRouter::open(const std::string& path, const std::string& action, Handler handler, Db db)
{
    routes_[{path, action}] = Route{.handler = std::move(handler), .db = db};
}

const ActionRouter::Route* ActionRouter::find(const std::string& path, const std::string& action) const
{
    const auto found = routes_.find({path, action});
    // The pointer survives later registrations, as map nodes do not move.
    return found == routes_.end() ? nullptr : &found->second;
}

} // namespace refserver
