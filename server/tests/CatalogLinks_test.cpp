/*
 * Uploads catalogues as sync rows, asks the server for a public link to one, and opens that link
 * as a visitor would. The link is expected to stay the same for a catalogue, while what it shows
 * follows the latest synced row. The tests also cover which catalogues and which staff get a link
 * at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class CatalogLinksTest : public ServerFixture {
protected:
    // The content refers to product 11, sku 22 and product 99. No test uploads product 99, so the
    // page is also built with an item that has no row.
    static Json catalog(const std::string& id, const std::string& title, const std::string& online,
                        const std::string& remove = "0")
    {
        return {{"table", "catalog"},  {"catalog_id", id}, {"title", title},         {"content", "product11#sku22#product99#"},
                {"is_online", online}, {"price_id", "0"}, {"update_time_milli", "1"}, {"remove", remove}};
    }
    // Returns void because ASSERT_EQ can only be used in such a function.
    void sync(const Account& account, const Json& rows) { ASSERT_EQ(upload(account, rows.dump()).status, 200); }
    Reply link(const Account& account, const std::string& id)
    {
        return action("/app/velmora/extra/catalog.php", "add_catalog_online",
                      common(account, {{"catalog_id", id}, {"username", account.userName}, {"password", account.password}}));
    }
};

} // namespace

TEST_F(CatalogLinksTest, OwnCatalogueGetsAStableLinkToItsPage)
{
    const Account shop = owner("catalog_owner");
    const Account other = owner("catalog_other");
    // Title and names carry markup, an ampersand and quotes, so the checks below can tell escaped
    // text from raw text in the page.
    sync(shop, Json::array({catalog("500", "کاتالوگ <script>alert(1)</script> & «بهار»", "1"),
                            Json{{"table", "product"}, {"product_id", "11"}, {"name", "کالا <b>یک</b>"}, {"remove", "0"}},
                            Json{{"table", "sku"}, {"sku_id", "22"}, {"name", "تنوع \"دو\""}, {"remove", "0"}}}));

    const Reply first = link(shop, "500");
    ASSERT_EQ(first.status, 200);
    // rfind with position 0 matches only at the start, so this is a prefix test: the link must
    // carry the address and port the server was reached at.
    EXPECT_EQ(first.body.rfind("http://127.0.0.1:" + std::to_string(port()) + "/app/velmora/extra/catalog/", 0), 0u);
    EXPECT_EQ(link(shop, "500").body, first.body);   // the same link each time

    const Reply page = open(first.body);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    EXPECT_NE(page.body.find("کاتالوگ &lt;script&gt;alert(1)&lt;/script&gt; &amp; «بهار»"), std::string::npos);
    EXPECT_NE(page.body.find("<li>کالا &lt;b&gt;یک&lt;/b&gt;</li>"), std::string::npos);
    EXPECT_NE(page.body.find("<li>تنوع &quot;دو&quot;</li>"), std::string::npos);

    // Switched off, the link shows nothing; switched on again, the same link works.
    sync(shop, Json::array({catalog("500", "کاتالوگ", "0")}));
    // Same catalogue id with is_online "0": the row replaces the earlier one, and the address
    // handed out before now gives 404.
    EXPECT_EQ(open(first.body).status, 404);
    sync(shop, Json::array({catalog("500", "کاتالوگ", "1")}));
    EXPECT_EQ(open(first.body).status, 200);
    EXPECT_EQ(open(first.body.substr(0, first.body.size() - 1) + "x").status, 404);

    // Another shop's catalogue, one not synced, a removed one: not found.
    sync(other, Json::array({catalog("600", "دیگری", "1")}));
    sync(shop, Json::array({catalog("700", "حذف شده", "1", "1")}));
    // "abc" covers an id that is not a number; like the others it must give a readable message and
    // not just a status.
    for (const char* id : {"600", "999", "700", "abc"}) {
        const Json reply = link(shop, id).json();
        EXPECT_EQ(reply["result"], "not_found") << id;
        EXPECT_FALSE(reply["message"].get<std::string>().empty()) << id;
    }
}

TEST_F(CatalogLinksTest, StaffNeedTheCatalogRight)
{
    const Account shop = owner("catalog_boss");
    sync(shop, Json::array({catalog("500", "کاتالوگ", "1")}));
    // A member created without rights is refused, while either the catalog right or the admin
    // right is enough.
    EXPECT_EQ(link(staff(shop, "no_catalog"), "500").status, 403);
    EXPECT_EQ(link(staff(shop, "with_catalog", R"({"catalog":1})"), "500").status, 200);
    EXPECT_EQ(link(staff(shop, "admin_staff", R"({"admin":1})"), "500").status, 200);
}
