/*
 * Covers the web page of an invoice from upload to removal: rows are synced as the app would send
 * them, a link is requested for an invoice id, and the link is opened without logging in. The
 * first test follows one shop's invoice and the ids that must give no link; the second checks
 * which staff rights open which invoice. Link requests read the synced rows, so sync has to come
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class InvoiceLinksTest : public ServerFixture {
protected:
    // The id -1 stands for the shop itself. With the default buyer 5 the row is a sale, and with
    // buyer -1 it counts as a purchase.
    static Json invoice(const std::string& id, const std::string& amount, const std::string& by = "",
                        const std::string& buyer = "5", const std::string& remove = "0")
    {
        return {{"table", "buy_sell"},  {"buy_sell_id", id},       {"buyer_id", buyer},
                {"seller_id", "-1"},    {"amount", amount},        {"date_time", "1403/02/03 - 11:00:00"},
                {"insert_by_user", by}, {"update_time_milli", "1"}, {"remove", remove}};
    }
    // A production id other than 0 ties the line to another line as its component; such lines stay
    // off the page.
    static Json line(const std::string& id, const std::string& invoiceId, const std::string& name, const std::string& output,
                     const std::string& remove = "0", const std::string& production = "0")
    {
        return {{"table", "in_out"}, {"in_out_id", id},   {"buy_sell_id", invoiceId},       {"name", name},
                {"input", "0"},      {"output", output},  {"fee", "1200.0"},                {"production_inout_id", production},
                {"update_time_milli", "1"},               {"remove", remove}};
    }
    // Returns void because ASSERT_EQ needs that. A failed upload ends this helper but not the test
    // that called it.
    void sync(const Account& account, const Json& rows) { ASSERT_EQ(upload(account, rows.dump()).status, 200); }
    Reply link(const Account& account, const std::string& id)
    {
        return action("/app/velmora/invoice.php", "add_invoice_online",
                      common(account, {{"buy_sell_id", id}, {"username", account.userName}, {"password", account.password}}));
    }
};

} // namespace

TEST_F(InvoiceLinksTest, OwnInvoiceGetsAStableLinkToItsDateAmountAndLines)
{
    const Account shop = owner("invoice_owner");
    const Account other = owner("invoice_other");
    sync(shop, Json::array({invoice("40", "9876.0"), line("81", "40", "چای <ممتاز>", "3.0"), line("82", "40", "removed_line", "1.0", "1"),
                            line("83", "41", "other_invoice_line", "1.0"), line("84", "40", "component_line", "1.0", "0", "81")}));

    const Reply first = link(shop, "40");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.rfind("http://127.0.0.1:" + std::to_string(port()) + "/app/velmora/invoice/", 0), 0u);
    // Asking twice must give the same address, so a link that was already passed on stays valid.
    EXPECT_EQ(link(shop, "40").body, first.body);

    const Reply page = open(first.body);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("dir=\"rtl\""), std::string::npos);
    EXPECT_NE(page.body.find("1403/02/03 - 11:00:00"), std::string::npos);
    EXPECT_NE(page.body.find("9876.0"), std::string::npos);
    // The angle brackets of the product name must arrive escaped, or they would become markup in
    // the page. Quantity and fee appear as they were synced, with their decimals.
    EXPECT_NE(page.body.find("چای &lt;ممتاز&gt; — 3.0 × 1200.0"), std::string::npos);
    for (const char* hidden : {"removed_line", "other_invoice_line", "component_line"})
        EXPECT_EQ(page.body.find(hidden), std::string::npos) << hidden;
    // One extra character at the end must not lead to the page.
    EXPECT_EQ(open(first.body + "x").status, 404);

    // Another shop's invoice, one not synced, a removed one, not a number: "error".
    sync(other, Json::array({invoice("60", "1.0")}));
    sync(shop, Json::array({invoice("70", "1.0", "", "5", "1")}));
    // Invoice 60 exists, but in the other shop, and it gets the same answer as an id that exists
    // nowhere. The status stays 200 for these, so a caller has to look at the body to see the
    // failure.
    for (const char* id : {"60", "999", "70", "abc", ""}) {
        const Reply reply = link(shop, id);
        EXPECT_EQ(reply.status, 200) << id;
        EXPECT_EQ(reply.body, "error") << id;
    }
    // Once the invoice is removed, the page is gone.
    sync(shop, Json::array({invoice("40", "9876.0", "", "5", "1")}));
    EXPECT_EQ(open(first.body).status, 404);
}

TEST_F(InvoiceLinksTest, StaffNeedTheViewRightOfTheInvoicesSide)
{
    const Account shop = owner("invoice_boss");
    // Sales 40 and 41, purchase 42 (the shop is its buyer).
    sync(shop, Json::array({invoice("40", "1.0", "own_sales"), invoice("41", "2.0", "invoice_boss"),
                            invoice("42", "3.0", "own_sales", "-1")}));
    // Level 1 of view_sell covers sales the member entered, level 2 also those of others. So
    // own_sales may link sale 40 but not 41, which the owner entered, and not 42, which it entered
    // itself but which is a purchase.
    const struct {
        const char* user;
        const char* rights;
        int sale40, sale41, purchase42;
    } cases[] = {
        {"no_rights", "{}", 403, 403, 403},
        {"own_sales", R"({"view_sell":1})", 200, 403, 403},
        {"all_sales", R"({"view_sell":2})", 200, 200, 403},
        {"all_buys", R"({"view_buy":2})", 403, 403, 200},
        {"staff_admin", R"({"admin":1})", 200, 200, 200},
    };
    for (const auto& c : cases) {
        // The user name must equal the insert_by_user value of the rows above, since that is how
        // an invoice is recognised as the member's own.
        const Account member = staff(shop, c.user, c.rights);
        EXPECT_EQ(link(member, "40").status, c.sale40) << c.user;
        EXPECT_EQ(link(member, "41").status, c.sale41) << c.user;
        EXPECT_EQ(link(member, "42").status, c.purchase42) << c.user;
    }
}
