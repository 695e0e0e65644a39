/*
 * Follows messages from the server to the messages page and to the count of unread ones kept in
 * the preferences. Tests add messages through the server's hooks, run the dashboard's check from
 * MyNavi::knownPages(), and read the count it stores under the user's name. Opening the page marks
 * the messages as read and brings the count to zero, which the badge on the dashboard's bell then
 * follows. Other hooks drop or refuse a check, to show that the stored count then stays. Each test
 * logs in first, since messages and count belong to a user.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "ServerContext.h"
#include "TestHooks.h"
#include "app/ActivityMain.h"
#include "app/ActivityMessage.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "pages/dashboard/ActivityCounter.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedLinks.h"
#include "support/Screenshots.h"

namespace {

using H = DialogHelpers;

// One name serves as the account, the receiver of the messages and the start of the preference
// key.
const QString kShop = QStringLiteral("msg_shop");

class ActivityMessageTest : public AccountPageFixture {
protected:
    void add(const QString& userName, const QString& title, const QString& text = QStringLiteral("متن"))
    {
        server().hooks().addMessage(userName.toStdString(), title.toStdString(), text.toStdString(), "2024-05-01 10:30:00");
    }
    // Gives -1 when nothing is stored, so a missing count differs from a stored 0.
    static qint64 stored(const QString& userName)
    {
        return MyPreferences::getPrefrences().getInt(userName + QStringLiteral("_have_new_message")).value_or(-1);
    }
    // Runs the dashboard's check and waits for it to store its count.
    static bool checkStores(const QString& userName, qint64 count)
    {
        // Writes a marker that no count can equal. Without it, an old value that already matches
        // would end the wait before the check has answered, as when 0 is expected right after the
        // page stored 0.
        MyPreferences::getPrefrences().setInt(userName + QStringLiteral("_have_new_message"), -7);
        MyNavi::knownPages().checkNewMessage();
        return QTest::qWaitFor([&] { return stored(userName) == count; }, 8000);
    }
    // The messages page as the dashboard's bell opens it, once its messages are in.
    ActivityMessage* openPage()
    {
        // Gives null when the role yields another kind of page or the messages are not in after 8
        // seconds, so callers assert on the result.
        auto* page = open(qobject_cast<ActivityMessage*>(MyNavi::knownPages().messages()));
        if (page == nullptr || !QTest::qWaitFor([page] { return page->loaded(); }, 8000))
            return nullptr;
        TestWindow::settle();
        return page;
    }
    void closePage(ActivityMessage* page) { window().navi()->closePage(page); }
};

} // namespace

TEST_F(ActivityMessageTest, ListingMarksReadPerUserAndTheCheckCountsTheRest)
{
    logInOwner(kShop);
    add(kShop, QStringLiteral("پیام اول"));
    ActivityMessage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->messages().size(), 1);
    closePage(page);

    add(kShop, QStringLiteral("پیام دوم"));
    add(kShop, QStringLiteral("پیام سوم"));
    // One message was read on the page and two came later, so the check stores 2 and not 3.
    EXPECT_TRUE(checkStores(kShop, 2)) << stored(kShop);

    page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->messages().size(), 3);
    // The page stores the zero itself, without a check. The check after closing it shows that the
    // server counts them as read too.
    EXPECT_EQ(stored(kShop), 0);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("messages_page"));
    closePage(page);
    EXPECT_TRUE(checkStores(kShop, 0)) << stored(kShop);

    // Another account on this device has read none of its own.
    MyPreferences::getPrefrences().setInt(kShop + QStringLiteral("_have_new_message"), 9);
    const QString other = QStringLiteral("msg_other");
    logInOwner(other);
    add(other, QStringLiteral("الف"));
    add(other, QStringLiteral("ب"));
    EXPECT_TRUE(checkStores(other, 2)) << stored(other);
    // Nine fits no number of messages in this test, so a check that wrote under the wrong user's
    // key would show.
    EXPECT_EQ(stored(kShop), 9) << "the first account's count is its own";
}

TEST_F(ActivityMessageTest, TheTextKeepsItsLineBreaksAndLinksOnlyWebAndMailAddresses)
{
    logInOwner(kShop);
    add(kShop, QStringLiteral("خبر"),
        QStringLiteral("سطر اول<br><br>سطر سوم https://shop.example/news <i>کج</i> javascript:alert(1) info@shop.example"));
    ActivityMessage* page = openPage();
    ASSERT_NE(page, nullptr);
    auto* text = page->findChild<QLabel*>(QStringLiteral("messageText"));
    ASSERT_NE(text, nullptr);
    const QString html = text->text();
    EXPECT_TRUE(html.contains(QStringLiteral("سطر اول<br><br>سطر سوم"))) << "an empty line between";
    // The two links are the https address and the mail address; the javascript text stays plain.
    EXPECT_EQ(html.count(QStringLiteral("href=")), 2);
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"javascript")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;کج&lt;/i&gt;"))) << "the server's markup is shown as text";
    EXPECT_TRUE(H::texts(page).contains(QStringLiteral("خبر")));
    EXPECT_TRUE(H::texts(page).contains(MyDate::convertToShamsi(page->messages().first().dateTime)));

    OpenedLinks opened;
    // Emitted by hand, without a click, so the handler also gets an address that the page did not
    // turn into a link. It opens the web address and ignores the other.
    Q_EMIT text->linkActivated(QStringLiteral("https://shop.example/news"));
    Q_EMIT text->linkActivated(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(QStringLiteral("https://shop.example/news"))});
    closeDialogs();
}

TEST_F(ActivityMessageTest, NoMessagesShowTheEmptyViewAndCountNone)
{
    logInOwner(kShop);
    // Zero is stored as a value: it replaces the marker that checkStores() wrote.
    EXPECT_TRUE(checkStores(kShop, 0));
    ActivityMessage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(H::texts(page).contains(QStringLiteral("موردی یافت نشد")));
    Screenshots::save(window().window(), QStringLiteral("messages_empty"));
}

TEST_F(ActivityMessageTest, ACheckWithoutAReplyKeepsTheCount)
{
    logInOwner(kShop);
    add(kShop, QStringLiteral("پیام"));
    // Differs from the one message that is waiting, so a check that did store its count would show
    // as 1.
    MyPreferences::getPrefrences().setInt(kShop + QStringLiteral("_have_new_message"), 5);
    // Two requests are dropped, so a single repeat would get no answer either.
    server().hooks().force({.path = "/app/velmora/actions.php", .action = "checkMessages", .drop = true, .times = 2});
    MyNavi::knownPages().checkNewMessage();
    EXPECT_TRUE(QTest::qWaitFor([this] { return server().hooks().lastRequest("checkMessages").has_value(); }, 8000));
    // Nothing signals that a value was not stored, so the test gives a late write some time to
    // appear.
    QTest::qWait(300);
    EXPECT_EQ(stored(kShop), 5);
}

TEST_F(ActivityMessageTest, NoCheckOrItsAnswerShowsAfterALogOut)
{
    logInOwner(kShop);
    MyPreferences::getPrefrences().setInt(kShop + QStringLiteral("_have_new_message"), 5);
    // The session is gone by the time the answer comes.
    server().hooks().force({.path = "/app/velmora/actions.php", .action = "checkMessages", .status = 401, .delayMs = 300, .times = 1});
    MyNavi::knownPages().checkNewMessage();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server().hooks().lastRequest("checkMessages").has_value(); }, 8000));
    // The request has reached the server, but its 401 is held back for 300 ms, so the log-out
    // comes before the answer.
    Login::logOut(window().navi());
    // Waits 600 ms, longer than the delay of the answer, so a dialog it caused would be counted.
    EXPECT_EQ(dialogsAfterAWhile(600), 0) << dialogTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(kShop), 5);
    // A dashboard's start-up work that comes after the log-out asks nothing.
    MyNavi::knownPages().checkNewMessage();
    EXPECT_EQ(dialogsAfterAWhile(600), 0) << dialogTexts().join(u'|').toStdString();
}

TEST_F(ActivityMessageTest, TheDashboardChecksOnOpeningAndItsBellOpensThePage)
{
    logInOwner(kShop);
    add(kShop, QStringLiteral("یک"));
    add(kShop, QStringLiteral("دو"));
    // Opening the main page on tab 0 is enough to start the check; the test does not call it.
    auto* main = open(new ActivityMain(0));
    QTRY_VERIFY(Waiting::shared().overlay() == nullptr);
    auto* dashboard = qobject_cast<ActivityCounter*>(main->tabPage());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return stored(kShop) == 2; }, 8000)) << stored(kShop);
    // The count may be stored after the first drawing, so the dashboard is drawn again before the
    // badge is read.
    dashboard->draw();
    // Looks the label up on every call, as a redraw may replace it. No badge gives an empty
    // string, which is what the end of this test expects.
    const auto badge = [dashboard] {
        auto* label = dashboard->findChild<QWidget*>(QStringLiteral("counterMessages"))->findChild<QLabel*>(QStringLiteral("badge"));
        return label != nullptr ? label->text() : QString();
    };
    EXPECT_EQ(badge(), QStringLiteral("2"));
    Screenshots::save(window().window(), QStringLiteral("dashboard_message_badge"));

    dashboard->findChild<QAbstractButton*>(QStringLiteral("counterMessages"))->click();
    TestWindow::settle();
    auto* page = top<ActivityMessage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 8000));
    // Coming back to the dashboard must update the badge on its own, so draw() is not called here.
    window().navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(badge(), QString()) << "the page read them all";
}
