/*
 * Follows verification codes and the mobile login built on them, using the fixture's hooks to read
 * the last code sent and to move the server's clock. One group of checks proves an owner's stored
 * number, within limits on tries and requests per hour. The other trades a code for app passwords,
 * which must be used at sign-in to get a token before they open anything else. Steps within a test
 * build on each other: a code's age, its tries and the hourly counts carry over from one request
 * to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "VerificationCodes.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class MobileActionsTest : public ServerFixture {
protected:
    // Sends the account's credentials with the request. An empty account sends them blank, which
    // is how requests from a device that is not signed in are made.
    Reply call(const std::string& name, const Account& account, const Fields& extra = {})
    {
        Fields fields{{"token", account.token}, {"shop_code", account.shopCode}, {"userName", account.userName},
                      {"password", account.password}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return action(loginPath, name, common(account, fields));
    }
    Json askCode(const Account& account) { return call("getMobileNumAddCode", account).json(); }
    // The number is fixed, so tests that verify a code have to give their owner this same number.
    Json checkCode(const Account& account, const std::string& code)
    {
        return call("checkCode", account, {{"mobile", "09120000001"}, {"code", code}}).json();
    }
    // Gives an empty string if no code was sent to the number.
    std::string lastCode(const std::string& mobile) { return hooks().lastCode(mobile).value_or(""); }
    // Picks a code that differs from the right one even if that happens to be 000000.
    static std::string wrong(const std::string& code) { return code == "000000" ? "111111" : "000000"; }
    Json mobileLogin(const std::string& mobile, const std::string& code, const Account& device = {})
    {
        return call("sendCodeToServerForCheck", device, {{"mobile", mobile}, {"code", code}}).json();
    }
};

} // namespace

TEST_F(MobileActionsTest, VerificationCodeTable)
{
    const Account shop = ownerWith("verify_owner", "09120000001");
    Json asked = askCode(shop);
    EXPECT_EQ(asked["mobile"], "09120000001");
    EXPECT_EQ(asked["mobile_valid"], 0);
    EXPECT_EQ(asked["remaining"], refserver::VerificationCodes::lifetime);
    EXPECT_FALSE(asked["message"].get<std::string>().empty());
    const std::string code = lastCode("09120000001");
    ASSERT_EQ(code.size(), 6u);

    // Asked again too soon: the same code's remaining time, no new code.
    hooks().advanceClock(30);
    asked = askCode(shop);
    // The server's clock runs on between the two requests: a second may pass.
    EXPECT_LE(asked["remaining"].get<int>(), refserver::VerificationCodes::lifetime - 30);
    // 30 seconds were added by hand, and two more are allowed for real time passing between the
    // requests.
    EXPECT_GE(asked["remaining"].get<int>(), refserver::VerificationCodes::lifetime - 32);
    EXPECT_EQ(lastCode("09120000001"), code);

    Json checked = checkCode(shop, wrong(code));
    EXPECT_EQ(checked["result"], "error");
    EXPECT_EQ(checked["message"], "کد تایید اشتباه است.");
    // A wrong try must not mark the number as verified. The code is still running, so this request
    // sends no new one.
    EXPECT_EQ(askCode(shop)["mobile_valid"], 0);

    // Expired.
    hooks().advanceClock(refserver::VerificationCodes::lifetime);
    // The right code is refused once its lifetime is over.
    EXPECT_EQ(checkCode(shop, code)["result"], "error");

    // Five wrong tries end a code: the sixth fails, the right code included.
    askCode(shop);
    // The first code has lapsed, so the request above sent a fresh one with its tries unused.
    const std::string second = lastCode("09120000001");
    for (int i = 0; i < refserver::VerificationCodes::maxTries; ++i)
        EXPECT_EQ(checkCode(shop, wrong(second))["message"], "کد تایید اشتباه است.") << i;
    // The right code now fails with a message other than the one for a wrong code, which shows
    // that the code has ended and was not merely mistyped.
    checked = checkCode(shop, second);
    EXPECT_EQ(checked["result"], "error");
    EXPECT_NE(checked["message"], "کد تایید اشتباه است.");

    // Right.
    askCode(shop);
    // A code ended by wrong tries does not block the number: the next request brings a new one,
    // which works.
    const std::string third = lastCode("09120000001");
    EXPECT_EQ(checkCode(shop, third)["result"], "successful");
    asked = askCode(shop);
    EXPECT_EQ(asked["mobile_valid"], 1);
    EXPECT_EQ(asked["remaining"], 0);
    EXPECT_EQ(lastCode("09120000001"), third);   // none sent for a verified number
    EXPECT_EQ(checkCode(shop, third)["result"], "error");   // already verified

    // No stored number, or not a mobile number: no code.
    const char* stored[] = {"", "0912000000", "0912000000x", "08120000001"};
    // The stored numbers are empty, one digit short, ending in a letter, and starting with 08
    // instead of 09. For these the message is null and no time remains.
    for (int i = 0; i < 4; ++i) {
        const Account none = ownerWith("no_number_" + std::to_string(i), stored[i]);
        asked = askCode(none);
        EXPECT_EQ(asked["remaining"], 0) << stored[i];
        EXPECT_TRUE(asked["message"].is_null()) << stored[i];
        EXPECT_EQ(checkCode(none, "123456")["result"], "error") << stored[i];
    }
    // Confirms on the sending side that no code went out, beyond what the replies say.
    EXPECT_FALSE(hooks().lastCode("0912000000"));
}

TEST_F(MobileActionsTest, CodesAreCappedPerNumberAndPerAddressEachHour)
{
    const Account shop = ownerWith("capped_owner", "09120000001");
    // Letting a code lapse makes the next request send a new one, which counts towards the cap.
    // These rounds have to fit within one hour, or the request after the loop would not be
    // refused.
    for (int i = 0; i < refserver::VerificationCodes::perNumberPerHour; ++i) {
        EXPECT_EQ(askCode(shop)["remaining"], refserver::VerificationCodes::lifetime) << i;
        hooks().advanceClock(refserver::VerificationCodes::lifetime);   // each code lapses unused
    }
    Json asked = askCode(shop);
    EXPECT_EQ(asked["remaining"], 0);
    EXPECT_EQ(asked["message"], "تعداد درخواست کد تایید بیش از حد مجاز است. لطفا ساعتی بعد دوباره تلاش کنید.");
    // After a further hour the earlier requests no longer count, and a code is sent again.
    hooks().advanceClock(3600);
    EXPECT_EQ(askCode(shop)["remaining"], refserver::VerificationCodes::lifetime);

    // One address asking for many numbers.
    hooks().advanceClock(3600);
    // The hour added above clears the address's earlier requests. The 15 numbers are all
    // different, so the cap per number cannot be what stops them; the rest are refused because
    // they share one address.
    int given = 0;
    for (int i = 0; i < 15; ++i)
        if (call("sendVerifyCodeToMobile", {}, {{"mobile", "091300000" + std::to_string(10 + i)}}).json()["remaining"] > 0)
            ++given;
    EXPECT_EQ(given, refserver::VerificationCodes::perAddressPerHour);
    EXPECT_EQ(call("sendVerifyCodeToMobile", {}, {{"mobile", "12345"}}).body, "error");
    EXPECT_EQ(call("getMobileNumAddCode", staff(shop, "capped_staff")).body, "error");   // owners only
}

TEST_F(MobileActionsTest, MobileLoginGivesAppPasswordsOfVerifiedOwners)
{
    // The last argument marks the stored number as verified. Three owners share the number, but
    // one of them has not verified it.
    const Account first = ownerWith("mobile_first", "09125550000", true);
    const Account second = ownerWith("mobile_second", "09125550000", true);
    ownerWith("mobile_unverified", "09125550000", false);
    const Account onDevice = ownerWith("device_owner", "09120000009", true);

    // The same answer for a number of accounts and for one of none.
    const Json used = call("sendVerifyCodeToMobile", onDevice, {{"mobile", "09125550000"}}).json();
    const Json unused = call("sendVerifyCodeToMobile", onDevice, {{"mobile", "09127770000"}}).json();
    EXPECT_EQ(used, unused);

    // One wrong try leaves the code usable, as the next request shows.
    EXPECT_EQ(mobileLogin("09125550000", wrong(lastCode("09125550000")), onDevice)["result"], "error");
    Json listed = mobileLogin("09125550000", lastCode("09125550000"), onDevice);
    ASSERT_EQ(listed["result"], "successful");
    // The unverified owner is left out, so typing someone's number into an account does not make
    // that account reachable by mobile login.
    ASSERT_EQ(listed["accounts"].size(), 2u);
    EXPECT_EQ(listed["accounts"][0]["user_name"], "mobile_first");
    EXPECT_EQ(listed["accounts"][1]["user_name"], "mobile_second");
    const std::string appPassword = listed["accounts"][0]["pass"];
    // The list hands out a separate password, so the owner's real one is not revealed.
    EXPECT_NE(appPassword, first.password);
    EXPECT_EQ(mobileLogin("09125550000", lastCode("09125550000"))["result"], "error");   // a code serves once
    // Even with the right code, a number without accounts gives an empty list. Until then the
    // replies did not tell the two numbers apart.
    EXPECT_TRUE(mobileLogin("09127770000", lastCode("09127770000"))["accounts"].empty());

    // Unbound, an app password opens nothing but the sign-in it is for.
    Account device{.userName = "mobile_first", .password = appPassword, .shopCode = first.shopCode};
    // The device has no token yet, so the app password alone is refused here.
    EXPECT_EQ(call("readMyAccount", device).status, 401);
    const Json signedIn = action(loginPath, "signIn", common({}, {{"userName", "mobile_first"}, {"password", appPassword}})).json();
    ASSERT_EQ(signedIn["massage"], "logInSuccessful");
    // The sign-in ties the app password to this session; from here on the two are sent together.
    device.token = signedIn["token"];
    // Signed in with an app password, the account data shows an empty password field.
    EXPECT_EQ(call("readMyAccount", device).json()["password"], "");
    // It syncs.
    const Json stored = upload(device, R"([{"table":"person","person_id":"1001","name":"علی","remove":"0","update_time_milli":"5"}])").json();
    EXPECT_EQ(stored[0]["result"], 1);
    EXPECT_EQ(download(device, "2022-01-01 00:00:00", 0).json()["person"][0]["name"], "علی");
    EXPECT_EQ(call("checkAccountStatus", first).json()["result"], "ok");   // the real password still works

    // Ending its session revokes it.
    EXPECT_EQ(call("removeSession", device, {{"tokenForRemove", device.token}}).body, "ok");
    // Removing the session ends the app password as well, not just its token.
    EXPECT_EQ(call("readMyAccount", device).status, 401);
    // The token is cleared to show that the password does not return to its unbound state and
    // cannot be used for a new sign-in either.
    device.token.clear();
    EXPECT_EQ(call("readMyAccount", device).status, 401);
    EXPECT_EQ(action(loginPath, "signIn", common({}, {{"userName", "mobile_first"}, {"password", appPassword}}))
                  .json()["massage"],
              "logInError");
}

TEST_F(MobileActionsTest, AnUnusedAppPasswordLapses)
{
    ownerWith("lapsing_owner", "09125550001", true);
    call("sendVerifyCodeToMobile", {}, {{"mobile", "09125550001"}});
    const std::string appPassword = mobileLogin("09125550001", lastCode("09125550001"))["accounts"][0]["pass"];
    // One second past the window. The password was handed out but not used to sign in, so it must
    // have lapsed by now.
    hooks().advanceClock(refserver::Accounts::appPasswordWindow + 1);
    EXPECT_EQ(action(loginPath, "signIn", common({}, {{"userName", "lapsing_owner"}, {"password", appPassword}}))
                  .json()["massage"],
              "logInError");
}
