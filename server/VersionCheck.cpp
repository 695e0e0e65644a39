/*
 * Tells a signed-in caller whether the settings name a newer version than the one it runs. addTo()
 * registers check() with reader access to the database.
 */
#include "VersionCheck.h"

#include "WholeNumber.h"

namespace refserver {

VersionCheck::VersionCheck(ServerContext& context)
    : context_(context)
{
}

void VersionCheck::addTo(ActionRouter& router)
{
    router.account(path, "check_version", "username", [this](ActionCall& call) { return check(call); },
                   ActionRouter::Db::Reader);
}

ActionReply VersionCheck::check(const ActionCall& call)
{
    const ServerSettings settings = context_.settings();
    // A version that is not plain digits counts as 0, so that caller is offered whatever version
    // is set; a newestVersion of 0 offers nothing.
    const std::int64_t running = WholeNumber::parse(call.field("version")).value_or(0);
    const bool newer = settings.newestVersion > 0 && settings.newestVersion > running;
    return ActionReply::json({{"exist", newer ? "yes" : "no"},
                              {"last_version", std::to_string(settings.newestVersion)},
                              {"update_link", settings.updateLink}});
}

} // namespace refserver
