/*
 * Checks who may call the server: which mixes of password, token and shop code an account action
 * accepts, and from where the test hooks can be reached. The first test sends one action many
 * times from a table, with one thing changed per row, so a failing label points at the check
 * concerned. The second uses the fixture's server with and without hooks, then a second server on
 * a wildcard address that can be reached both through loopback and from an outside address.
 */
#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <optional>
#include <string>

#include "support/ServerThread.h"
#include "NetAddress.h"
#include "support/ServerFixture.h"

namespace {

using AuthorizationTest = ServerFixture;

// An IPv4 address of this machine that is not loopback, when it has one.
std::optional<std::string> outsideAddress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // getifaddrs may list an interface with no address at all, so the pointer is tested before
        // the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        if (!refserver::NetAddress::isLoopback(text))
            found = text;
    }
    // The text was copied into found, so the list can be freed before returning.
    freeifaddrs(list);
    return found;
}

} // namespace

TEST_F(AuthorizationTest, CredentialsTokenAndShopCodeOfEveryAccountAction)
{
    const Account shop = owner("auth_owner");
    const Account member = staff(shop, "auth_staff");
    const Account other = owner("auth_other");
    // Opened and then ended, this token belonged to the right account, so its 401 can only come
    // from the session's end.
    const std::string ended = hooks().openSession("auth_owner");
    ASSERT_TRUE(hooks().endSession(ended));

    struct Case {
        const char* label;
        Account account;
        std::string password;
        ServerFixture::Fields extra;
        int status;
    };
    // Takes the account by value, so each row alters its own copy and shop and member stay intact
    // for the rows after it.
    const auto with = [](Account account, auto change) {
        change(account);
        return account;
    };
    const Case cases[] = {
        {"owner", shop, shop.password, {}, 200},
        {"staff", member, member.password, {}, 200},
        {"no token, no shop code", with(shop, [](Account& a) { a.token.clear(); a.shopCode.clear(); }), shop.password, {}, 200},
        {"wrong password", shop, "not-the-password", {}, 401},
        {"empty password", shop, "", {}, 401},
        {"unknown user", with(shop, [](Account& a) { a.userName = "ghost_user"; }), shop.password, {}, 401},
        {"ended session", with(shop, [&](Account& a) { a.token = ended; }), shop.password, {}, 401},
        {"another account's token", with(shop, [&](Account& a) { a.token = other.token; }), shop.password, {}, 401},
        {"another account's shop code", with(shop, [&](Account& a) { a.shopCode = other.shopCode; }), shop.password, {}, 401},
        {"staff with another shop's code", with(member, [&](Account& a) { a.shopCode = other.shopCode; }), member.password, {}, 401},
        {"another shop's shopCode field", shop, shop.password, {{"shopCode", other.shopCode}}, 401},
    };
    for (const Case& c : cases) {
        // The password comes from the row and not from the account, which lets a row pair a valid
        // token with a wrong or empty password.
        ServerFixture::Fields fields{{"username", c.account.userName}, {"password", c.password}, {"error", "e"}};
        fields.insert(fields.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(action(actionsPath, "exeption", common(c.account, fields)).status, c.status) << c.label;
    }
}

TEST_F(AuthorizationTest, HooksOnlyWithTheFlagAndFromLoopback)
{
    httplib::Client client("127.0.0.1", port());
    EXPECT_EQ(client.Post("/__test/settings", "{}", "application/json")->status, 200);

    restart(false);
    // The restarted server may have another port, so port() is asked again and a new client is
    // made.
    httplib::Client plain("127.0.0.1", port());
    EXPECT_EQ(plain.Post("/__test/settings", "{}", "application/json")->status, 404);
    EXPECT_EQ(plain.Post("/__test/seed_owner", R"({"user_name":"hook_user","password":"12345"})", "application/json")->status,
              404);

    const std::optional<std::string> address = outsideAddress();
    if (!address)
        GTEST_SKIP() << "no address outside loopback on this machine";
    // Runs beside the fixture's server with a data directory of its own. Hooks are on, so the 403
    // below is due to the caller's address and not to a missing flag.
    ServerThread wide({.dataDir = dataDir() + "/wide", .testHooks = true, .passwordIterations = ServerThread::testIterations},
                      "0.0.0.0");
    ASSERT_GT(wide.port(), 0);
    httplib::Client outside(*address, wide.port());
    const httplib::Result refused = outside.Post("/__test/settings", "{}", "application/json");
    httplib::Client inside("127.0.0.1", wide.port());
    const httplib::Result served = inside.Post("/__test/settings", "{}", "application/json");
    // A failed connection gives an empty result, so this is asserted before the status is read.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(served->status, 200);
}
