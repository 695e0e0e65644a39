/*
 * Checks the page that shows a shop's API key and request count, from loading and copying to
 * replacing the key, refused access and failed replies. RefServer supplies real accounts and
 * remembers requests by action, while TestServer sends back whatever body or status a test sets.
 * The page asks for its data as soon as it is opened, so server, login and access rights have to
 * be in place before open(). After that a test waits for a state of the page, then compares its
 * accessors with the text on screen.
 */
#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "app/ActivityAPI.h"
#include "core/S.h"
#include "data/Access.h"
#include "kit/MyNavi.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedLinks.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

const QString kTitle = QStringLiteral("رابط برنامه نویسی (API)");
const QString kChange = QStringLiteral("تغییر کلید");

QByteArray info(const QJsonObject& reply)
{
    return QJsonDocument(reply).toJson();
}

class ActivityAPITest : public AccountFixture {
protected:
    // The page as the dashboard's tool opens it.
    ActivityAPI* open()
    {
        auto* page = qobject_cast<ActivityAPI*>(MyNavi::knownPages().api());
        w_.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // Runs the event loop until the reply has been handled, for at most 15 seconds. The result is
    // returned rather than asserted, so each test can stop itself with ASSERT_TRUE.
    static bool waitLoaded(ActivityAPI* page)
    {
        const bool loaded = QTest::qWaitFor([page] { return page->loaded(); }, 15000);
        TestWindow::settle();
        return loaded;
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivityAPITest, TheShopsKeyCopiedAndReplacedAfterAQuestion)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("api_owner")));
    ActivityAPI* page = open();
    ASSERT_TRUE(waitLoaded(page));
    const QString first = page->key();
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(page->requests(), 10000);
    EXPECT_TRUE(H::hasText(kTitle, page));
    EXPECT_TRUE(H::hasText(first, page));
    // The accessor holds the plain number 10000; the screen shows it with a thousands separator.
    EXPECT_TRUE(H::hasText(QStringLiteral("10,000"), page));
    // No help link from the server: no help button.
    EXPECT_EQ(H::buttons(page).filter(S::help()), QStringList{});
    Screenshots::save(w_.window(), QStringLiteral("api"));

    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("copyKey")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), first);

    // "لغو" leaves the key alone.
    ASSERT_TRUE(H::press(kChange, page));
    EXPECT_TRUE(H::hasText(QStringLiteral("آیا برای تغییر کلید مطمئن هستید؟")));
    EXPECT_EQ(H::buttons(), (QStringList{S::yes(), QStringLiteral("لغو")}));
    H::press(QStringLiteral("لغو"));
    // An empty optional means that no reset request reached the server, so the question alone has
    // changed nothing.
    EXPECT_FALSE(server.hooks().lastRequest("reset_api_key").has_value());
    EXPECT_EQ(page->key(), first);

    ASSERT_TRUE(H::press(kChange, page));
    H::press(S::yes());
    // Checked before waiting for the reply: the old key is gone from the page as soon as the
    // question is answered with yes.
    EXPECT_FALSE(page->loaded());
    EXPECT_TRUE(page->key().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([] { return H::hasText(QStringLiteral("کلید جدید ساخته شد. کلید قبلی دیگر پذیرفته نمیشود.")); }, 15000));
    EXPECT_TRUE(server.hooks().lastRequest("reset_api_key").has_value());
    H::press(S::ok());
    // Closing the message does not mean the new key is there yet, so the test waits for a
    // non-empty key before comparing it with the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->key().isEmpty(); }, 15000));
    EXPECT_NE(page->key(), first);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(page->key(), page));
}

