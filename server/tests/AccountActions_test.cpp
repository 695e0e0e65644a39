/*
 * Drives the login endpoint over HTTP as devices of one or more accounts and checks the account
 * data and sessions that come back. The helpers build on each other: login adds the account's name
 * and password to the common fields, signIn opens a further session and returns a copy of the
 * account with the new token, and status asks whether such a copy still has a live session. Tests
 * mostly hold several Account copies that differ only in token, so ending one session can be told
 * apart from ending another. Server state that requests do not set here, such as the clock or the
 * session limit, is changed through hooks() or context().
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class AccountActionsTest : public ServerFixture {
protected:
    // The extra fields are appended after the credentials, so a call such as edit can send its own
    // values beside the current password.
    Reply login(const std::string& name, const Account& account, const Fields& extra = {})
    {
        Fields fields{{"userName", account.userName}, {"password", account.password}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return action(loginPath, name, common(account, fields));
    }
    // A further device of the account: its own sign-in and token.
    Account signIn(const Account& account, const std::string& deviceModel)
    {
        // Built from an empty account, so the sign-in does not carry the token of the account's
        // existing session. The common fields already hold a device_model, which is overwritten in
        // place rather than sent twice.
        Fields fields = common({}, {{"userName", account.userName}, {"password", account.password}});
        for (auto& [key, value] : fields)
            if (key == "device_model")
                value = deviceModel;
        const Json json = action(loginPath, "signIn", fields).json();
        Account device = account;
        // An answer without a token gives an empty string here, so a refused sign-in shows up in
        // the checks that use the returned device.
        device.token = json.value("token", "");
        return device;
    }
    std::string status(const Account& device) { return login("checkAccountStatus", device).json()["result"]; }
};

} // namespace

TEST_F(AccountActionsTest, ReadAndEditTheAccount)
{
    Account shop = owner("edit_owner", "فروشگاه «قدیم»");
    Json account = login("readMyAccount", shop).json();
    EXPECT_EQ(account["name"], "فروشگاه «قدیم»");
    EXPECT_EQ(account["userName"], "edit_owner");
    EXPECT_EQ(account["password"], "");   // never the password
    EXPECT_EQ(account["mobile_valid"], 0);
    EXPECT_EQ(account["shop_code"], shop.shopCode);

    // Works on a copy of shop, so a wrong current password in one call does not leak into the
    // next.
    const auto edit = [&](const std::string& current, const std::string& pass, const std::string& mobile) {
        Account caller = shop;
        caller.password = current;
        return login("edit", caller, {{"name", "فروشگاه نو"}, {"mobile", mobile}, {"pass", pass}, {"email", ""}});
    };
    // Four refusals come first: a wrong current password gives 401, while a new password of 4
    // characters, one of 1001 and a mobile of 1001 give "error". The fifth call still passes with
    // the old password, which shows that the refused ones did not change it.
    EXPECT_EQ(edit("wrong-pass", "12345", "09121112233").status, 401);
    EXPECT_EQ(edit(shop.password, "1234", "09121112233").body, "error");
    EXPECT_EQ(edit(shop.password, std::string(1001, 'p'), "09121112233").body, "error");
    EXPECT_EQ(edit(shop.password, "new-pass", std::string(1001, '0')).body, "error");
    ASSERT_EQ(edit(shop.password, "new-pass", "09121112233").body, "editSuccessful");
    // Later requests send this copy's password, so it has to follow the edit or they would be
    // refused.
    shop.password = "new-pass";
    account = login("readMyAccount", shop).json();
    EXPECT_EQ(account["name"], "فروشگاه نو");
    EXPECT_EQ(account["mobile"], "09121112233");

    // Verified, the number stays so through an edit that keeps it, and not one that changes it.
    {
        // The inner block releases the lock before the next request, so the test does not hold the
        // database while it waits for the server to answer.
        const auto lock = context().db.lock();
        context().accounts.setMobileValid(context().accounts.user("edit_owner")->shopId, true);
    }
    ASSERT_EQ(edit(shop.password, shop.password, "09121112233").body, "editSuccessful");
    EXPECT_EQ(login("readMyAccount", shop).json()["mobile_valid"], 1);
    ASSERT_EQ(edit(shop.password, shop.password, "09129998877").body, "editSuccessful");
    EXPECT_EQ(login("readMyAccount", shop).json()["mobile_valid"], 0);

    // A staff member reads the shop's account and may not edit it.
    const Account member = staff(shop, "edit_staff");
    EXPECT_EQ(login("readMyAccount", member).json()["name"], "فروشگاه نو");
    EXPECT_EQ(login("edit", member, {{"name", "x"}, {"mobile", ""}, {"pass", "12345"}}).body, "error");
}

// A device that uploads is seen: its time is written with its batch.
TEST_F(AccountActionsTest, AnUploadMarksItsSessionSeen)
{
    const Account shop = owner("seen_owner");
    const Account laptop = signIn(shop, "laptop");
    // Entry 0 is the owner's first session, the one that uploads below. The list is asked for with
    // the laptop's token, so the watched session is not the one making the query.
    const auto seen = [&] { return login("readSessions", laptop, {{"shopCode", shop.shopCode}}).json()[0]["last_seen"]; };
    const std::string before = seen();
    // Moves the server's clock an hour on, so that the new time is bound to differ from the first
    // reading however fast the test runs.
    hooks().advanceClock(3600);
    ASSERT_EQ(upload(shop, R"([{"table":"person","person_id":"1","name":"x","remove":"0","update_time_milli":"1"}])").status,
              200);
    EXPECT_GT(std::string(seen()), before);
}

TEST_F(AccountActionsTest, SessionsListRemoveAndRemoveAll)
{
    const Account shop = owner("session_owner");   // a first session, "owner device"
    const Account laptop = signIn(shop, "Windows laptop -  core:8- ram:16000");
    const Account other = owner("other_owner");

    const Json sessions = login("readSessions", laptop, {{"shopCode", shop.shopCode}}).json();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0]["device_model"], "owner device");
    EXPECT_EQ(sessions[1]["device_model"], "Windows laptop -  core:8- ram:16000");
    EXPECT_EQ(sessions[1]["token"], laptop.token);              // the caller's own, by its token
    EXPECT_NE(sessions[0]["token"], shop.token);                // the other's, by an id that opens nothing
    EXPECT_EQ(sessions[0]["ip"], "127.0.0.1");
    EXPECT_EQ(sessions[0]["last_seen"].get<std::string>().size(), 19u);
    Account withId = shop;
    // Puts the listed id where a token belongs; the 401 shows that it cannot be used to sign
    // requests.
    withId.token = sessions[0]["token"];
    EXPECT_EQ(login("readMyAccount", withId).status, 401);

    // Another account's session id changes nothing.
    const std::string otherId = login("readSessions", signIn(other, "x")).json()[0]["token"];
    // The answer is "not_found" and the other owner's session stays live, so an id is looked up
    // among the caller's own sessions.
    EXPECT_EQ(login("removeSession", laptop, {{"tokenForRemove", otherId}, {"shopCode", shop.shopCode}}).body, "not_found");
    EXPECT_EQ(status(other), "ok");

    EXPECT_EQ(status(shop), "ok");
    // Now the id from the list is used for its purpose: it ends the owner's session, and the
    // laptop that asked keeps its own. The list then shrinks from 2 entries to 1.
    EXPECT_EQ(login("removeSession", laptop, {{"tokenForRemove", sessions[0]["token"]}}).body, "ok");
    EXPECT_EQ(status(shop), "session_expired");
    EXPECT_EQ(status(laptop), "ok");
    EXPECT_EQ(login("readSessions", laptop).json().size(), 1u);
    // A device ends its own session by its token (the logout).
    EXPECT_EQ(login("removeSession", laptop, {{"tokenForRemove", laptop.token}}).body, "ok");
    EXPECT_EQ(status(laptop), "session_expired");
}

TEST_F(AccountActionsTest, RemoveAllSessionsLetsTheNextSignInPassTheLimit)
{
    const Account shop = owner("limit_owner");
    // The owner's session from the line above already fills a limit of 1, so the sign-in below
    // would be the second and is refused.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.sessionLimit = 1; });
    const Account onDevice = owner("device_owner");   // logged in on the device already
    // The common fields carry device_owner's identity while userName and password name
    // limit_owner. The same fields serve for the refused sign-in, the removal and the sign-in that
    // passes.
    const Fields credentials = common(onDevice, {{"userName", "limit_owner"}, {"password", shop.password}});
    EXPECT_EQ(action(loginPath, "signIn", credentials).json()["massage"], "login_to_many");

    // A wrong password must not end sessions; the answer names the failed credentials in its
    // result.
    const Json wrong = action(loginPath, "removeAllSessions",
                              common({}, {{"userName", "limit_owner"}, {"password", "wrong"}})).json();
    EXPECT_EQ(wrong["result"], "user_pass_not_found");
    // Sent with the device's own account in the common fields, as the login page does.
    const Json removed = action(loginPath, "removeAllSessions", credentials).json();
    EXPECT_EQ(removed["result"], "ok");
    EXPECT_EQ(status(shop), "session_expired");
    // With the old session gone the count is back to 0, so the very request that was refused
    // before now fits the limit of 1.
    EXPECT_EQ(action(loginPath, "signIn", credentials).json()["massage"], "logInSuccessful");
}
