/*
 * Exercises the page on which a shop words its SMS templates for sale, receipt and balance. Each
 * test logs in first, with or without a verified mobile, may force a reply, and then opens the
 * page, which reads the templates by itself. From there the fields feed one sample text per kind,
 * save() sends fields and flags to the server, and read() fetches the templates and their review
 * state again. The checks cover the page's state, its dialogs and the fields the server received.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/login/Login.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "net/ServerActions.h"
#include "pages/account/AccountPages.h"
#include "pages/account/ActivityViewAccount.h"
#include "pages/sms/ActivitySmsPanelDraft.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/SmsSeed.h"
#include "support/TextFit.h"

using H = DialogHelpers;
using Page = ActivitySmsPanelDraft;

namespace {

const QString kFooter = QStringLiteral("فروشگاه سیب - ...0912");
const QString kNotSaved = QStringLiteral("متن مورد نظر را در فیلدهای بالا بنویسید و ذخیره کنید. سپس صبر کنید تا تایید انجام شود.");
// A failed read adds " .Code: " and the HTTP status to this text; a refused save shows it bare.
const QString kTryLater = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");

class ActivitySmsPanelDraftTest : public AccountPageFixture {
protected:
    void SetUp() override
    {
        AccountPageFixture::SetUp();
        AccountPages::install(MyNavi::knownPages());
    }

    // Left to each test because verified decides how save() ends; it must run before the page is
    // created.
    void logIn(bool verified)
    {
        owner_ = logInOwner(QStringLiteral("draft_owner"), {.mobile = QStringLiteral("09121110000"), .verified = verified});
    }

    void forceReply(const char* action, const std::string& body) { SmsSeed::force(server(), action, body); }

    // A timeout is recorded but the page is still returned. Where loading should fail or not
    // start, the tests call open() themselves.
    Page* openLoaded()
    {
        Page* page = open(new Page);
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 8000));
        TestWindow::settle();
        return page;
    }

    static MyEditText* field(Page* page, const char* name)
    {
        return page->findChild<MyEditText*>(QString::fromLatin1(name));
    }

    RefServer::Account owner_;
};

} // namespace

TEST_F(ActivitySmsPanelDraftTest, TheReplyFillsOnlyTheKindsItHolds)
{
    logIn(true);
    const std::string middles = R"("sell_body":"میانه فروش","recive_body":"میانه دریافت","debt_body":"میانه مانده")";
    struct Case {
        const char* label;
        std::string reply;
        QStringList headers;  // sale, receipt, balance
        QStringList footers;
        QStringList statuses; // plain
        int maxLength;
    };
    const QString sell = QStringLiteral("با تشکر از خرید شما");
    const QString recive = QStringLiteral("با تشکر از پرداخت شما");
    const QString debt = QStringLiteral("با تشکر از شما");
    // A kind missing from the reply keeps the default wording, while an empty object blanks both
    // its fields and shows kNotSaved. A refusal without a message gives no status at all, and
    // without max_lenght the limit is 35.
    const Case cases[] = {
        {"no saved template", "{" + middles + R"(,"max_lenght":35})", {sell, recive, debt}, {kFooter, kFooter, kFooter}, {"", "", ""}, 35},
        {"an empty sale object", "{" + middles + R"(,"max_lenght":35,"sell":{}})", {"", recive, debt}, {"", kFooter, kFooter},
         {kNotSaved, "", ""}, 35},
        {"a refused balance template, no receipt, a longer limit",
         "{" + middles + R"(,"max_lenght":50,"debt":{"header":"سلام","footer":"پایان","is_valid":"2","message":"نام فروشگاه ندارد"},"sell":{"header":"الف","footer":"ب","is_valid":"2","message":""}})",
         {QStringLiteral("الف"), recive, QStringLiteral("سلام")}, {QStringLiteral("ب"), kFooter, QStringLiteral("پایان")},
         {"", "", QStringLiteral("تایید نشده. نام فروشگاه ندارد")}, 50},
        {"no middles and no limit", R"({"recive":{"header":"h","footer":"f","is_valid":"1","message":""}})",
         {sell, QStringLiteral("h"), debt}, {kFooter, QStringLiteral("f"), kFooter}, {"", QStringLiteral("تایید شده"), ""}, 35},
    };
    for (const Case& c : cases) {
        forceReply("get_sms_panel_draft", c.reply);
        Page* page = openLoaded();
        // These arrays, like the lists in Case, are indexed by Page::Kind, so their order must
        // match the values of Sell, Recive and Debt.
        const char* names[][2] = {{"edtSellHeader", "edtSellFooter"}, {"edtReciveHeader", "edtReciveFooter"}, {"edtDebtHeader", "edtDebtFooter"}};
        const QString middle[] = {QStringLiteral("میانه فروش"), QStringLiteral("میانه دریافت"), QStringLiteral("میانه مانده")};
        // A sample is beginning, middle and end joined by line breaks. Without the middle both
        // breaks stay: the last case's receipt gives "h", an empty line, then "f".
        const bool withMiddles = c.reply.find("sell_body") != std::string::npos;
        for (const Page::Kind kind : {Page::Sell, Page::Recive, Page::Debt}) {
            EXPECT_EQ(field(page, names[kind][0])->text(), c.headers[kind]) << c.label << " " << kind;
            EXPECT_EQ(field(page, names[kind][1])->text(), c.footers[kind]) << c.label << " " << kind;
            EXPECT_EQ(H::plain(page->status(kind)), c.statuses[kind]) << c.label << " " << kind;
            EXPECT_EQ(page->sample(kind), c.headers[kind] + u'\n' + (withMiddles ? middle[kind] : QString()) + u'\n' + c.footers[kind])
                << c.label << " " << kind;
        }
        EXPECT_EQ(page->maxLength(), c.maxLength) << c.label;
        // Each beginning holds the limit's characters and no more.
        MyEditText* header = field(page, "edtDebtHeader");
        // Cleared first, so the default text takes up none of the limit. Then 40 characters are
        // typed for a limit of 35, or 55 for 50.
        header->clearText();
        H::type(header, QString(c.maxLength + 5, u'x'));
        EXPECT_EQ(header->text().size(), c.maxLength) << c.label;
        closeDialogs();
        window().navi()->pop();
        TestWindow::settle();
    }

    // The review states as the page words them.
    EXPECT_EQ(Page::getStringResult(true, "", "1"), ::Test::green(::Test::bold(QStringLiteral("تایید شده"))));
    // The checks around this line cover code 1 as approved, 0 as waiting, 2 as refused with its
    // message, 2 without one as an empty string, and the unknown 7 as just the message in bold.
    // The leading :: on Test is needed because inside a test body plain Test means the gtest base
    // class.
    EXPECT_EQ(H::plain(Page::getStringResult(true, "", "0")), QStringLiteral("در انتظار بررسی..."));
    EXPECT_EQ(Page::getStringResult(true, "x", "2"), ::Test::red(::Test::bold(QStringLiteral("تایید نشده. x"))));
    EXPECT_EQ(Page::getStringResult(true, "", "2"), QString());
    EXPECT_EQ(Page::getStringResult(true, "y", "7"), ::Test::bold(QStringLiteral("y")));

    // A reply that is no object fills nothing.
    forceReply("get_sms_panel_draft", "[]");
    // An empty array arrives with status 200, so the dialog shows code 200 although nothing can be
    // filled. loaded() stays false, hence open() and a wait for the dialog.
    Page* page = open(new Page);
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("خطا"), kTryLater + QStringLiteral(" .Code: 200")}));
    EXPECT_FALSE(page->loaded());
}

TEST_F(ActivitySmsPanelDraftTest, AnOddFirstReplyEndsOnTryAgainAndALaterOneKeepsTheFields)
{
    logIn(true);
    // A failed first read leaves nothing to edit, so an error view replaces the loading text. Each
    // pass retries from there and then pops the page, so that the next pass begins with a first
    // read again.
    for (const SmsSeed::OddReply& odd : SmsSeed::oddReplies()) {
        SmsSeed::force(server(), "get_sms_panel_draft", odd.body, odd.status);
        Page* page = open(new Page);
        ASSERT_TRUE(waitForDialogs(1)) << odd.label;
        EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("خطا"), kTryLater + QStringLiteral(" .Code: ") + QString::number(odd.status)}))
            << odd.label;
        closeDialogs();
        TestWindow::settle();
        EXPECT_FALSE(page->loaded()) << odd.label;
        EXPECT_FALSE(H::hasText(QStringLiteral("درحال دریافت اطلاعات"), page)) << odd.label;
        EXPECT_TRUE(H::hasText(QStringLiteral("خطا در دریافت اطلاعات"), page)) << odd.label;
        // The button reads again, and the server now answers as it should.
        ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page)) << odd.label;
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 8000)) << odd.label;
        TestWindow::settle();
        EXPECT_TRUE(field(page, "edtSellHeader")->isVisible()) << odd.label;
        window().navi()->pop();
        TestWindow::settle();
    }

    // Once shown, a read that fails leaves the page and what was typed.
    Page* page = openLoaded();
    // Typing adds to the default text, so the field now holds the default plus "!". That mark
    // shows below that the failed read did not refill the field.
    H::type(field(page, "edtDebtHeader"), QStringLiteral("!"));
    SmsSeed::force(server(), "get_sms_panel_draft", "", 500);
    page->read();
    ASSERT_TRUE(waitForDialogs(1));
    closeDialogs();
    TestWindow::settle();
    EXPECT_FALSE(H::hasText(QStringLiteral("خطا در دریافت اطلاعات"), page));
    EXPECT_TRUE(field(page, "edtDebtHeader")->isVisible());
    EXPECT_EQ(field(page, "edtDebtHeader")->text(), QStringLiteral("با تشکر از شما!"));
}

TEST_F(ActivitySmsPanelDraftTest, TypingRebuildsOnlyItsSampleAndSaveSendsTheFieldsAndFlags)
{
    logIn(true);
    Page* page = openLoaded();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("sms_drafts"));
    const QString sell = page->sample(Page::Sell);
    const QString recive = page->sample(Page::Recive);
    H::type(field(page, "edtDebtHeader"), QStringLiteral("!"));
    EXPECT_TRUE(page->sample(Page::Debt).startsWith(QStringLiteral("با تشکر از شما!\n")));
    EXPECT_EQ(page->sample(Page::Sell), sell);
    EXPECT_EQ(page->sample(Page::Recive), recive);

    // The sale's link flag only: no sample changes.
    const QList<MyCheckBox*> boxes = page->findChildren<MyCheckBox*>();
    // The boxes are looked up by type, so the caption tells them apart. Toggling the link box
    // makes attach_link "1", while the other two flags are sent as "0".
    ASSERT_EQ(boxes.size(), 3);
    for (MyCheckBox* box : boxes)
        if (box->caption()->text() == u"ضمیمه کردن لینک فاکتور")
            box->toggle();
    EXPECT_EQ(page->sample(Page::Sell), sell);

    page->save();
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("پیشنویس شما با موفقیت ذخیره شد.\nپس از بررسی و تأیید مدیر سامانه، فعال خواهد شد.")}));
    closeDialogs();
    EXPECT_EQ(lastField("set_sms_panel_draft", "debt_header"), QStringLiteral("با تشکر از شما!"));
    // A field nobody touched is sent too, with its default text.
    EXPECT_EQ(lastField("set_sms_panel_draft", "sell_footer"), kFooter);
    EXPECT_EQ(lastField("set_sms_panel_draft", "debt_in_sell"), QStringLiteral("0"));
    EXPECT_EQ(lastField("set_sms_panel_draft", "attach_link"), QStringLiteral("1"));
    EXPECT_EQ(lastField("set_sms_panel_draft", "debt_in_recive"), QStringLiteral("0"));

    // Read again: saved and waiting for review, the flag as saved.
    page->read();
    // loaded() has been true since the first read and can't tell when this one is done, so the
    // wait watches the status change.
    ASSERT_TRUE(QTest::qWaitFor([page] { return H::plain(page->status(Page::Debt)) == u"در انتظار بررسی..."; }, 8000));

    struct Case {
        const char* label;
        std::string reply;
        QString text;
    };
    // The refusal is told by the body. In the last case the quotes are part of the body, which
    // makes it a JSON string and not an object, so there is no message to show.
    const Case replies[] = {
        {"a refusal with a message", R"({"result":"error","message":"متن طولانی است"})", QStringLiteral("متن طولانی است")},
        {"a refusal without one", R"({"result":"error","message":""})", kTryLater},
        {"the error text", R"("error")", kTryLater},
    };
    for (const Case& c : replies) {
        forceReply("set_sms_panel_draft", c.reply);
        page->save();
        ASSERT_TRUE(waitForDialogs(1)) << c.label;
        EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), c.text})) << c.label;
        closeDialogs();
    }
    EXPECT_EQ(field(page, "edtDebtHeader")->text(), QStringLiteral("با تشکر از شما!"));
}

// Each sample's bold heading ("متن نهایی پیامک دریافت:") is whole, its first letter
// included, beside the fields and under them.
TEST_F(ActivitySmsPanelDraftTest, TheSampleHeadingsAreWholeAtBothSizes)
{
    logIn(true);
    openLoaded();
    QWidget* shown = window().window();
    // The same page is resized in place, wide first and then narrow, so both arrangements come
    // from one load. settle() has to run between resize and check, or the old layout could be
    // measured.
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
        shown->resize(size);
        TestWindow::settle();
        const QStringList cuts = TextFit::cut(shown);
        EXPECT_TRUE(cuts.isEmpty()) << size.width() << ": " << cuts.join(u'\n').toStdString();
    }
}

TEST_F(ActivitySmsPanelDraftTest, AnUnverifiedMobileLeadsToTheAccountPage)
{
    logIn(false);
    Page* page = openLoaded();
    // An unverified mobile does not hinder loading; save() is where it stops, with a dialog that
    // has a button to the account page.
    page->save();
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts().value(1), QStringLiteral("شماره موبایل شما در حساب کاربری تایید نشده است. لطفا وارد حساب کاربری شوید و شماره موبایل خود را تایید کنید."));
    ASSERT_TRUE(H::press(QStringLiteral("برو به اطلاعات حساب کاربری")));
    TestWindow::settle();
    EXPECT_NE(top<ActivityViewAccount>(), nullptr);
}

TEST_F(ActivitySmsPanelDraftTest, WithoutTheRightOnlyTheNoPermissionView)
{
    logIn(true);
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    // The rights are taken away before the page is created, and it then starts no read:
    // openLoaded() would wait in vain for loaded().
    Page* page = open(new Page);
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), page));
    // Lets some time pass first, so the check after it also catches a request sent late.
    EXPECT_EQ(dialogsAfterAWhile(), 0);
    EXPECT_FALSE(sawRequest("get_sms_panel_draft"));
}

// Escape from the field the user types in, once the templates are read: the page asks
// first, then leaves.
TEST_F(ActivitySmsPanelDraftTest, EscapeFromAFieldAsksThenLeaves)
{
    logIn(true);
    Page* page = openLoaded();
    MyEditText* header = field(page, "edtSellHeader");
    ASSERT_NE(header->multiLine(), nullptr);
    // The click goes to the viewport, the child widget that receives a text edit's mouse events.
    // Focus lands on the editor itself, which the next line makes sure of before the key is sent.
    QTest::mouseClick(header->multiLine()->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), header->multiLine());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("آیا برای خروج مطمئن هستید؟")));
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    // Compares the pointer without using it, since the page may already be deleted.
    EXPECT_FALSE(window().navi()->pages().contains(page));
}
