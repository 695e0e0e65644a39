/*
 * Exercises the login endpoint from sign-up and sign-in to the account status check, along with
 * profile pictures, error reports and malformed requests. Accounts are made through the fixture or
 * by a sign-up request, and their replies carry the shop code and token that later requests send
 * back. Most refusals come as status 200 with a word in the JSON, so the tests look at the body as
 * well as the status. Where a reply does not show what was stored, the database is read directly
 * under its lock.
 */
#include <gtest/gtest.h>

#include <string>

#include "Pictures.h"
#include "StaffRights.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class LoginActionsTest : public ServerFixture {
protected:
    // Fields in more are added after the standard ones, which is how a test sends a picture along.
    Reply signUp(const std::string& userName, const std::string& pass, const Fields& more = {},
                 const std::string& storeName = "فروشگاه نمونه")
    {
        Fields fields{{"name", storeName}, {"userName", userName}, {"pass", pass}, {"mobile", "09121234567"},
                      {"email", ""}};
        fields.insert(fields.end(), more.begin(), more.end());
        return action(loginPath, "add_user", common({}, fields));
    }
    // With the default device no token or shop code is known yet, as on a first sign-in.
    Reply signIn(const std::string& userName, const std::string& password, const Account& device = {})
    {
        return action(loginPath, "signIn", common(device, {{"userName", userName}, {"password", password}}));
    }
    // The password is passed apart from the account, so a test can pair a live token with a
    // password that no longer matches.
    Reply status(const Account& account, const std::string& password)
    {
        return action(loginPath, "checkAccountStatus",
                      common(account, {{"token", account.token}, {"shop_code", account.shopCode},
                                       {"userName", account.userName}, {"password", password}, {"intoPass", ""}}));
    }
};

} // namespace

TEST_F(LoginActionsTest, SignUpRepliesByTheUserNameAndPassword)
{
    owner("taken_owner");
    struct Case {
        std::string userName;
        std::string pass;
        const char* massage;
        std::string storeName = "فروشگاه نمونه";
    };
    const std::string longText(1001, 'a');   // past the 1000 characters an account's text takes
    // The letter takes two bytes in UTF-8, so 1000 of them are 2000 bytes. That lets the table
    // tell a limit on characters from a limit on bytes.
    const auto persian = [](size_t characters) {
        std::string text;
        for (size_t i = 0; i < characters; ++i)
            text += "ف";
        return text;
    };
    // The refused sign-ups share one word, except for a taken name, which has its own so that it
    // can be told from an invalid one.
    const Case cases[] = {
        {"new_shop1", "12345", "signInSuccessful"},
        {"abcd", "12345", "error"},            // four characters
        {"ab-cd", "12345", "error"},           // a hyphen
        {"علی_کاربر", "12345", "error"},       // Persian letters
        {"other_one", "1234", "error"},        // short password
        {"taken_owner", "12345", "userNameExist"},
        {longText, "12345", "error"},
        {"long_pass", longText, "error"},
        {"long_store", "12345", "error", persian(1001)},
        {"long_enough", "12345", "signInSuccessful", persian(1000)},   // characters, not bytes
    };
    for (const Case& c : cases) {
        const Reply reply = signUp(c.userName, c.pass, {}, c.storeName);
        // A refused sign-up is still a 200; the outcome is in the massage field. Names are cut in
        // the failure text because one of them is 1001 characters long.
        ASSERT_EQ(reply.status, 200) << c.userName.substr(0, 20);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        const Json json = reply.json();
        EXPECT_EQ(json["massage"], c.massage) << c.userName.substr(0, 20);
        // Shop code and token come together: 32 characters each on success, and both present but
        // empty otherwise.
        const bool ok = std::string(c.massage) == "signInSuccessful";
        EXPECT_EQ(json["shop_code"].get<std::string>().size(), ok ? 32u : 0u) << c.userName.substr(0, 20);
        EXPECT_EQ(json["token"].get<std::string>().size(), ok ? 32u : 0u) << c.userName.substr(0, 20);
    }
    // A staff user name is taken too.
    staff(owner("boss_owner"), "staff_name");
    EXPECT_EQ(signUp("staff_name", "12345").json()["massage"], "userNameExist");
}

