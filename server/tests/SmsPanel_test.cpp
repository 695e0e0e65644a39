/*
 * Follows a shop's SMS panel from template to delivery report. Templates are saved, reviewed, and
 * only then used to send texts, each of which is recorded in the shop's outbox and charged by its
 * number of parts. The tests keep to that order because a send is refused at the first stage not
 * met: no templates, no approval, no credit. Test hooks play what lies outside the panel's own
 * actions, such as the reviewer, the grant of credit, the clock and the delivery result. A second
 * fixture turns on the demo mode, where approval and delivery come at once and the texts also go
 * to a file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

// The helpers build a complete, valid request and let a test replace single fields, so a case
// differs from a good one only in what it is about.
class SmsPanelTest : public ServerFixture {
protected:
    static inline const std::string path = "/app/velmora/sms.php";
    // Balance texts of one part.
    static inline const Fields shortDebt = {{"debt_header", "سلام"}, {"debt_footer", "سیب"}};

    // A field list with `changes` in place.
    static Fields with(Fields fields, const Fields& changes)
    {
        // Replaces the values of keys the list already has and keeps their order. A key that the
        // list lacks is dropped without a word, so a field must be in the base list before a test
        // can vary it.
        for (const auto& [key, value] : changes)
            for (auto& field : fields)
                if (field.first == key)
                    field.second = value;
        return fields;
    }
    static Fields drafts(const Fields& changes = {})
    {
        // Three templates, sell, recive and debt, each with a header and a footer. The first two
        // also choose whether to attach the debt, and sell alone whether to attach the link. These
        // flags start at "0", so a test that needs one must ask for it.
        return with({{"sell_header", "با تشکر از خرید شما"},
                     {"sell_footer", "فروشگاه سیب - ...0912"},
                     {"debt_in_sell", "0"},
                     {"attach_link", "0"},
                     {"recive_header", "با تشکر از پرداخت شما"},
                     {"recive_footer", "فروشگاه سیب - ...0912"},
                     {"debt_in_recive", "0"},
                     {"debt_header", "با تشکر از شما"},
                     {"debt_footer", "فروشگاه سیب - ...0912"}},
                    changes);
    }
    Reply saveDrafts(const Account& account, const Fields& changes = {})
    {
        return ask(path, "set_sms_panel_draft", account, drafts(changes));
    }
    // Saved templates, all approved, and `credit` parts to send.
    Account ready(const std::string& userName, std::int64_t credit, const Fields& changes = {})
    {
        // The mobile is marked as verified, without which the save is refused. Approval has to
        // follow the save, as saving puts the templates back to waiting.
        const Account account = ownerWith(userName, "09121111111", true);
        saveDrafts(account, changes);
        approve(account);
        hooks().setSmsCredit(userName, credit);
        return account;
    }
    void approve(const Account& account)
    {
        // Each kind is reviewed on its own, so a test can also approve or refuse just one of them
        // through the hook.
        for (const char* kind : {"sell", "recive", "debt"})
            hooks().reviewSmsDraft(account.userName, kind, true);
    }
    Reply send(const Account& account, const Fields& changes = {})
    {
        // The defaults describe a sale to person 57 on invoice 40. For another kind a test changes
        // the key, and the remaining fields are still sent along.
        return ask(path, "send_sms", account,
                   with({{"key", "sell"}, {"person_id", "57"}, {"mobile", "09123456789"}, {"doc_id", "40"},
                         {"debt", "1,250 تومان"}, {"price", "9,800 تومان"}},
                        changes));
    }
    // The balance is given with the message list, so reading it takes a request for the list's
    // first part.
    Json credit(const Account& account) { return ask(path, "sms_list", account, {{"part", "0"}}).json()["remining_sms"]; }
    std::string demoFile() const { return dataDir() + "/server/sms-outbox.txt"; }
    static size_t characters(const std::string& text)
    {
        // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The
        // letter "س" is the bytes D8 B3 and counts once: D8 & C0 is C0, while B3 & C0 is 80.
        return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
};

class SmsDemoTest : public SmsPanelTest {
protected:
    void configure(refserver::ServerConfig& config) override { config.smsDemo = true; }
};

} // namespace

TEST_F(SmsPanelTest, TemplatesWaitForReviewAndSendsAreRefusedInOrder)
{
    const Account unverified = ownerWith("sms_unverified", "09120000001");
    EXPECT_EQ(saveDrafts(unverified).body, "phone_number_not_verified");

    const Account shop = ownerWith("sms_owner", "09120000002", true);
    Json read = ask(path, "get_sms_panel_draft", shop).json();
    // The most characters a header or footer may have; 36 and then 35 are tried further down.
    EXPECT_EQ(read["max_lenght"], 35);
    // Before the first save there is a body for each kind but no template: a bare key such as
    // `sell` is missing until drafts exist.
    for (const char* kind : {"sell", "recive", "debt"}) {
        EXPECT_FALSE(read[std::string(kind) + "_body"].get<std::string>().empty()) << kind;
        EXPECT_FALSE(read.contains(kind)) << kind;
    }
    // An unknown key is refused before the templates are looked for; otherwise this shop, which
    // has none yet, would get draft_not_init.
    EXPECT_EQ(send(shop, {{"key", "order"}}).body, "error");
    EXPECT_EQ(send(shop).body, "draft_not_init");
    // One footer that is too long refuses the whole save, so the next send finds no sell template
    // either, though the sell texts were within the limit.
    const Json tooLong = saveDrafts(shop, {{"debt_footer", std::string(36, 'x')}}).json();
    EXPECT_EQ(tooLong["result"], "error");
    EXPECT_FALSE(tooLong["message"].get<std::string>().empty());
    EXPECT_EQ(send(shop).body, "draft_not_init");

    EXPECT_EQ(saveDrafts(shop, {{"debt_footer", std::string(35, 'x')}, {"debt_in_sell", "1"}}).body,
              R"({"result":"successful","message":""})");
    read = ask(path, "get_sms_panel_draft", shop).json();
    // A new template waits with is_valid "0"; "1" is approved and "2" refused, with the reviewer's
    // words in `message`. What was saved as debt_in_sell comes back as attach_debt.
    EXPECT_EQ(read["sell"], Json({{"header", "با تشکر از خرید شما"}, {"footer", "فروشگاه سیب - ...0912"}, {"is_valid", "0"},
                                  {"message", ""}, {"attach_debt", "1"}, {"attach_link", "0"}}));
    EXPECT_EQ(read["debt"]["footer"], std::string(35, 'x'));
    EXPECT_FALSE(read["debt"].contains("attach_debt"));
    EXPECT_EQ(send(shop).body, "draft_not_valid");
    hooks().reviewSmsDraft(shop.userName, "sell", false, "عنوان فروشگاه در انتهای پیامک نیست");
    read = ask(path, "get_sms_panel_draft", shop).json();
    EXPECT_EQ(read["sell"]["is_valid"], "2");
    EXPECT_EQ(read["sell"]["message"], "عنوان فروشگاه در انتهای پیامک نیست");
    EXPECT_EQ(send(shop).body, "draft_not_valid");
    // Only sell is approved, which is enough for a send of that kind, so the refusal moves on to
    // the missing credit.
    hooks().reviewSmsDraft(shop.userName, "sell", true);
    EXPECT_EQ(send(shop).body, "no_credit");

    // A bad number is refused with a message, records nothing and costs nothing.
    hooks().setSmsCredit(shop.userName, 5);
    // In turn: ten digits, twelve digits, a wrong prefix, a letter among the digits, nothing, and
    // Persian digits. The last has the right length and prefix, but its digits are other
    // characters than 0 to 9.
    for (const char* mobile : {"0912345678", "091234567890", "08123456789", "0912345678x", "", "۰۹۱۲۳۴۵۶۷۸۹"}) {
        const Json refused = send(shop, {{"mobile", mobile}}).json();
        EXPECT_FALSE(refused["message"].get<std::string>().empty()) << mobile;
    }
    EXPECT_TRUE(hooks().smsOutbox(shop.userName).empty());
    EXPECT_EQ(credit(shop), 5);

    EXPECT_EQ(send(shop).body, R"({"message":""})");
    const auto sent = hooks().smsOutbox(shop.userName);
    ASSERT_EQ(sent.size(), 1u);
    // The charge is taken from the recorded parts and not from a fixed number, as the length also
    // depends on the text the server puts between header and footer.
    EXPECT_EQ(credit(shop), 5 - sent[0].parts);
    // Each save waits for review again.
    EXPECT_EQ(saveDrafts(shop).json()["result"], "successful");
    EXPECT_EQ(send(shop).body, "draft_not_valid");
    EXPECT_FALSE(std::filesystem::exists(demoFile()));
}

TEST_F(SmsPanelTest, OutboxKeepsTheTextAsSentAndChargesItsParts)
{
    // Sell attaches both the debt and the link, recive neither, so one text of each kind shows the
    // flags at work.
    const Account shop = ready("sms_texts", 100, {{"debt_in_sell", "1"}, {"attach_link", "1"}, {"debt_in_recive", "0"}});
    ASSERT_EQ(send(shop, {{"price", "۹٬۸۰۰ تومان"}, {"debt", "-۱٬۲۵۰ تومان"}}).body, R"({"message":""})");
    ASSERT_EQ(send(shop, {{"key", "recive"}, {"person_id", "12"}, {"doc_id", "7"}, {"price", "۵۰۰ تومان"}, {"debt", "۷۷ تومان"}}).body,
              R"({"message":""})");
    const auto entries = hooks().smsOutbox(shop.userName);
    ASSERT_EQ(entries.size(), 2u);
    // The outbox has the newest first, so the receipt, sent second, is at index 0.
    const auto& receipt = entries[0];
    const auto& sale = entries[1];
    EXPECT_EQ(sale.mobile, "09123456789");
    EXPECT_EQ(sale.personId, 57);
    EXPECT_EQ(sale.kind, "sell");
    EXPECT_EQ(sale.docId, "40");
    // rfind from position 0 can match only at the start, which makes this a starts-with check.
    EXPECT_EQ(sale.text.rfind("با تشکر از خرید شما\n", 0), 0u) << sale.text;
    EXPECT_NE(sale.text.find("۹٬۸۰۰ تومان"), std::string::npos);
    EXPECT_NE(sale.text.find("-۱٬۲۵۰ تومان"), std::string::npos);
    // An ends-with check in bytes. If the text were shorter than the ending, the unsigned position
    // would wrap and substr would throw, which fails the test too.
    EXPECT_EQ(sale.text.substr(sale.text.size() - std::string("\nفروشگاه سیب - ...0912").size()), "\nفروشگاه سیب - ...0912");
    EXPECT_EQ(receipt.kind, "recive");
    EXPECT_NE(receipt.text.find("۵۰۰ تومان"), std::string::npos);
    EXPECT_EQ(receipt.text.find("۷۷"), std::string::npos);   // its template attaches no debt
    EXPECT_EQ(receipt.text.find("http"), std::string::npos);

    // The link is the invoice's own, which opens once the invoice is synced.
    ASSERT_EQ(upload(shop, R"([{"table":"buy_sell","buy_sell_id":"40","buyer_id":"57","seller_id":"-1","amount":"9800.0",)"
                           R"("date_time":"1403/02/03 - 11:00:00","update_time_milli":"1","remove":"0"}])")
                  .status,
              200);
    // The text was sent before invoice 40 reached the server, so its link was made without the
    // row. Asking for the same invoice here gives the address to compare it with.
    const std::string link =
        action("/app/velmora/invoice.php", "add_invoice_online",
               common(shop, {{"buy_sell_id", "40"}, {"username", shop.userName}, {"password", shop.password}}))
            .body;
    EXPECT_NE(sale.text.find("\n" + link + "\n"), std::string::npos) << sale.text << " / " << link;
    EXPECT_EQ(open(link).status, 200);

    // A text of 70 characters is one part, of 71 two; the credit falls by them.
    ASSERT_EQ(saveDrafts(shop, {{"debt_header", ""}, {"debt_footer", ""}}).json()["result"], "successful");
    approve(shop);
    ASSERT_EQ(send(shop, {{"key", "debt"}, {"debt", "X"}}).body, R"({"message":""})");
    // With header and footer empty, this is the length of what the server adds by itself together
    // with the debt value "X". `room` is what the templates can add before the text reaches 70.
    const size_t bare = characters(hooks().smsOutbox(shop.userName)[0].text);
    const size_t room = 70 - bare;
    // If the fixed text grew past 70 characters, the unsigned subtraction would wrap to a huge
    // number; this stops the test before strings of that length are built.
    ASSERT_LE(room, 2 * 35u - 1);
    for (const auto& [extra, parts] : {std::pair{0u, 1}, std::pair{1u, 2}}) {
        const std::int64_t before = credit(shop).get<std::int64_t>();
        // Splits the room between the two fields, as neither may pass 35. A room of 41, for
        // example, gives a header of 20 and a footer of 21, then 22 in the second round to reach
        // 71.
        ASSERT_EQ(saveDrafts(shop, {{"debt_header", std::string(room / 2, 'h')}, {"debt_footer", std::string(room - room / 2 + extra, 'f')}})
                      .json()["result"],
                  "successful");
        approve(shop);
        ASSERT_EQ(send(shop, {{"key", "debt"}, {"debt", "X"}}).body, R"({"message":""})");
        const auto newest = hooks().smsOutbox(shop.userName)[0];
        EXPECT_EQ(characters(newest.text), 70 + extra);
        EXPECT_EQ(newest.parts, parts);
        EXPECT_EQ(credit(shop), before - parts);
    }

    // Credit for three: the fourth is refused and not recorded.
    const Account small = ready("sms_small", 3, shortDebt);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(send(small, {{"key", "debt"}}).body, R"({"message":""})");
    EXPECT_EQ(send(small, {{"key", "debt"}}).body, "no_credit");
    EXPECT_EQ(hooks().smsOutbox(small.userName).size(), 3u);
    EXPECT_EQ(credit(small), 0);
}

TEST_F(SmsPanelTest, ListInPartsNewestFirstAndDeliveryReports)
{
    // 50 credits less 45 texts of one part leave the 5 expected with each part of the list; texts
    // of two parts would run out of credit on the way.
    const Account shop = ready("sms_list", 50, shortDebt);
    const Account other = ready("sms_list_other", 5);
    for (int i = 0; i < 45; ++i)
        ASSERT_EQ(send(shop, {{"key", "debt"}, {"person_id", std::to_string(i)}}).body, R"({"message":""})");

    std::vector<std::int64_t> people;
    // 45 entries at 20 a part: parts 0 and 1 are full, part 2 has 5, and part 3, past the end, is
    // an empty list and not an error.
    for (const int part : {0, 1, 2, 3}) {
        const Json list = ask(path, "sms_list", shop, {{"part", std::to_string(part)}}).json();
        EXPECT_EQ(list["remining_sms"], 5);
        EXPECT_EQ(list["array"].size(), part < 2 ? 20u : part == 2 ? 5u : 0u) << part;
        for (const Json& entry : list["array"]) {
            people.push_back(entry["person_id"].get<std::int64_t>());
            EXPECT_EQ(entry["draft_key"], "debt");
            EXPECT_EQ(entry["mobile"], "09123456789");
            EXPECT_TRUE(entry["sendDateTime"].is_number_integer());
        }
    }
    ASSERT_EQ(people.size(), 45u);
    // Texts went to persons 0 to 44 in turn, so newest first means 44 down to 0, with nothing lost
    // or repeated where one part ends and the next begins.
    for (size_t i = 0; i < people.size(); ++i)
        EXPECT_EQ(people[i], std::int64_t(44 - i));
    EXPECT_EQ(ask(path, "sms_list", shop, {{"part", "x"}}).body, "error");
    // The largest signed 64-bit number: multiplied by 20 entries a part it would overflow, yet the
    // answer has to be an empty list like that of other parts past the end.
    EXPECT_EQ(ask(path, "sms_list", shop, {{"part", "9223372036854775807"}}).json()["array"].size(), 0u);
    EXPECT_EQ(ask(path, "sms_list", other, {{"part", "0"}}).json()["array"].size(), 0u);

    const auto newest = hooks().smsOutbox(shop.userName)[0];
    // Asks for the same message as different accounts: its own shop gets the report, and another
    // shop gets an error.
    const auto check = [&](const Account& account) {
        return ask(path, "check_sms", account, {{"messageId", std::to_string(newest.id)}});
    };
    Json report = check(shop).json();
    EXPECT_EQ(report["messageText"], newest.text);
    EXPECT_EQ(report["sendDateTime"], newest.sent);
    EXPECT_EQ(report["deliveryDateTime"], 0);
    EXPECT_EQ(report["deliveryState"], "در انتظار تحویل");
    EXPECT_EQ(report["cost"], 1);
    hooks().advanceClock(30);
    ASSERT_TRUE(hooks().setSmsDelivery(newest.id, true));
    report = check(shop).json();
    EXPECT_EQ(report["deliveryState"], "رسیده به گوشی");
    // A lower bound, which leaves room for real time passing between the send and the delivery.
    EXPECT_GE(report["deliveryDateTime"].get<std::int64_t>(), newest.sent + 30);
    // A later delivery result replaces the earlier one, even from delivered to not delivered.
    ASSERT_TRUE(hooks().setSmsDelivery(newest.id, false));
    EXPECT_EQ(check(shop).json()["deliveryState"], "نرسیده به گوشی");
    EXPECT_EQ(check(other).body, "error");
}

TEST_F(SmsPanelTest, OnlyTheOwnerAdminsAndStaffWithTheSmsRight)
{
    // Credit for ten is ample: the three callers who are let in send one text each, which makes
    // the three entries counted at the end.
    const Account shop = ready("sms_rights", 10, shortDebt);
    const struct {
        Account account;
        int status;
    } cases[] = {
        {shop, 200},
        {staff(shop, "sms_admin", R"({"admin":1})"), 200},
        {staff(shop, "sms_sender", R"({"sms":1})"), 200},
        {staff(shop, "sms_clerk", R"({"online_shop":1,"view_person":2})"), 403},
    };
    for (const auto& c : cases)
        for (const char* action : {"get_sms_panel_draft", "send_sms", "sms_list", "check_sms", "set_sms_panel_draft"}) {
            const Fields fields = drafts(shortDebt);
            // One field list serves all five actions. Only the status is compared, so a panel
            // error that is answered with 200 still counts as let in.
            Fields extra{{"part", "0"}, {"messageId", "1"}, {"key", "debt"}, {"mobile", "09123456789"}};
            extra.insert(extra.end(), fields.begin(), fields.end());
            EXPECT_EQ(ask(path, action, c.account, extra).status, c.status) << c.account.userName << ' ' << action;
            // The last action of each caller saves the templates, which sends them back to review;
            // without a new approval the next caller's send would be refused and the count at the
            // end would fall short.
            approve(shop);
        }
    // What the staff sent is the shop's.
    EXPECT_EQ(hooks().smsOutbox(shop.userName).size(), 3u);
}

TEST_F(SmsDemoTest, ApprovesAtOnceDeliversAndWritesEveryTextToItsOwnersFile)
{
    // ownerWith and not `ready`: no hook grants credit or approval here, so both have to come from
    // the demo mode.
    const Account shop = ownerWith("sms_demo", "09121111111", true);
    EXPECT_EQ(credit(shop), 100);
    ASSERT_EQ(saveDrafts(shop).json()["result"], "successful");
    EXPECT_EQ(ask(path, "get_sms_panel_draft", shop).json()["debt"]["is_valid"], "1");
    ASSERT_EQ(send(shop, {{"key", "debt"}, {"debt", "۱۲ تومان"}}).body, R"({"message":""})");
    const auto sent = hooks().smsOutbox(shop.userName)[0];
    const Json report = ask(path, "check_sms", shop, {{"messageId", std::to_string(sent.id)}}).json();
    EXPECT_EQ(report["deliveryState"], "رسیده به گوشی");
    EXPECT_EQ(report["deliveryDateTime"], sent.sent);

    // The code that confirms a mobile goes out as a text as well, so the demo file must hold it
    // beside the panel's own texts.
    const Account unverified = ownerWith("sms_demo_code", "09127777777");
    ASSERT_EQ(action(loginPath, "getMobileNumAddCode",
                     common(unverified, {{"userName", unverified.userName}, {"password", unverified.password}}))
                  .status,
              200);
    // Falls back to a word and not to an empty text, since find meets an empty text in any file
    // and the last check would then prove nothing.
    const std::string code = hooks().lastCode("09127777777").value_or("none");

    struct stat info {};
    ASSERT_EQ(::stat(demoFile().c_str(), &info), 0);
    // The mask keeps the permission bits. 0600 lets only the file's owner read and write it, which
    // matters as it holds phone numbers and codes.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream file(demoFile());
    std::stringstream text;
    text << file.rdbuf();
    // Tabs stand between the fields, and the line break after the header is written as " / ", so
    // that a text stays on one line of the file.
    EXPECT_NE(text.str().find("\t09123456789\tبا تشکر از شما / "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("۱۲ تومان"), std::string::npos);
    EXPECT_NE(text.str().find("\t09127777777\t"), std::string::npos);
    EXPECT_NE(text.str().find(code), std::string::npos);
}
