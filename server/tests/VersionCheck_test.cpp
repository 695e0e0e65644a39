/*
 * Asks the server for a newer version as callers of different versions, first with the default
 * settings and then with 330 set as the newest. The check lambda sends the request with the given
 * version, and a last request with a wrong password must get 401.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

using VersionCheckTest = ServerFixture;

} // namespace

TEST_F(VersionCheckTest, OffersOnlyAVersionAboveTheCallersOne)
{
    const Account shop = owner("version_owner");
    const auto check = [&](const std::string& version) {
        Fields fields = common(shop, {{"username", shop.userName}, {"password", shop.password}});
        // common() already adds a version field, so it is overwritten in place; appending another
        // would send the key twice.
        for (auto& [key, value] : fields)
            if (key == "version")
                value = version;
        return action(actionsPath, "check_version", fields);
    };
    Json reply = check("323").json();
    EXPECT_EQ(reply["exist"], "no");
    EXPECT_EQ(reply["last_version"], "0");

    hooks().changeSettings([](refserver::ServerSettings& settings) {
        settings.newestVersion = 330;
        settings.updateLink = "https://downloads.example/fendrel-330.exe";
    });
    struct Case {
        std::string version;
        std::string exist;
    };
    // 323 is below 330 and gets the offer; 330 and 331 do not, though the newest version and its
    // link are still reported.
    for (const Case& c : {Case{"323", "yes"}, Case{"330", "no"}, Case{"331", "no"}, Case{"", "yes"}}) {
        reply = check(c.version).json();
        EXPECT_EQ(reply["exist"], c.exist) << c.version;
        EXPECT_EQ(reply["last_version"], "330");
        EXPECT_EQ(reply["update_link"], "https://downloads.example/fendrel-330.exe");
    }
    EXPECT_EQ(action(actionsPath, "check_version", common(shop, {{"username", shop.userName}, {"password", "wrong"}})).status,
              401);
}
