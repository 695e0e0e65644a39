/*
 * Drives the three SMS sends (sale, receipt, balance) against the test server and checks both
 * ends: the send_sms fields with the outbox entry they produce, and the dialog the user gets. The
 * fixture logs an owner in and writes two persons; a test that wants a message to go out approves
 * the templates itself. reply() finishes a send by waiting for its dialog, reading it and closing
 * it, so the next case starts with none open. Forced replies cover the other answers, and the last
 * test expects neither request nor dialog from a member without rights.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/prefs/MyPreferences.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/Waiting.h"
#include "net/ServerActions.h"
#include "pages/sms/ActivitySmsPanelDraft.h"
#include "pages/sms/SmsPages.h"
#include "pages/sms/SmsPanel.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/SmsSeed.h"

using H = DialogHelpers;

namespace {

const QString kSuccess = QStringLiteral("پیامک با موفقیت ارسال شد.");
const QString kRefused = QStringLiteral("خطا در ارسال پیامک");
const QString kTryLater = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");

// A shop whose three templates are approved, with credit, and persons 57 and 12 in its book.
class SmsPanelTest : public AccountPageFixture {
protected:
    void SetUp() override
    {
        AccountPageFixture::SetUp();
        owner_ = logInOwner(QStringLiteral("sms_owner"), {.mobile = QStringLiteral("09121110000"), .verified = true});
        SmsPages::install(MyNavi::knownPages());
        // The spaces in this number are deliberate: the sends to 57 must carry it as 09123456789.
        DB::insert("person", {{"person_id", 57}, {"name", "مشتری"}, {"phone", "0912 345 6789"}}, true);
        DB::insert("person", {{"person_id", 12}, {"name", "پرداخت کننده"}, {"phone", "09350001212"}}, true);
    }

    std::string user() const { return owner_.userName.toStdString(); }

    // SetUp does not call this, so a test without the call meets a panel with no template. The
    // ASSERT inside ends this helper, not the test that called it.
    void approveTemplates() { ASSERT_TRUE(SmsSeed::approveTemplates(server(), owner_.userName, 100)); }

    // The dialog a send ends with, title first; empty when none came.
    QStringList reply()
    {
        // With no dialog the empty list fails the caller's comparison, so the test reports a
        // mismatch and goes on to its next case.
        if (!waitForDialogs(1))
            return {};
        const QStringList texts = dialogTexts();
        closeDialogs();
        return texts;
    }

    void forceReply(int status, const std::string& body) { SmsSeed::force(server(), "send_sms", body, status); }

    RefServer::Account owner_;
};

} // namespace

TEST_F(SmsPanelTest, EachKindSendsItsPersonNumberDocumentAndAmounts)
{
    approveTemplates();
    // The stored amount of 1 is wrong on purpose. The line below gives 3 × 1500 = 4500, so a send
    // that trusted the stored figure would fail the "4,500" case.
    const qint64 sale = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", 57}, {"amount", 1}}, true);
    InvoiceSeed::line(sale, {{"invoice_row_id", 1}, {"name", "کالا"}, {"output", 3}, {"price", "1500"}});
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", 12}, {"receiver_id", -1}, {"amount", "2500"}}, true);

    struct Case {
        const char* label;
        bool persianDigits;
        std::function<void()> send;
        QString key;
        qint64 person;
        // nullopt for the balance, which belongs to no document: doc_id must then be absent from
        // the request, whereas price is expected as an empty string.
        std::optional<qint64> doc;
        QString mobile;
        QString price;  // with the currency word
    };
    const Case cases[] = {
        {"a sale to 57, its amount recomputed", false, [sale] { SmsPanel::sendSellSms(nullptr, sale); }, "sell", 57, sale,
         "09123456789", "4,500 تومان"},
        {"a receipt from 12", false, [receipt] { SmsPanel::sendReciveSms(nullptr, receipt); }, "recive", 12, receipt,
         "09350001212", "2,500 تومان"},
        {"a balance, in Persian digits", true, [] { SmsPanel::sendDebtSms(nullptr, 57); }, "debt", 57, std::nullopt,
         "09123456789", ""},
    };
    for (const Case& c : cases) {
        // Set for each case because the preference outlasts the send. The last case leaves it at
        // "1", and the Persian digits checked after the loop depend on that.
        MyPreferences::setString(QStringLiteral("showFaNum"), c.persianDigits ? QStringLiteral("1") : QStringLiteral("0"));
        const size_t before = server().hooks().smsOutbox(user()).size();
        c.send();
        EXPECT_EQ(reply(), (QStringList{QStringLiteral("توجه"), kSuccess})) << c.label;
        EXPECT_EQ(lastField("send_sms", "key"), c.key) << c.label;
        EXPECT_EQ(lastField("send_sms", "person_id"), QString::number(c.person)) << c.label;
        EXPECT_EQ(lastField("send_sms", "mobile"), c.mobile) << c.label;
        EXPECT_EQ(lastField("send_sms", "doc_id"), c.doc ? std::optional(QString::number(*c.doc)) : std::nullopt) << c.label;
        // Computed while the case's digit preference is in force, so the same expression serves
        // Latin and Persian digits.
        const QString debt = Formater::formater(Person::getDebitOnly(c.person)) + QStringLiteral(" تومان");
        EXPECT_EQ(lastField("send_sms", "debt"), debt) << c.label;
        EXPECT_EQ(lastField("send_sms", "price"), c.price) << c.label;

        const std::vector<refserver::SmsOutbox::Entry> outbox = server().hooks().smsOutbox(user());
        ASSERT_EQ(outbox.size(), before + 1) << c.label;
        // The newest entry stands first, so front() is this case's message. The size check above
        // proves that exactly one was added and that front() has something to return.
        const refserver::SmsOutbox::Entry& sent = outbox.front();
        EXPECT_EQ(QString::fromStdString(sent.mobile), c.mobile) << c.label;
        EXPECT_EQ(QString::fromStdString(sent.kind), c.key) << c.label;
        EXPECT_EQ(sent.personId, c.person) << c.label;
        const QString text = QString::fromStdString(sent.text);
        EXPECT_TRUE(c.price.isEmpty() || text.contains(c.price)) << c.label << " " << sent.text;
        // A receipt's text need not name the debt; the sale's and the balance's must.
        EXPECT_TRUE(c.key == u"recive" || text.contains(debt)) << c.label << " " << sent.text;
    }
    // Reading the sale after the send gives 3 × 1500 in place of the inserted 1.
    EXPECT_DOUBLE_EQ(Buy_Sell::getInstance(sale).AMOUNT, 4500);
    // The loop compares the debt with a value from the application's own formatter; this literal
    // pins it independently. The last request was the balance of 57, whose debt is the 4500 of the
    // sale.
    EXPECT_EQ(lastField("send_sms", "debt"), QStringLiteral("۴٬۵۰۰ تومان"));
}

TEST_F(SmsPanelTest, EveryReplyHasItsDialog)
{
    struct Case {
        const char* label;
        int status;
        std::string body;
        QStringList dialog;
    };
    const QString noTemplate = QStringLiteral("قالب پیامک ثبت نشده است. لطفا برای ثبت قالب پیامک اقدام کنید.");
    // Any JSON object counts as sent, with its message shown when there is one and the success
    // text otherwise. Plain text is a refusal, even "ok", and a status other than 200 puts its
    // code into the dialog.
    const Case cases[] = {
        {"the panel's error", 200, "error", {kRefused, kTryLater}},
        {"a template not approved", 200, "draft_not_valid",
         {kRefused, QStringLiteral("قالب پیامک تایید نشده است. لطفا قالب پیامک را بررسی نمایید.")}},
        {"no credit", 200, "no_credit",
         {kRefused, QStringLiteral("اعتبار پیامک شما به اتمام رسیده است. لطفا برای شارژ آن اقدام نمایید.")}},
        {"an object without a message", 200, "{}", {QStringLiteral("توجه"), kSuccess}},
        {"an empty message", 200, R"({"message":""})", {QStringLiteral("توجه"), kSuccess}},
        {"the server's message", 200, R"({"message":"شماره نامعتبر"})", {QStringLiteral("توجه"), QStringLiteral("شماره نامعتبر")}},
        {"an unknown text", 200, "ok", {kRefused, kTryLater}},
        {"another status", 500, "", {QStringLiteral("خطا"), kTryLater + QStringLiteral(" .Code: 500")}},
    };
    for (const Case& c : cases) {
        // Each forced reply serves one request, so it is set again per case, and the send after
        // the loop reaches the real panel without a reset.
        forceReply(c.status, c.body);
        SmsPanel::sendDebtSms(nullptr, 57);
        EXPECT_EQ(reply(), c.dialog) << c.label;
        EXPECT_EQ(Waiting::shared().overlay(), nullptr) << c.label;
    }
    // Forced replies are given in place of the panel's own work, so none of these sends may have
    // left a message.
    EXPECT_TRUE(server().hooks().smsOutbox(user()).empty());

    // The real panel without any template: the way to the templates page.
    SmsPanel::sendSellSms(nullptr, DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", 57}}, true));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{kRefused, noTemplate}));
    EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("ثبت قالب پیامک")});
    ASSERT_TRUE(H::press(QStringLiteral("ثبت قالب پیامک")));
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_NE(top<ActivitySmsPanelDraft>(), nullptr);
}

TEST_F(SmsPanelTest, WithoutTheRightNothingIsAskedNorShown)
{
    // With templates and credit in place, the missing rights are the one thing left that can stop
    // the sends.
    approveTemplates();
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    SmsPanel::sendDebtSms(nullptr, 57);
    SmsPanel::sendReciveSms(nullptr, DB::insert("pay_recive", {{"payer_id", 12}, {"receiver_id", -1}, {"amount", "1"}}, true));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    // The absence of a dialog can be judged only after some time has passed, hence the wait before
    // counting.
    EXPECT_EQ(dialogsAfterAWhile(), 0);
    EXPECT_FALSE(sawRequest("send_sms"));
    EXPECT_TRUE(server().hooks().smsOutbox(user()).empty());
}
