/*
 * Answers a user's requests about their own account: reading and editing it, listing its sessions
 * and ending one or all of them. addTo registers the handlers with the router, and all but one
 * receive a caller already identified by the router. The exception, removeAllSessions, checks the
 * user name and password itself. The two handlers registered with Db::Own take their database
 * leases themselves, for as short a time as they can, while the others use the accounts without
 * taking one.
 */
#include "AccountActions.h"

#include <optional>

#include "Authentication.h"
#include "ProfilePictures.h"
#include "Utf8.h"

namespace refserver {

AccountActions::AccountActions(ServerContext& context)
    : context_(context)
{
}

// The handlers capture this, so the object has to outlive the router's use of them.
void AccountActions::addTo(ActionRouter& router)
{
    router.account(path, "readMyAccount", "userName", [this](ActionCall& call) { return readMyAccount(call); },
                   ActionRouter::Db::Reader);
    // The new password is hashed before the writer is taken.
    router.account(path, "edit", "userName", [this](ActionCall& call) { return edit(call); }, ActionRouter::Db::Own);
    router.account(path, "readSessions", "userName", [this](ActionCall& call) { return readSessions(call); },
                   ActionRouter::Db::Reader);
    router.account(path, "removeSession", "userName", [this](ActionCall& call) { return removeSession(call); });
    // Sent from the login page, with the user name and password typed there: the device's
    // own `token` and shop code may be another account's.
    router.open(path, "removeAllSessions", [this](ActionCall& call) { return removeAllSessions(call); },
                ActionRouter::Db::Own);
}

ActionReply AccountActions::readMyAccount(const ActionCall& call)
{
    // Staff see the shop's name and code, but get an empty mobile and a mobile_valid of 0.
    const Caller& caller = call.account();
    // The password never leaves the server.
    return ActionReply::json({{"name", caller.shop.name},
                              {"userName", caller.user.userName},
                              {"password", ""},
                              {"mobile", caller.user.isStaff ? "" : caller.shop.mobile},
                              {"mobile_valid", caller.user.isStaff ? 0 : int(caller.shop.mobileValid)},
                              {"shop_code", caller.shop.shopCode}});
}

ActionReply AccountActions::edit(const ActionCall& call)
{
    const Caller& caller = call.account();
    const std::string password = call.field("pass");
    const std::string name = call.field("name");
    const std::string mobile = call.field("mobile");
    // All checks come before the first write, so a refused edit changes nothing. The same "error"
    // answers a staff user, a short password and fields that do not fit.
    if (caller.user.isStaff || Utf8::length(password) < Accounts::minPassword || !context_.accounts.fits({password, name, mobile}))
        return ActionReply::text("error");
    {
        // The inner block gives the lease back before setPassword runs, so the hashing does not
        // hold up other writers.
        const auto lease = context_.db.lock();
        context_.accounts.updateShop(caller.shop.id, name, mobile);
    }
    context_.accounts.setPassword(caller.user.id, password);
    // The picture is optional: without one, the edit leaves the stored picture alone.
    if (const std::string picture = call.field("base64string"); !picture.empty())
        ProfilePictures::keep(context_, caller.user.id, picture);
    return ActionReply::text("editSuccessful");
}

ActionReply AccountActions::readSessions(const ActionCall& call)
{
    const Caller& caller = call.account();
    Json list = Json::array();
    for (const SessionRecord& session : context_.accounts.sessions(caller.user.id)) {
        // The device's own session by its token, the others by an id that opens nothing.
        const bool own = caller.sessionId == session.id;
        list.push_back({{"token", own ? call.field("token") : session.publicId},
                        {"device_model", session.deviceModel},
                        {"ip", session.ip},
                        {"last_seen", session.lastSeen}});
    }
    return ActionReply::json(list);
}

ActionReply AccountActions::removeSession(const ActionCall& call)
{
    const std::string named = call.field("tokenForRemove");
    // The caller's user id goes along with the named session, so the search is tied to that user.
    // An empty name is turned down without asking the accounts.
    const bool ended = !named.empty() && context_.accounts.endSessionOf(call.account().user.id, named);
    return ActionReply::text(ended ? "ok" : "not_found");
}

ActionReply AccountActions::removeAllSessions(const ActionCall& call)
{
    Accounts& accounts = context_.accounts;
    const std::string userName = call.field("userName");
    std::optional<UserRecord> user;
    {
        // The lease covers only the lookup and is gone before the slow password check. user is a
        // copy, so it stays usable afterwards.
        const auto lease = context_.db.read();
        user = accounts.user(userName);
    }
    // An unknown name is passed on as an empty user instead of being answered here, so the reply
    // does not tell it from a wrong password.
    switch (Authentication::tryPassword(context_, user, userName, call.field("password"), call.remoteAddr, true)) {
    case Authentication::Try::Locked:
        return ActionReply::json({{"result", SignInThrottle::lockedCode}, {"message", SignInThrottle::lockedMessage}});
    case Authentication::Try::Busy:
        return ActionReply::error(503);
    case Authentication::Try::Wrong:
        return ActionReply::json({{"result", "user_pass_not_found"}, {"message", ""}});
    case Authentication::Try::Right:
        break;
    }
    const auto lease = context_.db.lock();
    // user is dereferenced unchecked, which relies on tryPassword answering Right only when there
    // is a record.
    accounts.endSessions(user->id);
    return ActionReply::json({{"result", "ok"}, {"message", ""}});
}

} // namespace refserver
