/*
 * Checks the support page: its help shortcuts, the list of ways to reach support, and the link
 * each way leads to. Choosing a row closes the list and asks the server for one value; the answer
 * appears as a dialog with a button, and the link opens only when that button is pressed. tapWay
 * walks through these steps up to the dialog, and the tests take over from there. OpenedLinks
 * collects what was opened, so it has to exist before the button is pressed.
 */
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityContactUs.h"
#include "app/ActivityFAQ.h"
#include "app/ActivityHelpVideo.h"
#include "core/S.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedLinks.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

const QString kContact = QStringLiteral("تماس با پشتیبان");
const QString kSeeLink = QStringLiteral("مشاهده لینک");

class ActivityContactUsTest : public AccountFixture {
protected:
    ActivityContactUs* open()
    {
        auto* page = new ActivityContactUs;
        w_.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // The rows of the open list dialog, top to bottom.
    static QList<QPushButton*> contactRows()
    {
        // Needs the list dialog to be open, because the result of openDialog() is used without a
        // null check.
        return H::openDialog()->findChildren<QPushButton*>(QStringLiteral("sheet_row"));
    }

    static QString titleOf(QPushButton* row)
    {
        // Takes the first MyText found in the row as its title.
        return row->findChild<MyText*>()->text();
    }

    // Taps a way to reach support and waits for the link dialog (or for the request's end).
    void tapWay(ActivityContactUs* page, int index, int requestsBefore, const TestServer* server)
    {
        QTest::mouseClick(H::button(kContact, page), Qt::LeftButton);
        TestWindow::settle();
        QTest::mouseClick(contactRows().at(index), Qt::LeftButton);
        TestWindow::settle();
        EXPECT_EQ(H::openDialogCount(), 0);  // the list closes first
        // Waits until the server has more than requestsBefore requests, so the caller must take
        // that count before the tap; a null server skips this wait. An ASSERT that fails here ends
        // only tapWay and the calling test goes on. The result of the last wait is dropped on
        // purpose, as the callers check for themselves which dialog came up.
        if (server != nullptr)
            ASSERT_TRUE(QTest::qWaitFor([&] { return server->requests().size() > requestsBefore; }, 10000));
        (void)QTest::qWaitFor([] { return H::openDialog() != nullptr; }, 2000);
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivityContactUsTest, FromTheSideMenuToTheServersWebSite)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("contact_owner")));
    auto* page = qobject_cast<ActivityContactUs*>(SideMenuPath::openEntry(w_, S::contact_suport()));
    // The cast gives null when the menu entry leads to another page, so the test stops here before
    // using it.
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("لطفا پیش از ارسال پیام، ابتدا سوالات متداول و فیلمهای آموزشی را مشاهده نمایید."), page));
    // mid(1) leaves out the first button found, so the comparison covers the page's own three
    // choices and their order.
    EXPECT_EQ(H::buttons(page).mid(1), (QStringList{QStringLiteral("سوالات متداول"), QStringLiteral("فیلمهای آموزشی"), kContact}));
    Screenshots::save(w_.window(), QStringLiteral("contact"));

    // The help pages are one tap away.
    ASSERT_TRUE(H::press(QStringLiteral("سوالات متداول"), page));
    EXPECT_NE(qobject_cast<ActivityFAQ*>(w_.navi()->currentPage()), nullptr);
    w_.navi()->pop();
    TestWindow::settle();
    ASSERT_TRUE(H::press(QStringLiteral("فیلمهای آموزشی"), page));
    EXPECT_NE(qobject_cast<ActivityHelpVideo*>(w_.navi()->currentPage()), nullptr);
    w_.navi()->pop();
    TestWindow::settle();

    ASSERT_TRUE(H::press(kContact, page));
    EXPECT_TRUE(H::hasText(QStringLiteral("فقط در یک پیامرسان، پیام خود را ارسال کنید.\nپیام را بصورت مختصر و متنی ارسال نمایید.")));
    QStringList titles;
    for (QPushButton* row : contactRows())
        titles << titleOf(row);
    // This order matters beyond the titles: rows are tapped by index in these tests, with 0 for
    // WhatsApp up to 4 for the web site.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("دایرکت واتس اپ"), QStringLiteral("دایرکت تلگرام"), QStringLiteral("کانال تلگرام"),
                                   QStringLiteral("اینستاگرام"), QStringLiteral("وبسایت")}));
    Screenshots::save(w_.window(), QStringLiteral("contact_list"));

    OpenedLinks opened;
    QTest::mouseClick(contactRows().at(4), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return H::hasText(kSeeLink); }, 10000));
    EXPECT_TRUE(H::hasText(QStringLiteral("برای باز شدن لینک گزینه زیر را انتخاب کنید.")));
    EXPECT_EQ(H::buttons(), QStringList{kSeeLink});
    Screenshots::save(w_.window(), QStringLiteral("contact_link"));
    ASSERT_TRUE(H::press(kSeeLink));
    // Exactly one link, and it was opened by the button, not by choosing the row.
    EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(QStringLiteral("https://www.fendrel.example"))});
}