TEST_F(ActivityAPITest, StaffWithoutTheRightSeeTheNoAccessPageAndNothingIsAsked)
{
    RefServer server;
    const RefServer::Account shop = server.owner(QStringLiteral("api_shop"));
    // The account itself carries the api right, and Access is set to deny everything only after
    // the login. The refusal below therefore comes from Access on this side, not from the server.
    RefServer::logIn(server.staff(shop, QStringLiteral("api_clerk"), QStringLiteral(R"({"api":1})")), true);
    Access::setAllPermitonsDeny();
    ActivityAPI* page = open();
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), page));
    // There is no event to wait for when nothing should happen, so a fixed pause gives an unwanted
    // request time to arrive.
    QTest::qWait(300);
    EXPECT_FALSE(server.hooks().lastRequest("get_api_info").has_value());
    EXPECT_FALSE(page->loaded());
    Screenshots::save(w_.window(), QStringLiteral("api_no_access"));
    w_.navi()->pop();
    TestWindow::settle();

    // The same account and server with just this right switched on: a newly opened page now loads
    // the key.
    Access::setValue(QStringLiteral("api"), 1);
    page = open();
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->key().size(), 32);
}

TEST_F(ActivityAPITest, WhatTheReplySaysIsShownAsThePageReadsIt)
{
    struct Case {
        QByteArray body;
        QString key;
        qint64 requests;
        QString message;  // empty: no message
        bool help;
    };
    // The request count is read from a string ("1250") as well as from a number (7). A message of
    // just "x" opens no dialog, while the longer one does, even with result "ok". With "expired"
    // the key and count in the reply are ignored, leaving an empty key and 0. A JSON array is
    // reported as a failure although its status is 200.
    const QList<Case> cases = {
        {info({{"result", "ok"}, {"key", "k-1"}, {"request", "1250"}, {"help_link", "https://www.fendrel.example/api"}, {"message", "x"}}),
         QStringLiteral("k-1"), 1250, QString(), true},
        {info({{"result", "ok"}, {"key", "k-2"}, {"request", 7}, {"help_link", ""}, {"message", "کلید فعال است"}}),
         QStringLiteral("k-2"), 7, QStringLiteral("کلید فعال است"), false},
        {info({{"result", "expired"}, {"key", "k-3"}, {"request", "9"}, {"message", "اشتراک شما پایان یافته است"}}),
         QString(), 0, QStringLiteral("اشتراک شما پایان یافته است"), false},
        {QByteArray("[1,2]"), QString(), 0, QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 200"), false},
    };
    TestServer server;
    for (const Case& c : cases) {
        server.setReply({.body = c.body});
        ActivityAPI* page = open();
        ASSERT_TRUE(waitLoaded(page)) << c.body.toStdString();
        EXPECT_EQ(server.requests().last().path, QStringLiteral("/app/velmora/extra/api/actions.php"));
        EXPECT_EQ(page->key(), c.key) << c.body.toStdString();
        EXPECT_EQ(page->requests(), c.requests) << c.body.toStdString();
        // Ties the dialog to the message in both directions: a dialog without an expected message
        // fails as well.
        EXPECT_EQ(H::openDialog() != nullptr, !c.message.isEmpty()) << c.body.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(H::hasText(c.message));
            H::press(S::ok());
        }
        EXPECT_EQ(H::button(S::help(), page) != nullptr, c.help) << c.body.toStdString();
        if (c.help) {
            // Created before the press so that it is in place when the link opens, and dropped at
            // the end of the block.
            OpenedLinks opened;
            H::press(S::help(), page);
            EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(QStringLiteral("https://www.fendrel.example/api"))});
        }
        w_.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivityAPITest, AFailedReplyKeepsTheLoadingViewAndNoConnectionOffersTryAgain)
{
    TestServer server;
    server.setReply({.status = 503, .body = "busy"});
    ActivityAPI* page = open();
    // Waits for the dialog and not for loaded(), which stays false after a 503.
    ASSERT_TRUE(QTest::qWaitFor([] { return H::openDialog() != nullptr; }, 15000));
    EXPECT_TRUE(H::hasText(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 503")));
    H::press(S::ok());
    EXPECT_FALSE(page->loaded());
    EXPECT_TRUE(H::hasText(QStringLiteral("درحال دریافت اطلاعات"), page));
    w_.navi()->pop();
    TestWindow::settle();

    // From here on the page is pointed at a port where nothing listens. The override comes after
    // the first half, which needs the TestServer.
    const ScopedEnv offline("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->offline(); }, 10000));
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(kTitle, page));
    EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
    // Still the one request from the 503 half, so the offline page never reached this server.
    EXPECT_EQ(server.requests().size(), 1);
}
