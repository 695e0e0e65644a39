/*
 * Sends the online shop's requests as an owner, a staff member or another shop and checks the
 * replies against exact text. A table of steps runs in order against one server, so a later read
 * shows whether the refused saves before it left the stored value alone. Comments and sales have
 * no request that creates them here, so test hooks put them in and the endpoint only lists them or
 * changes their status. The last test leaves the endpoint and opens the public page that the saved
 * settings make available.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class OnlineShopTest : public ServerFixture {
protected:
    static inline const std::string path = "/app/velmora/online_shop/action.php";

    // The 24 fields of "update_settings" in the app's order, with `changes` in place.
    static Fields settings(const Fields& changes = {})
    {
        // These defaults form a save that the server accepts, so a test changes one field and
        // knows which value caused a refusal. The name holds angle brackets on purpose: the
        // settings must give them back unchanged, while the front page must escape them.
        Fields fields{{"name", "فروشگاه <نمونه>"}, {"shop_id", "myShop"},  {"address", "تهران"},
                      {"phone", "02188888888"},     {"mobile", "09120000000"}, {"info", "ارسال رایگان"},
                      {"site", "mysite.ir"},        {"instagram", "myid"},   {"telegram", "myid"},
                      {"whatsapp", "98912345678"},  {"apk_link", "https://store.example/app/app_name"},
                      {"location", "35.796288, 51.402170"}, {"have_tax", "1"}, {"merchant_id", "zp-1"},
                      {"currency", "2"},            {"e_nemad", ""},         {"min_price", ""},
                      {"price_id", "1"},            {"no_payment_online", "0"}, {"shegeft_angiz", "product12#sku4#"},
                      {"shipping_type", "4"},       {"shipping_static_price", "5.0"}, {"shipping_weight_price", "0.0"},
                      {"send_verify_sms", "1"}};
        // Replaces values where they stand, which keeps the order of the fields. A key that is not
        // among the defaults matches nothing and is dropped silently, so a misspelt key would send
        // the plain defaults.
        for (const auto& [key, value] : changes)
            for (auto& field : fields)
                if (field.first == key)
                    field.second = value;
        return fields;
    }

    struct Step {
        std::string action;
        Fields fields;
        std::string reply;
    };
    // Runs the steps in order, each relying on what the earlier ones stored. Refusals such as
    // "error" or "not_found" also come with status 200, so the body alone tells success from
    // failure. The checks are EXPECT, so one wrong reply does not stop the later steps.
    void run(const Account& account, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            const Reply reply = ask(path, step.action, account, step.fields);
            EXPECT_EQ(reply.status, 200) << step.action;
            EXPECT_EQ(reply.body, step.reply) << step.action << (step.fields.empty() ? "" : " " + step.fields.back().second);
        }
    }
};

} // namespace

TEST_F(OnlineShopTest, SettingsAreNotFoundUntilSavedThenKeptAsSent)
{
    const Account shop = owner("shop_settings");
    const Account other = owner("shop_other");
    run(shop, {{"get_settings", {}, "not_found"}, {"update_settings", settings(), "ok"}});

    // The whole object is compared, so a field that is missing, added or turned from a string into
    // a number fails the test.
    Json expected = Json::object();
    for (const auto& [key, value] : settings())
        expected[key] = value;
    expected["site"] = "https://mysite.ir";   // a bare host is kept as a link
    EXPECT_EQ(ask(path, "get_settings", shop).json(), expected);

    // "MYSHOP" collides with the first shop's "myShop", so identifiers are compared without regard
    // to case. The rows expecting "error" also carry the default "myShop", which is taken; getting
    // "error" and not "shop_id_exist" shows that bad values are reported ahead of a taken
    // identifier.
    run(other, {
                   {"get_settings", {}, "not_found"},
                   {"update_settings", settings({{"shop_id", "MYSHOP"}}), "shop_id_exist"},
                   {"update_settings", settings({{"shop_id", "theirShop"}}), "ok"},
                   // Refused: links that are not http(s), out-of-range choices, amounts that are not plain.
                   {"update_settings", settings({{"site", "javascript:alert(1)"}}), "error"},
                   {"update_settings", settings({{"apk_link", "data:text/html,x"}}), "error"},
                   {"update_settings", settings({{"e_nemad", "https://trust ed.ir"}}), "error"},
                   {"update_settings", settings({{"have_tax", "2"}}), "error"},
                   {"update_settings", settings({{"currency", "0"}}), "error"},
                   {"update_settings", settings({{"shipping_type", "5"}}), "error"},
                   {"update_settings", settings({{"min_price", "-5"}}), "error"},
                   {"update_settings", settings({{"shipping_static_price", "۵"}}), "error"},
                   {"update_settings", settings({{"name", std::string(201, 'n')}}), "error"},
               });
    // The refused saves came after the "theirShop" one, so finding its identifier and link here
    // proves that none of them was stored, even in part.
    EXPECT_EQ(ask(path, "get_settings", other).json()["shop_id"], "theirShop");
    EXPECT_EQ(ask(path, "get_settings", other).json()["site"], "https://mysite.ir");
    // The shop keeps its own identifier on the next save.
    run(shop, {{"update_settings", settings({{"site", "HTTP://mysite.ir/x"}}), "ok"}});
    EXPECT_EQ(ask(path, "get_settings", shop).json()["site"], "HTTP://mysite.ir/x");
}

TEST_F(OnlineShopTest, OffCodesAndSlidesAreReplacedWholeAndRefusedWhenBad)
{
    const Account shop = owner("shop_codes");
    // Written compactly with code before percent, because the reply is compared as text and must
    // give back these exact characters. The 100 is the highest percent accepted here; 100.5 is
    // refused below.
    const std::string twoCodes = R"([{"code":"off10","percent":"10"},{"code":"all","percent":"100"}])";
    const std::string oneSlide = R"([{"img":"https://cdn.example/a.jpg","link":"https://shop.example/p/1"}])";
    // An empty list is a valid set of codes and then reads back as "[]", which differs from
    // "not_found" for a shop that never saved any; an empty slider is refused. Percents must be
    // strings of plain digits, so the number 10 and Persian digits both fail, and so does a list
    // of six codes. The 100000 nested brackets must get an ordinary "error" without exhausting the
    // parser's stack. The "js" delimiter is needed where the text itself contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    run(shop, {
                  {"get_off_code", {}, "not_found"},
                  {"update_off_code", {{"off_code", "[]"}}, "ok"},
                  {"get_off_code", {}, "[]"},
                  {"update_off_code", {{"off_code", twoCodes}}, "ok"},
                  {"get_off_code", {}, twoCodes},
                  {"update_off_code", {{"off_code", R"([{"code":"x","percent":"100.5"}])"}}, "error"},
                  {"update_off_code", {{"off_code", R"([{"code":"x","percent":"-1"}])"}}, "error"},
                  {"update_off_code", {{"off_code", R"([{"code":"x","percent":"۱۰"}])"}}, "error"},
                  {"update_off_code", {{"off_code", R"([{"code":"","percent":"10"}])"}}, "error"},
                  {"update_off_code", {{"off_code", R"([{"code":"x","percent":10}])"}}, "error"},
                  {"update_off_code",
                   {{"off_code", R"([{"code":"a","percent":"1"},{"code":"b","percent":"1"},{"code":"c","percent":"1"},)"
                                 R"({"code":"d","percent":"1"},{"code":"e","percent":"1"},{"code":"f","percent":"1"}])"}},
                   "error"},
                  {"update_off_code", {{"off_code", "not json"}}, "error"},
                  {"update_off_code", {{"off_code", std::string(100000, '[') + std::string(100000, ']')}}, "error"},
                  {"get_off_code", {}, twoCodes},

                  {"get_slider", {}, "not_found"},
                  {"update_slider", {{"slider", "[]"}}, "error"},
                  {"update_slider", {{"slider", R"js([{"img":"javascript:alert(1)","link":"https://shop.example"}])js"}}, "error"},
                  {"update_slider", {{"slider", R"([{"img":"https://cdn.example/a.jpg","link":"vbscript:x"}])"}}, "error"},
                  {"update_slider", {{"slider", R"([{"img":"https://cdn.example/)" + std::string(2000, 'a') + R"(","link":""}])"}}, "error"},
                  {"update_slider", {{"slider", oneSlide}}, "ok"},
                  {"get_slider", {}, oneSlide},
              });
}

TEST_F(OnlineShopTest, CommentsAndSalesOfTheShopAloneNewestFirst)
{
    const Account shop = owner("shop_comments");
    const Account other = owner("shop_stranger");
    // The returned ids are kept because the status requests below address a comment by its id.
    // Insertion order matters too: the second comment must come out at index 0 and the first at
    // index 1.
    const std::int64_t first = hooks().addComment(shop.userName, {.productId = 7, .name = "مریم", .title = "عالی", .comment = "<b>خوب</b>"});
    const std::int64_t second = hooks().addComment(shop.userName, {.productId = 8, .name = "علی", .title = "بد", .comment = "دیر رسید"});
    // A comment of another shop, which would make the list three long if the listing were not
    // limited to the shop that asks.
    hooks().addComment(other.userName, {.productId = 9, .name = "x", .title = "x", .comment = "x"});

    const Json comments = ask(path, "get_all_comments", shop).json();
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0]["id"], std::to_string(second));
    EXPECT_EQ(comments[1]["comment"], "<b>خوب</b>");
    EXPECT_EQ(comments[1]["product_id"], "7");
    // A new comment starts with status "0", and numbers are sent as strings throughout the row.
    EXPECT_EQ(comments[1]["status"], "0");
    for (const char* key : {"name", "title", "add_date"})
        EXPECT_TRUE(comments[1][key].is_string()) << key;

    // Returns only the reply's text, since a refused change is told by "error" in the body.
    const auto status = [&](const Account& account, std::int64_t id, const std::string& value) {
        return ask(path, "update_comment_status", account, {{"comment_id", std::to_string(id)}, {"status", value}}).body;
    };
    EXPECT_EQ(status(shop, first, "1"), "ok");
    EXPECT_EQ(status(shop, first, "1"), "ok");   // again: still ok
    EXPECT_EQ(status(shop, second, "4"), "error");
    // The id exists but belongs to the first shop, so another owner's valid login is not enough to
    // change it.
    EXPECT_EQ(status(other, second, "2"), "error");
    EXPECT_EQ(ask(path, "get_all_comments", shop).json()[1]["status"], "1");
    // Status 3 takes the comment out of the list, which drops from two to one. Its id then counts
    // as unknown, so the later change to 2 is refused.
    EXPECT_EQ(status(shop, second, "3"), "ok");
    EXPECT_EQ(ask(path, "get_all_comments", shop).json().size(), 1u);
    EXPECT_EQ(status(shop, second, "2"), "error");

    // With no sales the reply is an empty array, unlike the "not_found" of settings never saved.
    EXPECT_EQ(ask(path, "pay_list", shop).body, "[]");
    hooks().addSale(shop.userName, {.buySellId = 31, .amount = "1500.0", .payCode = "A1B2", .info = "سفارش<br>فوری"});
    // Leaves out the pay code and info, which must arrive as JSON null and not as empty strings.
    // Being added last, this sale is expected at index 0.
    hooks().addSale(shop.userName, {.buySellId = 0, .amount = "21500"});
    const Json sales = ask(path, "pay_list", shop).json();
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0]["amount"], "21500");
    EXPECT_TRUE(sales[0]["pay_code"].is_null());
    EXPECT_TRUE(sales[0]["info"].is_null());
    EXPECT_EQ(sales[1]["buy_sell_id"], "31");
    EXPECT_EQ(sales[1]["pay_code"], "A1B2");
    EXPECT_EQ(sales[1]["info"], "سفارش<br>فوری");
    EXPECT_EQ(ask(path, "pay_list", other).body, "[]");
}

TEST_F(OnlineShopTest, OnlyTheOwnerAdminsAndStaffWithTheOnlineShopRight)
{
    const Account shop = owner("shop_rights");
    // The clerk has rights, but none for the online shop, so the 403 shows that being staff with
    // some other right does not open this endpoint.
    const struct {
        Account account;
        int status;
    } cases[] = {
        {shop, 200},
        {staff(shop, "shop_admin", R"({"admin":1})"), 200},
        {staff(shop, "shop_seller", R"({"online_shop":1})"), 200},
        {staff(shop, "shop_clerk", R"({"sms":1,"view_sell":2})"), 403},
    };
    // The settings fields go with each of the nine actions, even where they do not fit. That is
    // enough because bad fields are still answered with 200, so the status depends on the
    // account's right alone.
    for (const auto& c : cases)
        for (const char* action : {"get_settings", "update_settings", "get_off_code", "update_off_code", "get_slider",
                                   "update_slider", "get_all_comments", "update_comment_status", "pay_list"})
            EXPECT_EQ(ask(path, action, c.account, settings()).status, c.status) << c.account.userName << ' ' << action;
    // A wrong password gives 401, distinct from the 403 of a known user who lacks the right.
    EXPECT_EQ(post(path, common(shop, {{"action", "get_settings"}, {"username", shop.userName}, {"password", "wrong"}})).status, 401);
}

TEST_F(OnlineShopTest, TheFrontPageShowsTheShopAtItsIdAndSaysWhenNoShopHoldsIt)
{
    const Account shop = owner("shop_front");
    // Product 12 and sku 4 are the ones named in the default "product12#sku4#" setting, and the
    // page must show both names. They have to be uploaded before the page is opened.
    const Json rows = Json::array({{{"table", "product"}, {"product_id", "12"}, {"name", "کالا <یک>"}, {"remove", "0"}},
                                   {{"table", "sku"}, {"sku_id", "4"}, {"name", "تنوع قرمز"}, {"remove", "0"}}});
    ASSERT_EQ(upload(shop, rows.dump()).status, 200);
    EXPECT_EQ(open("/myShop").status, 404);   // not saved yet
    run(shop, {{"update_settings", settings(), "ok"}});

    // Saved as "myShop" and opened in capitals: the address ignores case, as the check for a taken
    // identifier does.
    const Reply page = open("/MYSHOP");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    for (const char* shown : {"<h1>فروشگاه &lt;نمونه&gt;</h1>", "<p>ارسال رایگان</p>", "<li>تلفن: 02188888888</li>",
                              "<li>آدرس: تهران</li>", "<li>وبسایت: https://mysite.ir</li>", "<li>کالا &lt;یک&gt;</li>",
                              "<li>تنوع قرمز</li>"})
        EXPECT_NE(page.body.find(shown), std::string::npos) << shown;

    // An identifier nobody holds gives 404 together with a message for the visitor, so both are
    // checked.
    const Reply none = open("/theirShop");
    EXPECT_EQ(none.status, 404);
    EXPECT_NE(none.body.find("فروشگاهی با این شناسه وجود ندارد."), std::string::npos);
}
