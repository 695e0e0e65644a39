/*
 * Follows a person's transaction link from synced rows to the HTML page it opens. The helpers
 * build rows as JSON, sync() uploads them for an account, link() asks for the person's link, and
 * open() fetches the page. Rows must be synced before a link is asked for, and a later sync that
 * marks the person removed makes the same link answer 404.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class TransactionLinksTest : public ServerFixture {
protected:
    // Numbers travel as strings too. `by` names the user who inserted the row, which decides what
    // staff with view_person 1 may see.
    static Json person(const std::string& id, const std::string& name, const std::string& by = "",
                       const std::string& remove = "0")
    {
        return {{"table", "person"}, {"person_id", id}, {"name", name},       {"insert_by_user", by},
                {"update_time_milli", "1"}, {"remove", remove}};
    }
    // The person appears only as the payer; the receiver is fixed at -1.
    static Json payment(const std::string& id, const std::string& payer, const std::string& amount,
                        const std::string& remove = "0")
    {
        return {{"table", "pay_recive"}, {"pay_recive_id", id}, {"payer_id", payer},  {"receiver_id", "-1"},
                {"amount", amount},      {"date_time", "1403/01/02 - 10:00:00"},      {"update_time_milli", "1"},
                {"remove", remove}};
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    void sync(const Account& account, const Json& rows) { ASSERT_EQ(upload(account, rows.dump()).status, 200); }
    Reply link(const Account& account, const std::string& id)
    {
        return action("/app/velmora/extra/transactions/actions.php", "get_transaction_link",
                      common(account, {{"person_id", id}, {"username", account.userName}, {"password", account.password}}));
    }
};

} // namespace

TEST_F(TransactionLinksTest, OwnPersonGetsAStableLinkToThePersonsDocuments)
{
    const Account shop = owner("links_owner");
    const Account other = owner("links_other");
    // One payment that must show, one already removed, and one of person 501.
    sync(shop, Json::array({person("500", "علی <b>"), payment("71", "500", "2500.0"), payment("72", "500", "99.0", "1"),
                            payment("73", "501", "7.0")}));

    const Reply first = link(shop, "500");
    ASSERT_EQ(first.status, 200);
    // rfind with position 0 can match only at the start, so 0 means the link begins with this
    // prefix.
    EXPECT_EQ(first.body.rfind("http://127.0.0.1:" + std::to_string(port()) + "/app/velmora/extra/transactions/", 0), 0u);
    EXPECT_EQ(link(shop, "500").body, first.body);

    const Reply page = open(first.body);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    // Markup in a synced name must reach the page escaped, or the browser would treat it as HTML.
    EXPECT_NE(page.body.find("علی &lt;b&gt;"), std::string::npos);
    EXPECT_NE(page.body.find("2500.0"), std::string::npos);
    EXPECT_EQ(page.body.find("99.0"), std::string::npos);   // removed
    // The trailing < matters: a bare 7.0 would also match inside 127.0.0.1.
    EXPECT_EQ(page.body.find("7.0<"), std::string::npos);   // another person's
    EXPECT_EQ(open(first.body + "x").status, 404);

    // Another shop's person, one not synced, a removed one, not a number: "error".
    sync(other, Json::array({person("600", "دیگری")}));
    sync(shop, Json::array({person("700", "حذف شده", "", "1")}));
    for (const char* id : {"600", "999", "700", "abc"}) {
        // A refusal still has status 200, so only the body tells it from a link.
        const Reply reply = link(shop, id);
        EXPECT_EQ(reply.status, 200) << id;
        EXPECT_EQ(reply.body, "error") << id;
    }
    // Once the person is removed, the page is gone.
    sync(shop, Json::array({person("500", "علی", "", "1")}));
    EXPECT_EQ(open(first.body).status, 404);
}

TEST_F(TransactionLinksTest, StaffNeedTheViewPersonRight)
{
    const Account shop = owner("links_boss");
    sync(shop, Json::array({person("500", "علی", "own_rows"), person("501", "رضا", "links_boss")}));
    // Without the right the answer is 403. With view_person 1, own_rows gets person 500, which it
    // inserted, but not 501, inserted by links_boss; with 2, staff get 501 as well.
    EXPECT_EQ(link(staff(shop, "no_persons"), "500").status, 403);
    const Account ownRows = staff(shop, "own_rows", R"({"view_person":1})");
    EXPECT_EQ(link(ownRows, "500").status, 200);
    EXPECT_EQ(link(ownRows, "501").status, 403);
    EXPECT_EQ(link(staff(shop, "all_persons", R"({"view_person":2})"), "501").status, 200);
}
