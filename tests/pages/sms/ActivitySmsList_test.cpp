/*
 * Drives the SMS list page in a test window against a reference server and checks both sides: what
 * the page shows and what the server was asked or has stored. The fixture installs the pages, logs
 * a shop owner in and seeds three persons. A test sets credit, templates or a forced reply before
 * it opens the page, because opening already asks for the first part. Replies come asynchronously,
 * so the tests wait on a condition for up to 8 seconds before they look.
 */
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "app/AppPages.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/NotchedBottomBar.h"
#include "kit/list/ListRow.h"
#include "net/ServerActions.h"
#include "pages/sms/ActivitySmsList.h"
#include "pages/sms/SmsPanel.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SmsSeed.h"

using H = DialogHelpers;

namespace {

const QString kMore = QStringLiteral("بیشتر");

// The shop's owner logged in with the reference server's panel, and three persons with mobiles.
class ActivitySmsListTest : public PageFixture {
protected:
    // A fatal assertion here keeps the test body from running, so no test meets a missing
    // database. The ids are fixed because the tests name them: 57 is in the forced reply and the
    // sale, 12 pays the receipt, and all three are picked for the group send.
    void SetUp() override
    {
        PageFixture::SetUp();
        AppPages::install();
        owner_ = server_.owner(QStringLiteral("panel_owner"), QStringLiteral("فروشگاه آزمایشی"), QStringLiteral("09120001111"));
        RefServer::logIn(owner_);
        ASSERT_TRUE(DBHelper::createFoldersAndDB());
        DB::insert("person", {{"person_id", 57}, {"name", "مشتری"}, {"phone", "09123456789"}}, false);
        DB::insert("person", {{"person_id", 12}, {"name", "همسایه"}, {"phone", "09350001212"}}, false);
        DB::insert("person", {{"person_id", 13}, {"name", "همکار"}, {"phone", "09350001313"}}, false);
    }

    std::string user() const { return owner_.userName.toStdString(); }

    // The load check is an EXPECT, so the page is returned even after a timeout and the caller's
    // checks then run on a page that has not loaded.
    ActivitySmsList* openLoaded()
    {
        auto* page = open(qobject_cast<ActivitySmsList*>(MyNavi::knownPages().smsList()));
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 8000));
        TestWindow::settle();
        return page;
    }

    void forceList(const std::string& body, int status = 200) { SmsSeed::force(server_, "sms_list", body, status); }

    // Reads the last recorded request rather than the page's own counter, so the two can be
    // compared. Without a request or a "part" field the result is a null string, which fails the
    // comparison with "0" or "1".
    QString askedPart()
    {
        const std::optional<refserver::RecordedRequest> request = server_.hooks().lastRequest("sms_list");
        if (request)
            for (const auto& [name, value] : request->fields)
                if (name == "part")
                    return QString::fromStdString(value);
        return {};
    }

    // Waits for an exact number, so dialogs from an earlier step must be closed first: with one
    // left open, waitDialogs(1) would succeed at once on the old one.
    static bool waitDialogs(int count)
    {
        const bool shown = QTest::qWaitFor([count] { return H::openDialogCount() == count; }, 8000);
        TestWindow::settle();
        return shown;
    }

    RefServer server_;
    RefServer::Account owner_;
};

} // namespace

TEST_F(ActivitySmsListTest, AnEmptyFirstPartShowsTheCreditOverTheEmptyView)
{
    server_.hooks().setSmsCredit(user(), 7);
    ActivitySmsList* page = openLoaded();
    EXPECT_EQ(askedPart(), QStringLiteral("0"));
    EXPECT_EQ(H::plain(page->credit()), QStringLiteral("اعتبار باقیمانده: 7 پیامک "));
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    EXPECT_TRUE(H::buttons(page).filter(kMore).isEmpty());
    Screenshots::save(window().window(), QStringLiteral("sms_list_empty"));
}

