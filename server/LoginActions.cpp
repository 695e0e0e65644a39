/*
 * Answers the app's sign-in, sign-up and account status requests. signIn() and addUser() fill a
 * JSON reply whose `massage` code tells the outcome, and both end by opening a session whose token
 * goes back to the app; checkAccountStatus() checks an existing session. Database leases are taken
 * in short scopes, so none is held here while a password is checked or an owner created, and the
 * writing lease comes last.
 */
#include "LoginActions.h"

#include <optional>

#include "Authentication.h"
#include "ProfilePictures.h"
#include "StaffRights.h"
#include "Utf8.h"
#include "WholeNumber.h"

namespace refserver {

LoginActions::LoginActions(ServerContext& context)
    : context_(context)
{
}

void LoginActions::addTo(ActionRouter& router)
{
    // Each checks or hashes a password: the leases are their own.
    router.open(path, "signIn", [this](ActionCall& call) { return signIn(call); }, ActionRouter::Db::Own);
    router.open(path, "add_user", [this](ActionCall& call) { return addUser(call); }, ActionRouter::Db::Own);
    router.open(path, "checkAccountStatus", [this](ActionCall& call) { return checkAccountStatus(call); },
                ActionRouter::Db::Own);
}

ActionReply LoginActions::signIn(const ActionCall& call)
{
    const ServerSettings settings = context_.settings();
    Json reply = {{"massage", ""}, {"shop_code", ""}, {"token", ""}, {"shop_name", ""},
                  {"massage_to_show", settings.messageToShow}};
    // A minimum of 0 turns the check off. A version that is missing or not a number counts as 0:
    // with a minimum of 12 it is answered "app_version_old".
    if (settings.minimumVersion > 0 && WholeNumber::parse(call.field("version")).value_or(0) < settings.minimumVersion) {
        reply["massage"] = "app_version_old";
        return ActionReply::json(reply);
    }
    Accounts& accounts = context_.accounts;
    const std::string userName = call.field("userName");
    const std::string password = call.field("password");
    std::optional<UserRecord> user;
    {
        // The lease ends with this block, before the password is checked.
        const auto lease = context_.db.read();
        user = accounts.user(userName);
    }
    // Not the password, but maybe an app password of the mobile login; a wrong one never waits for the writer.
    bool byAppPassword = false;
    // Handed to tryPassword() to call, so it takes a reading lease of its own. The outcome is also
    // kept in byAppPassword, which the code after the switch needs to tell the two kinds of
    // password apart.
    const auto appPasswordFits = [&] {
        const auto lease = context_.db.read();
        byAppPassword = user && accounts.unboundAppPassword(user->id, password);
        return byAppPassword;
    };
    // Only Right goes past this switch, and the code below then uses `user` without another check.
    switch (Authentication::tryPassword(context_, user, userName, password, call.remoteAddr, true, appPasswordFits)) {
    case Authentication::Try::Locked:
        reply["massage"] = SignInThrottle::lockedCode;
        reply["massage_to_show"] = SignInThrottle::lockedMessage;
        return ActionReply::json(reply);
    case Authentication::Try::Busy:
        return ActionReply::error(503);
    case Authentication::Try::Wrong:
        reply["massage"] = "logInError";
        return ActionReply::json(reply);
    case Authentication::Try::Right:
        break;
    }
    // One lease covers the second look, the session count, the new session and the binding, so no
    // other writer comes between a check and what relies on it.
    const auto lease = context_.db.lock();
    // Looked at again: another sign-in may have taken the app password meanwhile.
    const std::optional<std::int64_t> appPassword =
        byAppPassword ? accounts.unboundAppPassword(user->id, password) : std::nullopt;
    if (byAppPassword && !appPassword) {
        reply["massage"] = "logInError";
    } else if (accounts.sessionCount(user->id) >= settings.sessionLimit) {
        // The limit is the number of sessions a user may have: with 3, the third opens while the
        // count is 2, and a fourth is turned away.
        reply["massage"] = "login_to_many";
    } else {
        const Accounts::OpenedSession session = accounts.openSession(user->id, call.field("device_model"), call.remoteAddr);
        // Ties the app password to this session, so that it no longer counts as unbound at the
        // next sign-in.
        if (appPassword)
            accounts.bindAppPassword(*appPassword, session.id);
        accounts.touch(user->id, session.id);
        const ShopRecord shop = *accounts.shop(user->shopId);
        reply["massage"] = user->isStaff ? "log_as_marketer" : "logInSuccessful";
        reply["shop_code"] = shop.shopCode;
        reply["token"] = session.token;
        reply["shop_name"] = shop.name;
    }
    return ActionReply::json(reply);
}

ActionReply LoginActions::addUser(const ActionCall& call)
{
    // The reply starts as "error", so input that fails the checks below is answered with it as it
    // stands.
    Json reply = {{"massage", "error"}, {"shop_code", ""}, {"token", ""},
                  {"massage_to_show", context_.settings().messageToShow}};
    Accounts& accounts = context_.accounts;
    const std::string userName = call.field("userName");
    const std::string password = call.field("pass");
    const std::string storeName = call.field("name");
    const std::string mobile = call.field("mobile");
    if (!Accounts::isValidUserName(userName) || Utf8::length(password) < Accounts::minPassword
        || !accounts.fits({userName, password, storeName, mobile}))
        return ActionReply::json(reply);
    bool taken = false;
    {
        // A name already taken costs no hash.
        const auto lease = context_.db.read();
        taken = accounts.isUserNameTaken(userName);
    }
    // createOwner() may still return nothing after the look above, as that lease has ended and the
    // name may have gone to someone else since. Both cases get the same answer.
    const std::optional<UserRecord> user =
        taken ? std::nullopt
              : accounts.createOwner({.userName = userName, .password = password, .storeName = storeName, .mobile = mobile});
    if (!user) {
        reply["massage"] = "userNameExist";
        return ActionReply::json(reply);
    }
    // The picture is optional, and what becomes of it does not change the reply: the account
    // exists by now.
    if (const std::string picture = call.field("base64string"); !picture.empty())
        ProfilePictures::keep(context_, user->id, picture);
    // Taken only after the picture is dealt with, for the session and the shop's code.
    const auto lease = context_.db.lock();
    const Accounts::OpenedSession session = accounts.openSession(user->id, call.field("device_model"), call.remoteAddr);
    reply["massage"] = "signInSuccessful";
    reply["shop_code"] = accounts.shop(user->shopId)->shopCode;
    reply["token"] = session.token;
    return ActionReply::json(reply);
}

ActionReply LoginActions::checkAccountStatus(const ActionCall& call)
{
    const Authentication outcome = Authentication::check(context_, call.form, "userName", call.remoteAddr);
    // An unknown user and a missing session are ordinary answers in JSON, which the app can tell
    // apart; the other failures become the error status that refusal() gives. Only Ok goes on to
    // use the caller.
    switch (outcome.result) {
    case Authentication::Result::UnknownUser:
        return ActionReply::json({{"result", "user_not_found"}});
    case Authentication::Result::NoSession:
        return ActionReply::json({{"result", "session_expired"}});
    case Authentication::Result::WrongShop:
    case Authentication::Result::Locked:
    case Authentication::Result::Busy:
        return ActionReply::error(outcome.refusal());
    case Authentication::Result::Ok:
        break;
    }
    const UserRecord& user = outcome.caller->user;
    // The owner's reply carries no `permitions`; only staff get theirs listed.
    if (!user.isStaff)
        return ActionReply::json({{"result", "ok"}, {"sku", "Owner"}});
    return ActionReply::json({{"result", "ok"}, {"sku", "Marketer"}, {"permitions", user.permitions}});
}

} // namespace refserver
