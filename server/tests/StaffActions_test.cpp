/*
 * Checks how a shop's staff are managed: who may list, read, add, edit and remove members, which
 * input is refused, and what a member's device meets afterwards. Members are addressed by the id
 * found in the shop's list, and updateMarketer both adds and edits, the id "0" meaning a new
 * member. Changes are also checked from the member's side, by signing in or asking for the account
 * status.
 */
#include <gtest/gtest.h>

#include <string>

#include "StaffActions.h"
#include "StaffRights.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class StaffActionsTest : public ServerFixture {
protected:
    Reply staffAction(const Account& caller, const std::string& name, const Fields& fields)
    {
        // The caller's credentials go with each action beside the session, so a test names only
        // the fields the action is about.
        Fields all = fields;
        all.insert(all.end(), {{"userName", caller.userName}, {"password", caller.password}});
        return action(actionsPath, name, common(caller, all));
    }
    // Adds a member when `id` is "0" and edits the one it names otherwise. The name, phone and
    // info are fixed, and later checks expect these same values back.
    Reply update(const Account& caller, const std::string& id, const std::string& userName, const std::string& pass,
                 const std::string& permitions = R"({"view_sell":2})")
    {
        return staffAction(caller, "updateMarketer", {{"marketer_id", id},
                                                      {"marketer_name", "کارمند فروش"},
                                                      {"marketer_username", userName},
                                                      {"marketer_phone", "0912"},
                                                      {"marketer_pass", pass},
                                                      {"info", "یادداشت"},
                                                      {"permitions", permitions}});
    }
    std::string idOf(const Account& caller, const std::string& userName)
    {
        // An update answers only "ok", so the list is where a new member's id is learned. A name
        // that is not in it gives an empty text, which is why the first test asserts its id before
        // going on.
        const Json list = staffAction(caller, "readMyMarketer", {}).json();
        for (const Json& entry : list["array"])
            if (entry["marketer_username"] == userName)
                return entry["id"];
        return {};
    }
    Reply signIn(const std::string& userName, const std::string& password)
    {
        return action(loginPath, "signIn", common({}, {{"userName", userName}, {"password", password}}));
    }
};

} // namespace

TEST_F(StaffActionsTest, WhoMayManageTheStaff)
{
    const Account shop = owner("staff_boss");
    const Account admin = staff(shop, "staff_admin", R"({"admin":1})");
    const Account plain = staff(shop, "staff_plain", R"({"view_sell":2,"add_person":1})");
    const Account other = owner("other_boss");
    const Account otherStaff = staff(other, "other_staff");
    const std::string plainId = idOf(shop, "staff_plain");
    // A real id of another shop, so that its refusal comes from the shop it belongs to and not
    // from a missing row.
    const std::string foreignId = idOf(other, "other_staff");
    ASSERT_FALSE(plainId.empty());

    struct Case {
        const char* label;
        Account caller;
        std::string id;
        bool manages;   // the owner or an admin
        bool ofShop;    // the id names a staff member of the caller's shop
    };
    const Case cases[] = {
        {"owner", shop, plainId, true, true},
        {"admin staff", admin, plainId, true, true},
        {"plain staff", plain, plainId, false, true},
        {"another shop's staff member", shop, foreignId, true, false},
        {"an id that is no number", shop, "abc", true, false},
    };
    for (const Case& c : cases) {
        const Reply list = staffAction(c.caller, "readMyMarketer", {});
        const Reply read = staffAction(c.caller, "readMarketer", {{"marketer_id", c.id}});
        // The placeholder means that the password is kept. The first two cases succeed, and
        // staff_plain has to remain able to act with its old password, as it is the caller of the
        // third.
        const Reply updated = update(c.caller, c.id, "staff_plain", refserver::StaffActions::passwordPlaceholder);
        // A caller who may not manage gets 403 even for its own id, as here. The last two cases
        // may manage, and for them a bad id is answered with 404 or an error instead.
        if (!c.manages) {
            EXPECT_EQ(list.status, 403) << c.label;
            EXPECT_EQ(read.status, 403) << c.label;
            EXPECT_EQ(updated.status, 403) << c.label;
            EXPECT_EQ(staffAction(c.caller, "removeMarketer", {{"marketer_id", c.id}}).status, 403) << c.label;
            continue;
        }
        // staff_admin and staff_plain; other_staff belongs to the other shop and is not listed.
        EXPECT_EQ(list.json()["array"].size(), 2u) << c.label;
        EXPECT_EQ(read.status, c.ofShop ? 200 : 404) << c.label;
        EXPECT_EQ(updated.body, c.ofShop ? "ok" : "error") << c.label;
        // Removal is tried only where it must fail, since one that worked would take staff_plain
        // away from the cases that follow.
        if (!c.ofShop)
            EXPECT_EQ(staffAction(c.caller, "removeMarketer", {{"marketer_id", c.id}}).json()["result"], "error") << c.label;
    }
    // The other shop's staff member is untouched.
    EXPECT_EQ(signIn("other_staff", otherStaff.password).json()["massage"], "log_as_marketer");
}

