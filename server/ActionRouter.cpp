#include "ActionRouter.h"

namespace refserver {

void ActionRouter::account(const std::string& path, const std::string& action, std::string userField, Handler handler,
                           Db db)
{
    routes_[{path, action}] = Route{.userField = std::move(userField), .handler = std::move(handler), .db = db};
}

void ActionRouter::withRight(const std::string& path, const std::string& action, std::string userField,
                             std::string right, Handler handler, Db db)
{
    account(
        path, action, std::move(userField),
        [right = std::move(right), handler = std::move(handler)](ActionCall& call) {
            return call.account().mayUse(right) ? handler(call) : ActionReply::error(403);
        },
        db);
}

void ActionRouter::open(const std::string& path, const std::string& action, Handler handler, Db db)
{
    routes_[{path, action}] = Route{.handler = std::move(handler), .db = db};
}

const ActionRouter::Route* ActionRouter::find(const std::string& path, const std::string& action) const
{
    const auto found = routes_.find({path, action});
    return found == routes_.end() ? nullptr : &found->second;
}

} // namespace refserver