TEST_F(LoginActionsTest, SignInRepliesTable)
{
    const Account shop = owner("shop_owner", "فروشگاه گل‌سرخ «یک»");
    staff(shop, "shop_staff", R"({"view_sell":2})");
    // Set before the sign-ins because the message must reach failed ones too, as the loop checks
    // for each case.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.messageToShow = "پیام سرور"; });
    struct Case {
        const char* userName;
        const char* password;
        const char* massage;
    };
    // An owner and a staff member both receive the owner's shop code and shop name, and differ in
    // the word alone. A wrong password and an unknown user give the same answer.
    const Case cases[] = {
        {"shop_owner", "shop_owner-pass", "logInSuccessful"},
        {"shop_staff", "shop_staff-pass", "log_as_marketer"},
        {"shop_owner", "wrong-pass", "logInError"},
        {"nobody_here", "whatever", "logInError"},
        {"shop_owner", "", "logInError"},
    };
    for (const Case& c : cases) {
        const Json json = signIn(c.userName, c.password).json();
        EXPECT_EQ(json["massage"], c.massage) << c.userName << ' ' << c.password;
        EXPECT_EQ(json["massage_to_show"], "پیام سرور");
        const bool in = std::string(c.massage) != "logInError";
        EXPECT_EQ(json["shop_code"], in ? shop.shopCode : "") << c.userName;
        EXPECT_EQ(json["shop_name"], in ? "فروشگاه گل‌سرخ «یک»" : "") << c.userName;
        EXPECT_EQ(json["token"].get<std::string>().empty(), !in) << c.userName;
    }
}

TEST_F(LoginActionsTest, SessionLimitAndMinimumVersion)
{
    owner("busy_owner");   // one session already
    // The fixture's session is the first, the next sign-in makes two and reaches the limit, and
    // the one after it is turned away.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.sessionLimit = 2; });
    EXPECT_EQ(signIn("busy_owner", "busy_owner-pass").json()["massage"], "logInSuccessful");
    EXPECT_EQ(signIn("busy_owner", "busy_owner-pass").json()["massage"], "login_to_many");

    // The limit is raised again so that the refusal that follows can come from the version alone.
    hooks().changeSettings([](refserver::ServerSettings& settings) {
        settings.sessionLimit = 10;
        settings.minimumVersion = 121;   // the fixture's app sends version 120
    });
    EXPECT_EQ(signIn("busy_owner", "busy_owner-pass").json()["massage"], "app_version_old");
    // The minimum itself is accepted: version 120 passes when 120 is required.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.minimumVersion = 120; });
    EXPECT_EQ(signIn("busy_owner", "busy_owner-pass").json()["massage"], "logInSuccessful");
}

TEST_F(LoginActionsTest, SignInOpensASessionWithTheDeviceModel)
{
    const Account shop = owner("model_owner");
    const Json json = signIn("model_owner", "model_owner-pass").json();
    // Built from the token in the reply, not the fixture's own, to show that the session just
    // opened works by itself.
    const Account device{.userName = shop.userName, .shopCode = shop.shopCode, .token = json["token"]};
    EXPECT_EQ(status(device, shop.password).json()["result"], "ok");
    // A device model longer than any is kept cut.
    ASSERT_EQ(post(loginPath, {{"action", "signIn"}, {"userName", "model_owner"}, {"password", "model_owner-pass"},
                               {"device_model", std::string(50000, 'm')}}).json()["massage"], "logInSuccessful");
    // The stored sessions are read straight from the database, so its lock is held until the test
    // ends. The requests are finished by then.
    const auto lock = context().db.lock();
    const auto user = context().accounts.user("model_owner");
    const auto sessions = context().accounts.sessions(user->id);
    // Index 0 is the session the fixture opened, 1 the normal sign-in and 2 the one with the
    // overlong model.
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[1].deviceModel, "Windows test -  core:4- ram:8000");
    EXPECT_EQ(sessions[1].ip, "127.0.0.1");
    // 50000 characters were sent and the first 1000 are kept; the sign-in itself is not refused
    // for it.
    EXPECT_EQ(sessions[2].deviceModel, std::string(1000, 'm'));
}