TEST_F(StaffActionsTest, AddReadEditAndTheStatusCarriesTheRights)
{
    const Account shop = owner("rights_boss");
    // The owner of a different shop: names are shared by owners and staff, so neither this one nor
    // staff_taken can be given to a new member.
    owner("owner_taken");
    staff(shop, "staff_taken");
    EXPECT_EQ(update(shop, "0", "owner_taken", "12345").body, "userNameExist");
    EXPECT_EQ(update(shop, "0", "staff_taken", "12345").body, "userNameExist");
    // From here each call spoils one field of an addition that is otherwise good: a space in the
    // name, a name of four characters, a password of four, a right at level 3, rights that are no
    // JSON, and texts that are too deep or too long.
    EXPECT_EQ(update(shop, "0", "bad name", "12345").body, "error");
    EXPECT_EQ(update(shop, "0", "abcd", "12345").body, "error");
    EXPECT_EQ(update(shop, "0", "new_staff", "1234").body, "error");
    EXPECT_EQ(update(shop, "0", "new_staff", "12345", R"({"view_sell":3})").body, "error");
    EXPECT_EQ(update(shop, "0", "new_staff", "12345", "not json").body, "error");
    // Well-formed JSON nested 100000 deep, which can exhaust the stack of a reader that recurses.
    // It must come back as an error, and the requests after it show the server still answering.
    EXPECT_EQ(update(shop, "0", "new_staff", "12345", std::string(100000, '[') + std::string(100000, ']')).body, "error");
    EXPECT_EQ(update(shop, "0", "new_staff", std::string(1001, 'p')).body, "error");
    EXPECT_EQ(update(shop, "0", std::string(1001, 'n'), "12345").body, "error");
    // The same name was sent with several of the refused calls. That it is free now shows they
    // left no member behind; otherwise the answer would be userNameExist.
    ASSERT_EQ(update(shop, "0", "new_staff", "12345").body, "ok");

    const std::string id = idOf(shop, "new_staff");
    Json read = staffAction(shop, "readMarketer", {{"marketer_id", id}}).json();
    EXPECT_EQ(read["marketer_username"], "new_staff");
    EXPECT_EQ(read["marketer_name"], "کارمند فروش");
    EXPECT_EQ(read["marketer_phone"], "0912");
    EXPECT_EQ(read["info"], "یادداشت");
    EXPECT_EQ(read["pass"], refserver::StaffActions::passwordPlaceholder);   // never the password itself
    // The expected value goes through normalize too, so the check does not hang on how the JSON
    // was spelled when it was sent.
    EXPECT_EQ(read["permitions"], refserver::StaffRights::normalize(R"({"view_sell":2})"));

    const Json json = signIn("new_staff", "12345").json();
    ASSERT_EQ(json["massage"], "log_as_marketer");
    // Put together by hand from the sign-in's token. `status` takes the password as an argument,
    // so that one session can be asked with the old password and with the new one.
    const Account device{.userName = "new_staff", .password = "12345", .shopCode = shop.shopCode, .token = json["token"]};
    const auto status = [&](const std::string& password) {
        return action(loginPath, "checkAccountStatus",
                      common(device, {{"userName", "new_staff"}, {"password", password}})).json();
    };
    EXPECT_EQ(refserver::StaffRights::level(status("12345")["permitions"].get<std::string>(), "view_sell"), 2);

    // The placeholder keeps the password; new rights reach the status.
    ASSERT_EQ(update(shop, id, "ignored_name", refserver::StaffActions::passwordPlaceholder, R"({"view_sell":1,"sms":1})").body, "ok");
    Json now = status("12345");
    EXPECT_EQ(refserver::StaffRights::level(now["permitions"].get<std::string>(), "view_sell"), 1);
    EXPECT_EQ(refserver::StaffRights::level(now["permitions"].get<std::string>(), "sms"), 1);
    // The name sent with an edit has no effect: after "ignored_name" the member is still
    // new_staff.
    EXPECT_EQ(staffAction(shop, "readMarketer", {{"marketer_id", id}}).json()["marketer_username"], "new_staff");

    ASSERT_EQ(update(shop, id, "new_staff", "new-password").body, "ok");
    // A new password counts at once, even for a session begun with the old one. The session itself
    // lives on, as the same token is accepted with the new password.
    EXPECT_EQ(status("12345")["result"], "user_not_found");
    EXPECT_EQ(status("new-password")["result"], "ok");

    const Json list = staffAction(shop, "readMyMarketer", {}).json()["array"];
    ASSERT_EQ(list.size(), 2u);
    // Index 1 is new_staff, which was added after staff_taken.
    EXPECT_EQ(list[1]["name"], "کارمند فروش");
    EXPECT_TRUE(list[1]["id"].is_string());
    // 19 characters is the length of a time written like 2022-01-01 00:00:00.
    EXPECT_EQ(list[1]["last_seen"].get<std::string>().size(), 19u);   // seen at its sign-in
}

