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
    router.open(path, "signIn", [this](ActionCall& call) { return signIn(call); });
    router.open(path, "add_user", [this](ActionCall& call) { return addUser(call); });
    router.open(path, "checkAccountStatus", [this](ActionCall& call) { return checkAccountStatus(call); });
}

ActionReply LoginActions::signIn(const ActionCall& call)
{
    Json reply = {{"massage", ""}, {"shop_code", ""}, {"token", ""}, {"shop_name", ""},
                  {"massage_to_show", context_.settings.messageToShow}};
    Accounts& accounts = context_.accounts;
    const std::optional<UserRecord> user = accounts.user(call.field("userName"));
    const int minimumVersion = context_.settings.minimumVersion;
    if (minimumVersion > 0 && WholeNumber::parse(call.field("version")).value_or(0) < minimumVersion) {
        reply["massage"] = "app_version_old";
        return ActionReply::json(reply);
    }
    const std::string password = call.field("password");
    const bool known = user && accounts.checkPassword(*user, password);
    const std::optional<std::int64_t> appPassword =
        user && !known ? accounts.unboundAppPassword(user->id, password) : std::nullopt;
    if (!known && !appPassword) {
        reply["massage"] = "logInError";
    } else if (accounts.sessionCount(user->id) >= context_.settings.sessionLimit) {
        reply["massage"] = "login_to_many";
    } else {
        const Accounts::OpenedSession session = accounts.openSession(user->id, call.field("device_model"), call.remoteAddr);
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
    Json reply = {{"massage", "error"}, {"shop_code", ""}, {"token", ""},
                  {"massage_to_show", context_.settings.messageToShow}};
    Accounts& accounts = context_.accounts;
    const std::string userName = call.field("userName");
    const std::string password = call.field("pass");
    if (!Accounts::isValidUserName(userName) || Utf8::length(password) < Accounts::minPassword)
        return ActionReply::json(reply);
    if (accounts.isUserNameTaken(userName)) {
        reply["massage"] = "userNameExist";
        return ActionReply::json(reply);
    }
    const UserRecord user = accounts.createOwner(
        {.userName = userName, .password = password, .storeName = call.field("name"), .mobile = call.field("mobile")});
    if (const std::string picture = call.field("base64string"); !picture.empty())
        ProfilePictures::keep(context_, user.id, picture);
    const Accounts::OpenedSession session = accounts.openSession(user.id, call.field("device_model"), call.remoteAddr);
    reply["massage"] = "signInSuccessful";
    reply["shop_code"] = accounts.shop(user.shopId)->shopCode;
    reply["token"] = session.token;
    return ActionReply::json(reply);
}

ActionReply LoginActions::checkAccountStatus(const ActionCall& call)
{
    const Authentication outcome = Authentication::check(context_.accounts, call.form, "userName");
    switch (outcome.result) {
    case Authentication::Result::UnknownUser:
        return ActionReply::json({{"result", "user_not_found"}});
    case Authentication::Result::NoSession:
        return ActionReply::json({{"result", "session_expired"}});
    case Authentication::Result::WrongShop:
        return ActionReply::error(401);
    case Authentication::Result::Ok:
        break;
    }
    const UserRecord& user = outcome.caller->user;
    if (!user.isStaff)
        return ActionReply::json({{"result", "ok"}, {"sku", "Owner"}});
    return ActionReply::json({{"result", "ok"}, {"sku", "Marketer"}, {"permitions", user.permitions}});
}

} // namespace refserver
