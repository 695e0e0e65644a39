/*
 * Answers the requests that manage a shop's staff accounts. `addTo` registers each handler with
 * the kind of database access it needs, and the four managing actions pass one shared check of the
 * caller's right before their handler runs. Handlers that take a staff id resolve it through
 * `staffOfCaller`, which confines them to the caller's own shop. Rights pass through
 * `StaffRights::normalize` before they are stored, and passwords go in but do not come out: a
 * placeholder stands in for them.
 */
#include "StaffActions.h"

#include "StaffRights.h"
#include "Utf8.h"
#include "WholeNumber.h"

namespace refserver {

StaffActions::StaffActions(ServerContext& context)
    : context_(context)
{
}

void StaffActions::addTo(ActionRouter& router)
{
    const struct {
        const char* action;
        ActionReply (StaffActions::*handler)(const ActionCall&);
        ActionRouter::Db db;
    } actions[] = {
        {"readMyMarketer", &StaffActions::readMyMarketer, ActionRouter::Db::Reader},
        {"readMarketer", &StaffActions::readMarketer, ActionRouter::Db::Reader},
        // A new password is hashed before the writer is taken.
        {"updateMarketer", &StaffActions::updateMarketer, ActionRouter::Db::Own},
        {"removeMarketer", &StaffActions::removeMarketer, ActionRouter::Db::Writer},
    };
    // The lambda copies the handler's pointer, since the table is gone once `addTo` returns; it
    // also holds `this`, so this object must live as long as the router may call it.
    for (const auto& [action, handler, db] : actions)
        router.account(
            path, action, "userName",
            [this, handler = handler](ActionCall& call) {
                return call.account().isManager() ? (this->*handler)(call) : ActionReply::error(403);
            },
            db);
    // Registered apart from the table because it skips the manager check: it does its own check of
    // the shop.
    router.account(
        path, "getMarketerName", "username", [this](ActionCall& call) { return getMarketerName(call); },
        ActionRouter::Db::Reader);
}

// An unreadable id, an unknown user, an account that is not staff and another shop's staff member
// all give nothing, so callers answer them alike.
std::optional<UserRecord> StaffActions::staffOfCaller(const ActionCall& call)
{
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("marketer_id"));
    std::optional<UserRecord> staff = id ? context_.accounts.userById(*id) : std::nullopt;
    if (!staff || !staff->isStaff || staff->shopId != call.account().shop.id)
        return std::nullopt;
    return staff;
}

ActionReply StaffActions::readMyMarketer(const ActionCall& call)
{
    // Made an array explicitly, so that a shop without staff gets `[]` and not `null`.
    Json list = Json::array();
    for (const UserRecord& staff : context_.accounts.staffOf(call.account().shop.id))
        list.push_back({{"id", std::to_string(staff.id)},
                        {"name", staff.name},
                        {"marketer_username", staff.userName},
                        {"last_seen", staff.lastSeen}});
    return ActionReply::json({{"array", list}});
}

ActionReply StaffActions::readMarketer(const ActionCall& call)
{
    const std::optional<UserRecord> staff = staffOfCaller(call);
    if (!staff)
        return ActionReply::error(404);
    return ActionReply::json({{"marketer_username", staff->userName},
                              {"marketer_name", staff->name},
                              {"marketer_phone", staff->phone},
                              {"info", staff->info},
                              {"pass", passwordPlaceholder},
                              {"permitions", staff->permitions}});
}

// Adds a staff member when `marketer_id` is "0", otherwise edits the one it names. Everything that
// can be judged from the fields alone is checked first, before anything is written.
ActionReply StaffActions::updateMarketer(const ActionCall& call)
{
    const std::optional<std::string> rights = StaffRights::normalize(call.field("permitions"));
    const std::string password = call.field("marketer_pass");
    // The placeholder is not a password: it is excused from the minimum length and is not stored.
    const bool keepsPassword = password == passwordPlaceholder;
    Accounts& accounts = context_.accounts;
    if (!rights || (!keepsPassword && Utf8::length(password) < Accounts::minPassword)
        || !accounts.fits({password, call.field("marketer_username"), call.field("marketer_name"), call.field("marketer_phone"),
                           call.field("info")}))
        return ActionReply::text("error");

    if (call.field("marketer_id") == "0") {
        const std::string userName = call.field("marketer_username");
        // A new account has no earlier password to keep, so the placeholder is refused here.
        if (!Accounts::isValidUserName(userName) || keepsPassword)
            return ActionReply::text("error");
        const std::optional<UserRecord> made = accounts.createStaff({.shopId = call.account().shop.id,
                                                                      .userName = userName,
                                                                      .password = password,
                                                                      .name = call.field("marketer_name"),
                                                                      .phone = call.field("marketer_phone"),
                                                                      .info = call.field("info"),
                                                                      .permitions = *rights});
        return ActionReply::text(made ? "ok" : "userNameExist");
    }
    // Carries the id out of the block below, for the password change that follows it.
    std::int64_t staffId = 0;
    {
        // A staff member's user name stays as it was made.
        const auto lease = context_.db.lock();
        // Read under the same lease that covers the write, so the fields not set here are written
        // back as they currently stand.
        std::optional<UserRecord> staff = staffOfCaller(call);
        if (!staff)
            return ActionReply::text("error");
        staff->name = call.field("marketer_name");
        staff->phone = call.field("marketer_phone");
        staff->info = call.field("info");
        staff->permitions = *rights;
        accounts.updateStaffDetails(*staff);
        staffId = staff->id;
    }
    // Done after the lease has ended, so that the slow hashing does not hold up other writers. The
    // id comes from the record checked above, not from the request again.
    if (!keepsPassword)
        accounts.setPassword(staffId, password);
    return ActionReply::text("ok");
}

ActionReply StaffActions::removeMarketer(const ActionCall& call)
{
    const std::optional<UserRecord> staff = staffOfCaller(call);
    // Failure is told in the `result` field here, unlike the 404 of `readMarketer`.
    if (!staff)
        return ActionReply::json({{"result", "error"}, {"message", ""}});
    context_.accounts.removeUser(staff->id);
    return ActionReply::json({{"result", "ok"}, {"message", ""}});
}

ActionReply StaffActions::getMarketerName(const ActionCall& call)
{
    const std::optional<UserRecord> staff = context_.accounts.user(call.field("marketerUserName"));
    // The same tests as in `staffOfCaller`, repeated because this request names the person by user
    // name and not by id.
    if (!staff || !staff->isStaff || staff->shopId != call.account().shop.id)
        return ActionReply::error(403);
    return ActionReply::json({{"marketer_name", staff->name}, {"marketer_phone", staff->phone}});
}

} // namespace refserver