// part() is the number of the next part to ask for: 1 after the first load, still 1 after the 500,
// 2 after an empty but valid part, still 2 after a reply that is no object. A failed part is
// therefore asked for again by the same click.
TEST_F(ActivitySmsListTest, PartsFollowOneAnotherAndAFailedPartIsAskedAgain)
{
    // The reply has a person_id but no name: the name in the row's text comes from the local
    // person table, while the number is the reply's "0912", not the stored 09123456789.
    forceList(R"({"remining_sms":"12","array":[{"messageId":5,"mobile":"0912","person_id":57,"sendDateTime":1700000000,"draft_key":"other"}]})");
    ActivitySmsList* page = openLoaded();
    EXPECT_EQ(H::plain(page->credit()), QStringLiteral("اعتبار باقیمانده: 12 پیامک "));
    ASSERT_EQ(page->rows().size(), 1);
    // sendDateTime is in seconds and sendTime in milliseconds: 1700000000 * 1000.
    EXPECT_EQ(page->rows().first().sendTime, 1700000000000);
    // A kind that is none of the three: empty brackets.
    EXPECT_TRUE(H::hasText(QStringLiteral("5 - مشتری | 0912 () "), page));

    // An ASSERT inside a lambda leaves just the lambda, so after a missing button the test goes on
    // and fails at its next wait.
    const auto more = [page] {
        auto* button = page->findChild<QAbstractButton*>(QStringLiteral("smsMore"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    forceList("", 500);
    more();
    ASSERT_TRUE(waitDialogs(1));
    EXPECT_EQ(askedPart(), QStringLiteral("1"));
    EXPECT_EQ(page->part(), 1);
    closeDialogs();

    // A credit that is no number shows as 0, and an empty array adds no row but still counts as a
    // received part. The wait watches part() because this success opens no dialog.
    forceList(R"({"remining_sms":"abc","array":[]})");
    more();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->part() == 2; }, 8000));
    EXPECT_EQ(askedPart(), QStringLiteral("1"));
    EXPECT_EQ(H::plain(page->credit()), QStringLiteral("اعتبار باقیمانده: 0 پیامک "));
    EXPECT_EQ(page->rows().size(), 1);

    // Valid JSON, yet an array instead of an object: it is handled like a failed request.
    forceList("[1]");
    more();
    ASSERT_TRUE(waitDialogs(1));
    EXPECT_EQ(askedPart(), QStringLiteral("2"));
    EXPECT_EQ(page->part(), 2);
    closeDialogs();

    // "error" closes the page without a word.
    const int pages = pageCount();
    forceList("error");
    more();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageCount() == pages - 1; }, 8000));
    EXPECT_EQ(H::openDialogCount(), 0);
}

TEST_F(ActivitySmsListTest, AnOddFirstPartEndsOnTryAgainWhichAsksForItAgain)
{
    // Each pass uses open() and not openLoaded(), since loaded() stays false until the retry. The
    // retry gets a normal reply with no further call to the hooks, because a forced reply answers
    // one request.
    for (const SmsSeed::OddReply& odd : SmsSeed::oddReplies()) {
        forceList(odd.body, odd.status);
        auto* page = open(qobject_cast<ActivitySmsList*>(MyNavi::knownPages().smsList()));
        ASSERT_TRUE(waitDialogs(1)) << odd.label;
        EXPECT_EQ(dialogTexts().value(1), QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: ") + QString::number(odd.status))
            << odd.label;
        closeDialogs();
        TestWindow::settle();
        EXPECT_FALSE(page->loaded()) << odd.label;
        EXPECT_TRUE(H::hasText(QStringLiteral("خطا در دریافت اطلاعات"), page)) << odd.label;
        ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page)) << odd.label;
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 8000)) << odd.label;
        EXPECT_EQ(askedPart(), QStringLiteral("0")) << odd.label;
        EXPECT_EQ(page->part(), 1) << odd.label;
        window().navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivitySmsListTest, ARowShowsItsDeliveryReport)
{
    // The text is sent through the panel instead of being forced, so the row and its report can be
    // compared with the server's own outbox entry.
    ASSERT_TRUE(SmsSeed::approveTemplates(server_, owner_.userName, 100));
    SmsPanel::sendDebtSms(nullptr, 57);
    ASSERT_TRUE(waitDialogs(1));
    closeDialogs();
    const std::vector<refserver::SmsOutbox::Entry> outbox = server_.hooks().smsOutbox(user());
    ASSERT_EQ(outbox.size(), 1u);
    ASSERT_TRUE(server_.hooks().setSmsDelivery(outbox.front().id, true));

    ActivitySmsList* page = openLoaded();
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_TRUE(H::hasText(QString::number(outbox.front().id) + QStringLiteral(" - مشتری | 09123456789 (مانده حساب) "), page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("sms_list"));
    auto* row = page->list()->rowWidget(0)->findChild<ListRow*>();
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 6));
    ASSERT_TRUE(waitDialogs(1));
    const QString report = dialogTexts().join(u'\n');
    EXPECT_EQ(dialogTexts().value(0), QStringLiteral("اطلاعات تکمیلی"));
    EXPECT_TRUE(report.contains(QStringLiteral("متن پیام: \n") + QString::fromStdString(outbox.front().text))) << report.toStdString();
    EXPECT_TRUE(report.contains(QString(50, u'-'))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("وضعیت: رسیده به گوشی"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("هزینه: 1 پیامک "))) << report.toStdString();
}