TEST_F(ActivityContactUsTest, EachWayAsksForItsOwnKeyAndOpensOnlySafeLinks)
{
    // Fixed bases for the chat and Telegram links, so the expected addresses below don't depend on
    // the environment the tests run in.
    const ScopedEnv chat("FENDREL_WHATSAPP_CHAT", "https://chat.example/send");
    const ScopedEnv telegram("FENDREL_TELEGRAM_LINK", "https://tg.example/");
    struct Case {
        int row;
        QString key;
        QByteArray body;
        QString opens;  // empty: nothing opens
    };
    // The WhatsApp number is added to its base as "?phone=", and the Telegram names are appended
    // to theirs; the line break after "fendrel_news" must not end up in the link. Instagram and
    // web site replies are complete addresses already. The last two bodies have the schemes
    // javascript and file, which the page refuses to open.
    const QList<Case> cases = {
        {0, QStringLiteral("whatsapp_number"), "989120000000", QStringLiteral("https://chat.example/send?phone=989120000000")},
        {1, QStringLiteral("telegram_id"), "fendrel_support", QStringLiteral("https://tg.example/fendrel_support")},
        {2, QStringLiteral("telegram_channel"), "fendrel_news\n", QStringLiteral("https://tg.example/fendrel_news")},
        {3, QStringLiteral("instagram"), "https://www.instagram.com/fendrel.app", QStringLiteral("https://www.instagram.com/fendrel.app")},
        {4, QStringLiteral("website"), "https://www.fendrel.example/a?b=1&c=%D8%A7", QStringLiteral("https://www.fendrel.example/a?b=1&c=%D8%A7")},
        {4, QStringLiteral("website"), "javascript:alert(1)", QString()},
        {4, QStringLiteral("website"), "file:///etc/passwd", QString()},
    };
    TestServer server;
    ActivityContactUs* page = open();
    for (const Case& c : cases) {
        server.setReply({.body = c.body});
        // A new collector for each case, so links() holds nothing from the one before.
        OpenedLinks opened;
        const int before = server.requests().size();
        tapWay(page, c.row, before, &server);
        const TestServer::Request request = server.requests().last();
        EXPECT_EQ(request.field(QStringLiteral("action")), QStringLiteral("getContactUs"));
        EXPECT_EQ(request.field(QStringLiteral("key")), c.key);
        // The key field has to come directly before action in the request, not merely be present.
        EXPECT_EQ(request.keys().indexOf(QStringLiteral("key")) + 1, request.keys().indexOf(QStringLiteral("action")));
        ASSERT_TRUE(H::press(kSeeLink)) << c.body.toStdString();
        if (c.opens.isEmpty()) {
            EXPECT_TRUE(opened.links().isEmpty()) << c.body.toStdString();
            EXPECT_TRUE(H::hasText(QStringLiteral("این لینک قابل باز شدن نیست.")));
            H::press(S::ok());
        } else {
            EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(c.opens, QUrl::StrictMode)}) << c.body.toStdString();
            // Compares the encoded text as well, so "%D8%A7" must come through unchanged. value(0)
            // gives an empty QUrl if nothing was opened, where at(0) would abort the run.
            EXPECT_EQ(opened.links().value(0).toString(QUrl::FullyEncoded), c.opens);
        }
        // tapWay expects no open dialog once the list has closed, so a leftover from this case
        // would disturb the next one.
        EXPECT_EQ(H::openDialogCount(), 0);
    }
}

TEST_F(ActivityContactUsTest, ClosingTheLinkDialogOpensNothingAndErrorsAreReported)
{
    TestServer server;
    server.setReply({.body = "https://www.fendrel.example"});
    ActivityContactUs* page = open();
    OpenedLinks opened;
    // The third argument is the number of requests made so far: 0 here, then 1 and 2 in the later
    // calls. Adding a call in between means raising the ones after it.
    tapWay(page, 4, 0, &server);
    ASSERT_TRUE(H::hasText(kSeeLink));
    H::tapOutside();
    EXPECT_EQ(H::openDialogCount(), 0);
    tapWay(page, 3, 1, &server);
    H::pressEscape();
    // One collector covers both ways of closing, the tap outside and the Escape key.
    EXPECT_TRUE(opened.links().isEmpty());

    server.setReply({.status = 500, .body = "error"});
    tapWay(page, 1, 2, &server);
    // The failed request brings up a message with the status in place of the link dialog, which is
    // also the dialog tapWay waited for.
    EXPECT_TRUE(H::hasText(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 500")));
    EXPECT_FALSE(H::hasText(kSeeLink));
}
