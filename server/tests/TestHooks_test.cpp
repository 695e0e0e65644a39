/*
 * Exercises the server's test hooks in two ways: replies forced through the fixture's hooks()
 * object, and JSON posted to the endpoints under /__test/ by a separate HTTP client. Ordinary
 * requests go out through action(), and the tests compare the status, body, delay or recorded
 * fields that come back. A forced reply stays in force until its count is used up or clearForced()
 * is called, so the steps of the first test depend on their order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TestHooks.h"
#include "support/ServerFixture.h"

using refserver::ForcedReply;

namespace {

using TestHooksTest = ServerFixture;

} // namespace

TEST_F(TestHooksTest, ForcedRepliesStatusBodyDelayDropAndTimes)
{
    const Account shop = owner("forced_owner");
    const Fields fields = common(shop, {{"userName", shop.userName}, {"password", shop.password}});
    hooks().force({.path = loginPath, .action = "checkAccountStatus", .status = 503, .body = "busy", .times = 1});
    Reply reply = action(loginPath, "checkAccountStatus", fields);
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.body, "busy");
    EXPECT_EQ(action(loginPath, "checkAccountStatus", fields).json()["result"], "ok");   // used up

    // Without a count the drop repeats until clearForced(). A dropped request yields no HTTP
    // result, which the fixture hands back as status 0.
    hooks().force({.path = loginPath, .action = "checkAccountStatus", .drop = true});
    EXPECT_EQ(action(loginPath, "checkAccountStatus", fields).status, 0);
    EXPECT_EQ(action(loginPath, "checkAccountStatus", fields).status, 0);   // until cleared
    EXPECT_EQ(action(loginPath, "signIn", fields).status, 200);              // other actions answer
    hooks().clearForced();

    // No action is named here, so the forced reply also answers signIn on this path.
    hooks().force({.path = loginPath, .status = 200, .body = "late", .delayMs = 300, .times = 1});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(action(loginPath, "signIn", fields).body, "late");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
}

TEST_F(TestHooksTest, LastRequestPerActionOverHttp)
{
    const Account shop = owner("recorded_owner");
    action(loginPath, "signIn", common(shop, {{"userName", "recorded_owner"}, {"password", "رمز عبور"}}));
    httplib::Client client("127.0.0.1", port());
    const httplib::Result result = client.Post("/__test/last_request", R"({"action":"signIn"})", "application/json");
    ASSERT_TRUE(result);
    const refserver::Json json = refserver::Json::parse(result->body);
    EXPECT_EQ(json["path"], loginPath);
    // common() appends the extra fields after its own, so the password is the last one recorded;
    // it must come back decoded, not percent-encoded.
    EXPECT_EQ(json["fields"].back(), refserver::Json::array({"password", "رمز عبور"}));
    EXPECT_EQ(json["fields"].front(), refserver::Json::array({"action", "signIn"}));

    // This test sent no readSessions request, so the recorded path is null.
    const httplib::Result none = client.Post("/__test/last_request", R"({"action":"readSessions"})", "application/json");
    EXPECT_TRUE(refserver::Json::parse(none->body)["path"].is_null());
    EXPECT_EQ(client.Post("/__test/seed_owner", R"({"user_name":"abc"})", "application/json")->status, 400);
    EXPECT_EQ(client.Post("/__test/no_such_hook", "{}", "application/json")->status, 404);
    EXPECT_EQ(client.Post("/__test/settings", "[1]", "application/json")->status, 400);
}