TEST_F(StaffActionsTest, ARemovedStaffMemberIsLoggedOut)
{
    const Account shop = owner("remove_boss");
    // Keeps the session from before the removal, so the requests below show that it ends as well,
    // and not just that a new sign-in fails.
    const Account member = staff(shop, "removed_staff");
    const Json removed = staffAction(shop, "removeMarketer", {{"marketer_id", idOf(shop, "removed_staff")}}).json();
    EXPECT_EQ(removed["result"], "ok");
    EXPECT_EQ(removed["message"], "");

    EXPECT_EQ(signIn("removed_staff", member.password).json()["massage"], "logInError");
    EXPECT_EQ(action(loginPath, "checkAccountStatus",
                     common(member, {{"userName", member.userName}, {"password", member.password}}))
                  .json()["result"],
              "user_not_found");
    EXPECT_EQ(upload(member, "[]").status, 401);
    EXPECT_TRUE(staffAction(shop, "readMyMarketer", {}).json()["array"].empty());
    // The name is free again.
    EXPECT_EQ(update(shop, "0", "removed_staff", "12345").body, "ok");
}

TEST_F(StaffActionsTest, AnyoneOfTheShopReadsAStaffMembersNameForPrinting)
{
    const Account shop = owner("name_boss");
    const Account plain = staff(shop, "name_plain", R"({"view_sell":1})");
    // Gives the member the name and phone expected at the end, while the placeholder leaves its
    // password valid for its own request.
    ASSERT_EQ(update(shop, idOf(shop, "name_plain"), "name_plain", refserver::StaffActions::passwordPlaceholder).body, "ok");
    const Account other = owner("name_other");
    staff(other, "name_foreign");

    struct Case {
        const char* label;
        Account caller;
        std::string marketer;
        int status;
    };
    // A name counts only among the staff of the caller's shop. The owner is not a staff member, so
    // the owner's name gets the same 403 as a foreign or an empty one.
    const Case cases[] = {
        {"the owner", shop, "name_plain", 200},
        {"a staff member without rights", plain, "name_plain", 200},
        {"the owner's own name", shop, "name_boss", 403},
        {"another shop's staff member", shop, "name_foreign", 403},
        {"nobody", shop, "", 403},
    };
    for (const Case& c : cases) {
        // Built by hand, as this action takes the caller's name as `username`, where staffAction
        // sends `userName`.
        const Reply reply = action(actionsPath, "getMarketerName",
                                   common(c.caller, {{"username", c.caller.userName},
                                                     {"password", c.caller.password},
                                                     {"marketerUserName", c.marketer}}));
        ASSERT_EQ(reply.status, c.status) << c.label;
        if (c.status == 200) {
            EXPECT_EQ(reply.json()["marketer_name"], "کارمند فروش") << c.label;
            EXPECT_EQ(reply.json()["marketer_phone"], "0912") << c.label;
        }
    }
}
