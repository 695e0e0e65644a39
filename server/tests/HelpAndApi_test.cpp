/*
 * Drives a running server over HTTP through three small areas: the help and contact texts, the API
 * key of a shop, and the sample workbooks for imports. Accounts come from the shared fixture, and
 * their requests go through its ask helper, while the workbooks are fetched without an account.
 * The key checks depend on their order, since the reset in the middle changes what the later reads
 * must return.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class HelpAndApiTest : public ServerFixture {
protected:
    static inline const std::string apiPath = "/app/velmora/extra/api/actions.php";
};

} // namespace

TEST_F(HelpAndApiTest, HelpListsAndContactValuesByKey)
{
    const Account shop = owner("help_owner");
    const Json questions = ask(actionsPath, "faq", shop).json();
    ASSERT_TRUE(questions.is_array());
    ASSERT_FALSE(questions.empty());
    for (const Json& item : questions)
        for (const char* key : {"question", "answer", "tags"})
            EXPECT_TRUE(item[key].is_string()) << key;
    const Json videos = ask(actionsPath, "getEducationVideos", shop).json();
    ASSERT_FALSE(videos.empty());
    EXPECT_TRUE(videos[0]["link"].get<std::string>().find('#') != std::string::npos);

    struct Case {
        std::string key;
        int status;
        std::string start;
    };
    // Prefixes are compared rather than whole values, so the exact numbers and names may change.
    // The last case asks for a key that is no contact value and must get a 404 with an error text,
    // not account data.
    for (const Case& c : {Case{"whatsapp_number", 200, "98"}, Case{"telegram_id", 200, "fendrel"},
                          Case{"telegram_channel", 200, "fendrel"}, Case{"instagram", 200, "https://"},
                          Case{"website", 200, "https://"}, Case{"password", 404, "error"}}) {
        const Reply reply = ask(actionsPath, "getContactUs", shop, {{"key", c.key}});
        EXPECT_EQ(reply.status, c.status) << c.key;
        EXPECT_EQ(reply.body.rfind(c.start, 0), 0u) << c.key << ": " << reply.body;
    }
    // The user name exists but the password does not match it, so even the general help list is
    // refused.
    EXPECT_EQ(post(actionsPath, common(shop, {{"action", "faq"}, {"username", shop.userName}, {"password", "x"}})).status, 401);
}

TEST_F(HelpAndApiTest, OneKeyPerShopUntilReplacedAndOnlyForTheRightStaff)
{
    const Account shop = owner("api_owner");
    const Account other = owner("api_other");
    const Json first = ask(apiPath, "get_api_info", shop).json();
    EXPECT_EQ(first["result"], "ok");
    EXPECT_EQ(first["key"].get<std::string>().size(), 32u);
    EXPECT_EQ(first["request"], "10000");
    EXPECT_EQ(first["help_link"], "");
    // Reading the key must not renew it: a second request returns the same 32 characters, while
    // another shop gets a different key.
    EXPECT_EQ(ask(apiPath, "get_api_info", shop).json()["key"], first["key"]);
    EXPECT_NE(ask(apiPath, "get_api_info", other).json()["key"], first["key"]);

    const Json reset = ask(apiPath, "reset_api_key", shop).json();
    EXPECT_EQ(reset["result"], "ok");
    EXPECT_GT(reset["message"].get<std::string>().size(), 1u);
    const Json after = ask(apiPath, "get_api_info", shop).json();
    EXPECT_NE(after["key"], first["key"]);

    // Staff members of the shop read its key only with the right.
    const Account clerk = staff(shop, "api_clerk", R"({"api":0})");
    const Account developer = staff(shop, "api_developer", R"({"api":1})");
    EXPECT_EQ(ask(apiPath, "get_api_info", clerk).status, 403);
    EXPECT_EQ(ask(apiPath, "reset_api_key", clerk).status, 403);
    // The developer is compared with the key read after the reset, which shows that staff see the
    // shop's current key and not one of their own.
    EXPECT_EQ(ask(apiPath, "get_api_info", developer).json()["key"], after["key"]);

    // The setting is changed while the server runs, and the next reply must already carry it;
    // before this the link was empty.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.apiHelpLink = "https://www.fendrel.example/api"; });
    EXPECT_EQ(ask(apiPath, "get_api_info", shop).json()["help_link"], "https://www.fendrel.example/api");
}

TEST_F(HelpAndApiTest, TheSampleWorkbooksOfTheImportsAreServed)
{
    for (const char* name : {"person.xlsx", "product.xlsx"}) {
        const Reply reply = open(std::string("/app/velmora/assets/") + name);
        EXPECT_EQ(reply.status, 200) << name;
        EXPECT_EQ(reply.contentType, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") << name;
        EXPECT_EQ(reply.body.rfind("PK\x03\x04", 0), 0u) << name;   // a zip, as a workbook is
        // A zip keeps its entry names uncompressed, so the sheet's path can be searched for in the
        // raw bytes without unpacking the workbook.
        EXPECT_NE(reply.body.find("xl/worksheets/sheet1.xml"), std::string::npos) << name;
    }
    EXPECT_EQ(open("/app/velmora/assets/other.xlsx").status, 404);
}