TEST_F(ActivitySmsListTest, TheGroupBalanceSendsOneTextPerChosenPerson)
{
    // The credit is 2 while three persons are chosen below, so two sends pass and one is refused.
    ASSERT_TRUE(SmsSeed::approveTemplates(server_, owner_.userName, 2));
    ActivitySmsList* page = openLoaded();
    ASSERT_TRUE(H::press(QStringLiteral("ارسال گروهی پیامک مانده حساب"), page));
    ASSERT_TRUE(waitDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("انتخاب اشخاص"), QStringLiteral("لطفا از منوی بعدی اشخاص مورد نظر را انتخاب کنید.")}));
    ASSERT_TRUE(H::press(QStringLiteral("باشه")));
    TestWindow::settle();
    choose({57, 12, 13});
    ASSERT_TRUE(waitDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("ارسال پیامک گروهی مانده حساب"),
                                          QStringLiteral("آیا برای ارسال پیامک گروهی مانده حساب برای 3 شخص مطمئن هستید؟")}));
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    // Each send answers with its own dialog; the credit covers two.
    ASSERT_TRUE(waitDialogs(3));
    // The three answers may come in any order, so they are collected and sorted before the
    // comparison. The loop ends because takeMessage() also closes the dialog it reads.
    QStringList shown;
    while (H::openDialogCount() > 0)
        shown << H::takeMessage();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("توجه\nپیامک با موفقیت ارسال شد."), QStringLiteral("توجه\nپیامک با موفقیت ارسال شد."),
                                  QStringLiteral("خطا در ارسال پیامک\nاعتبار پیامک شما به اتمام رسیده است. لطفا برای شارژ آن اقدام نمایید.")}));
    const std::vector<refserver::SmsOutbox::Entry> outbox = server_.hooks().smsOutbox(user());
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].kind, "debt");
    EXPECT_EQ(outbox[1].kind, "debt");
}

TEST_F(ActivitySmsListTest, EveryCallerSendsThroughThePanel)
{
    ASSERT_TRUE(SmsSeed::approveTemplates(server_, owner_.userName, 100));
    // With -1 on the other side of both records, the one to text is person 57 for the sale and 12
    // for the receipt. The sale is given no amount, hence the 0 in its question below; the
    // receipt's 700 reappears in its own.
    const qint64 sale = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", 57}}, false);
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", 12}, {"receiver_id", -1}, {"amount", "700"}}, false);
    // Takes the single result dialog and returns the newest outbox entry as kind, space, document
    // id. The outbox lists the newest first, so front() is the send just made; an empty outbox
    // gives an empty string, which fails the caller's comparison.
    const auto sent = [this](const char* kind) {
        EXPECT_TRUE(waitDialogs(1)) << kind;
        EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nپیامک با موفقیت ارسال شد.")) << kind;
        const std::vector<refserver::SmsOutbox::Entry> outbox = server_.hooks().smsOutbox(user());
        return outbox.empty() ? std::string() : outbox.front().kind + " " + outbox.front().docId;
    };
    // The question alone over the page (the menu gone), naming who gets what; then "ارسال".
    const auto send = [](const QString& question) {
        EXPECT_EQ(H::openDialogCount(), 1);
        EXPECT_EQ(dialogTexts().value(1), question);
        ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    };
    const auto sheet = [this, send](const QString& question) {
        auto* bar = currentPage()->findChild<NotchedBottomBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        TestWindow::settle();
        ASSERT_TRUE(H::tapRow(QStringLiteral("ارسال پیامک (سامانه پیامکی)")));
        send(question);
    };

    // The confirmation after a sale's save.
    Tables::showChangePopup(Buy_Sell::TABLE, sale);
    TestWindow::settle();
    // The popup itself serves as the question here: the result follows this press without a second
    // one.
    ASSERT_TRUE(H::press(QStringLiteral("ارسال پیامک")));
    EXPECT_EQ(sent("confirmation"), "sell " + std::to_string(sale));

    // The sheets of the sale's and the receipt's pages.
    Buy_Sell::view(sale);
    TestWindow::settle();
    sheet(QStringLiteral("گیرنده: مشتری (09123456789)\nمتن: پیامک تایید خرید به مبلغ 0 تومان"));
    EXPECT_EQ(sent("sale sheet"), "sell " + std::to_string(sale));
    Pay_Recive::view(receipt);
    TestWindow::settle();
    sheet(QStringLiteral("گیرنده: همسایه (09350001212)\nمتن: پیامک تایید پرداخت به مبلغ 700 تومان"));
    EXPECT_EQ(sent("receipt sheet"), "recive " + std::to_string(receipt));

    // The person's row menu.
    MyNavi::knownPages().recordMenus.value(Person::TABLE)(12, {.context = currentPage()});
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ارسال مانده حساب (با سامانه پیامک)")));
    send(QStringLiteral("گیرنده: همسایه (09350001212)\nمتن: پیامک مانده حساب"));
    // A balance text belongs to no document, so nothing follows the space.
    EXPECT_EQ(sent("person menu"), "debt ");
    EXPECT_EQ(server_.hooks().smsOutbox(user()).size(), 4u);
}