TEST_F(LoginActionsTest, AccountStatusTable)
{
    const Account shop = owner("status_owner");
    const Account member = staff(shop, "status_staff", R"({"admin":0,"view_sell":1,"edit_person":2})");
    const Account other = owner("other_owner");

    Json json = status(shop, shop.password).json();
    EXPECT_EQ(json["result"], "ok");
    EXPECT_EQ(json["sku"], "Owner");

    json = status(member, member.password).json();
    EXPECT_EQ(json["sku"], "Marketer");
    const std::string rights = json["permitions"];
    // Normalising the text again must change nothing, which shows that the server already sent the
    // full form, although the staff member was created with three rights.
    EXPECT_EQ(refserver::StaffRights::normalize(rights), rights);   // the canonical 65-key text
    EXPECT_EQ(refserver::StaffRights::level(rights, "view_sell"), 1);
    EXPECT_EQ(refserver::StaffRights::level(rights, "edit_person"), 2);
    // The start and the end of the text are compared literally, so the order of the keys is
    // checked and not just their values.
    EXPECT_TRUE(rights.starts_with(R"({"admin":0,"add_person":0)"));
    EXPECT_TRUE(rights.ends_with(R"("api":0,"catalog":0})"));

    // The token is still valid, but the password is not the account's. The reply is the same as
    // for a user name that does not exist.
    EXPECT_EQ(status(shop, "changed-elsewhere").json()["result"], "user_not_found");
    Account gone = member;
    gone.userName = "no_such_user";
    EXPECT_EQ(status(gone, member.password).json()["result"], "user_not_found");

    Account foreignShop = shop;
    // A valid token with the shop code of another owner is refused with a 401 and not with a
    // result word.
    foreignShop.shopCode = other.shopCode;
    EXPECT_EQ(status(foreignShop, shop.password).status, 401);

    // The session is ended on the server's side while the device still holds its token. The status
    // check then names the reason in its result.
    ASSERT_TRUE(hooks().endSession(shop.token));
    EXPECT_EQ(status(shop, shop.password).json()["result"], "session_expired");
}

TEST_F(LoginActionsTest, ProfilePictureOfTheSignUp)
{
    // Kept in a variable because the served file is compared with it byte for byte further down.
    const std::string picture = jpeg(600);
    ASSERT_EQ(signUp("with_picture", "12345", {{"base64string", base64(picture)}}).json()["massage"], "signInSuccessful");
    // A picture that is no JPEG is dropped; the account is made all the same.
    ASSERT_EQ(signUp("bad_picture", "12345", {{"base64string", base64("GIF89a" + std::string(500, 'g'))}}).json()["massage"],
              "signInSuccessful");
    // Text that is not base64 at all is treated like a picture of the wrong kind: the sign-up
    // still succeeds.
    ASSERT_EQ(signUp("broken_b64", "12345", {{"base64string", "not base64!"}}).json()["massage"], "signInSuccessful");

    // The picture is addressed by user name, and it is served without a token or password.
    const Reply got = post("/app/velmora/login/userImages/with_picture.jpg", {});
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.contentType, "image/jpeg");
    EXPECT_EQ(got.body, picture);
    // A dropped picture and an unknown user look the same from outside: both are a 404.
    for (const char* name : {"bad_picture", "broken_b64", "no_such_user"})
        EXPECT_EQ(post(std::string("/app/velmora/login/userImages/") + name + ".jpg", {}).status, 404) << name;
}

TEST_F(LoginActionsTest, ErrorReportIsKeptCut)
{
    const Account shop = owner("report_owner");
    // Three Persian letters of two bytes and a space make 7 bytes, so the report is 70007 bytes
    // long and goes past the 65536 that are kept.
    const std::string longReport = "خطا " + std::string(70000, 'x');
    const Reply reply = action(actionsPath, "exeption",
                               common(shop, {{"username", shop.userName}, {"password", shop.password}, {"error", longReport}}));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ok");
    // The reply is a plain ok whether or not the text was cut, so the stored row has to be read to
    // see its length.
    const auto lock = context().db.lock();
    refserver::Statement stored = context().db.prepare("SELECT report FROM error_report");
    ASSERT_TRUE(stored.step());
    // The limit counts bytes here, unlike the limit on account texts, which counts characters.
    EXPECT_EQ(stored.text(0).size(), 64u * 1024u);
    EXPECT_TRUE(stored.text(0).starts_with("خطا x"));
}

TEST_F(LoginActionsTest, UnknownActionsAndBrokenBodies)
{
    const Account shop = owner("route_owner");
    // An unknown action on a known path and a known action on an unknown path both give a 404.
    EXPECT_EQ(action(loginPath, "no_such_action", common(shop)).status, 404);
    EXPECT_EQ(action("/app/velmora/nowhere.php", "signIn", common(shop)).status, 404);
    // C3 opens a two-byte character, but 28 is no continuation byte, so the value is not UTF-8 and
    // the whole body is refused.
    EXPECT_EQ(post(loginPath, {{"action", "signIn"}, {"userName", std::string("\xC3\x28", 2)}}).status, 400);
    // This body is written by hand, since the broken escape %zz has to reach the server exactly as
    // it stands.
    httplib::Client client("127.0.0.1", port());
    EXPECT_EQ(client.Post(loginPath.c_str(), "action=signIn&userName=%zz", "application/x-www-form-urlencoded")->status, 400);
}
