/*
 * Shows the real main window over a temporary account and checks which page start-up settles on:
 * the main page, the password page, the login page, or the splash page while a first sync is
 * pending. Each test first writes the preferences that steer start-up, then builds the window and
 * lets the event loop run until the expected page is current. Database, caches and preferences are
 * shared by the whole process, so the account is closed around each test and between two windows
 * of one test.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/AppDrawer.h"
#include "app/EmptyPage.h"
#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "app/MainWindow.h"
#include "app/Splash.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/dashboard/ActivityCounter.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyGrid.h"
#include "kit/MyNavi.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "kit/MyText.h"
#include "core/S.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

namespace {

// Any stored value other than `Sync::neverSynced` lets start-up go on without waiting for a first
// sync.
const QString kSyncedAt = QStringLiteral("2024-05-01 10:00:00");

PrefStore& prefs()
{
    return MyPreferences::getPrefrences();
}

// Shows the window and waits until start-up has put its first working page in place.
template <typename Page>
Page* startUp(MainWindow& window)
{
    window.show();
    // `qWaitFor` keeps the event loop running, which the deferred loading of the account needs.
    // After 5 seconds without a `Page` on top the result is null, so callers check it before use.
    const bool done = QTest::qWaitFor([&] { return qobject_cast<Page*>(window.navi()->currentPage()) != nullptr; }, 5000);
    return done ? qobject_cast<Page*>(window.navi()->currentPage()) : nullptr;
}

// Also called inside tests, between two windows, so that the second one opens the account afresh
// instead of finding it connected.
void forgetAccount()
{
    // The recomputation start-up left running must be done before its files go.
    QThreadPool::globalInstance()->waitForDone();
    DB::dispose();
    G::yearCacheClear();
    G::currencyDispose();
}

// A logged-in account that has synced before but is not open: the base class sets it up, then its
// connection and caches are dropped so that the window under test does the opening.
class SplashTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        forgetAccount();
        // The key starts with the user name, so the date belongs to this account; tests of the
        // first sync overwrite it before they build a window.
        prefs().setString(userName() + QStringLiteral("LastSync"), kSyncedAt);
    }
    void TearDown() override
    {
        // The role table outlives the test, and the password test puts in a lambda that refers to
        // its own local variables, so it must be emptied here.
        MyNavi::knownPages().startPassword = {};
        forgetAccount();
        TestAccount::TearDown();
    }
};

// A temporary home with no account in it, for the start-up of a user who is not logged in.
class SplashLoggedOutTest : public TempHome {
protected:
    void TearDown() override
    {
        forgetAccount();
        TempHome::TearDown();
    }
};

} // namespace

TEST_F(SplashTest, OpensTheAccountThenTheMainPageOnItsFirstTab)
{
    // A value other than the expected 0, so the check below proves that start-up really set the
    // theme.
    G::selected_theme_id = 1;
    MainWindow window;
    ActivityMain* main = startUp<ActivityMain>(window);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->currentTab(), 0);
    EXPECT_EQ(window.navi()->pages().size(), 1);
    EXPECT_TRUE(window.isPreventClose());

    // The connection carries the name of the account it was opened for; every table of the schema
    // must exist by the time the main page is up.
    EXPECT_EQ(DB::connectionUserName(), userName());
    for (const TableEntry& table : DBHelper::schema())
        EXPECT_TRUE(DBHelper::isTableExists(table.table)) << table.table.toStdString();
    // Absent display preferences give their defaults.
    EXPECT_EQ(DisplayPrefs::fontFamily(), QStringLiteral("IRANSansX"));
    EXPECT_EQ(DisplayPrefs::fontSizeStep(), 5);
    EXPECT_EQ(G::selected_theme_id, 0);
    Screenshots::saveAtSizes(&window, QStringLiteral("main_page"));
}

// What start-up puts off until the figures are drawn is all there after them, and the side
// menu opens from the dashboard as from any tab.
TEST_F(SplashTest, AfterStartUpTheDashboardHasItsFiguresItsEntriesAndItsSideMenu)
{
    MainWindow window;
    ActivityMain* main = startUp<ActivityMain>(window);
    ASSERT_NE(main, nullptr);
    auto* dashboard = qobject_cast<ActivityCounter*>(main->tabPage());
    ASSERT_NE(dashboard, nullptr);
    // At 800 wide the lists stand beside the body.
    ASSERT_TRUE(QTest::qWaitFor(
        [dashboard] {
            // The chart, the grids and the lists block arrive at different moments after the page
            // itself, so all of them are waited for together.
            return dashboard->chart() != nullptr && !dashboard->findChildren<MyGrid*>().isEmpty()
                && dashboard->listsBlock() != nullptr && dashboard->listsBlock()->isVisible();
        },
        10000));

    QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("appBarMenu")), Qt::LeftButton);
    TestWindow::settle();
    auto* drawer = qobject_cast<AppDrawer*>(DialogHelpers::openDialog());
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->userNameText()->text(), userName());
    QStringList entries;
    for (QAbstractButton* entry : drawer->findChildren<QAbstractButton*>(QStringLiteral("drawerEntry")))
        entries << entry->text();
    // Compares the order as well as the texts, so adding or moving a drawer entry means changing
    // this list.
    EXPECT_EQ(entries, (QStringList{S::settings(), S::help_video(), S::contact_suport()}));
    // Lets the opening animation run out, with 100 ms to spare, so the picture shows the drawer
    // fully open.
    QTest::qWait(AppDrawer::kOpenMs + 100);
    Screenshots::save(&window, QStringLiteral("start_up_side_menu"));
}

TEST_F(SplashTest, SplashPageShowsTheNameUntilStartUpHandsOver)
{
    MainWindow window;
    window.show();
    // The account loads one event after the first showing.
    auto* splash = qobject_cast<Splash*>(window.navi()->currentPage());
    // No wait comes before this check: the splash page has to be current as soon as `show()`
    // returns.
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->findChild<QLabel*>(QStringLiteral("splashLogo"))->pixmap().isNull());
    Screenshots::saveAtSizes(&window, QStringLiteral("splash"));

    // The page stays only while the account opens behind it, then hands over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DB::connectionUserName() == userName(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ActivityMain*>(window.navi()->currentPage()) != nullptr; }, 5000));
}

TEST_F(SplashTest, OnlyTheNeverSyncedDateWaitsForTheFirstSync)
{
    // A run in progress reports its end to the latest caller only when it ends, so a
    // waiting splash page stays up (the server answers, so the call gets that far).
    Sync::SyncProgressExist = true;
    // Replaces the date that the fixture stored, which makes this the one value that has to wait.
    prefs().setString(userName() + QStringLiteral("LastSync"), Sync::neverSynced);
    {
        TestServer server;
        MainWindow window;
        window.show();
        // A page that must not change gives nothing to poll for, so a fixed time passes before the
        // check.
        QTest::qWait(300);
        EXPECT_NE(qobject_cast<Splash*>(window.navi()->currentPage()), nullptr);
    }
    // The first window is gone with its block, so the account can be closed and opened again by
    // the second one.
    forgetAccount();
    // Text that is no date is still not the never-synced value, so the main page must open even
    // though the run is still marked as in progress.
    prefs().setString(userName() + QStringLiteral("LastSync"), QStringLiteral("not a date"));
    MainWindow window;
    EXPECT_NE(startUp<ActivityMain>(window), nullptr);
    // The flag is static and would keep later tests waiting. The checks above are `EXPECT`, not
    // `ASSERT`, so a failed one still reaches this reset.
    Sync::SyncProgressExist = false;
}

TEST_F(SplashTest, FirstSyncEndOpensTheMainPageWhateverItsOutcome)
{
    prefs().setString(userName() + QStringLiteral("LastSync"), Sync::neverSynced);
    // No `TestServer` is started here, unlike in the test above, so the main page must come
    // without a successful answer from one.
    MainWindow window;
    EXPECT_NE(startUp<ActivityMain>(window), nullptr);
}

TEST_F(SplashTest, StartPasswordPageOnlyWhenRequestedAndSet)
{
    // One combination of the two preferences, and whether the password page is expected for it.
    struct Case {
        QString request;
        QString password;
        bool asked;
    };
    // Both conditions are needed: "1" with "1234" asks, "1" with an empty password has nothing to
    // ask for, and "0" with "1234" was not requested.
    const QList<Case> cases = {{QStringLiteral("1"), QStringLiteral("1234"), true},
                               {QStringLiteral("1"), QString(), false},
                               {QStringLiteral("0"), QStringLiteral("1234"), false}};
    for (const Case& c : cases) {
        MyPreferences::setString(QStringLiteral("request_intro_pass"), c.request);
        MyPreferences::setString(QStringLiteral("intro_pass"), c.password);
        std::function<void()> onSuccess;
        // Stands in for the real password page and keeps the action it is given, so the test can
        // play the right PIN by calling it. `EmptyPage` is a type the checks below can tell from
        // the main page. The role must be filled before the window starts.
        MyNavi::knownPages().startPassword = [&](std::function<void()> action) {
            onSuccess = std::move(action);
            return new EmptyPage(QStringLiteral("رمز"));
        };
        MainWindow window;
        window.show();
        // Waits for the splash page to go rather than for a given page, because the next page
        // differs from case to case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<Splash*>(window.navi()->currentPage()) == nullptr; }, 5000));
        EXPECT_EQ(qobject_cast<EmptyPage*>(window.navi()->currentPage()) != nullptr, c.asked) << c.request.toStdString();
        if (c.asked) {
            // The right PIN leaves the main page alone on the stack.
            onSuccess();
            // A size of 1 shows that the password page was replaced, not left beneath the main
            // page where going back would reach it.
            ASSERT_EQ(window.navi()->pages().size(), 1);
            EXPECT_NE(qobject_cast<ActivityMain*>(window.navi()->currentPage()), nullptr);
        }
        forgetAccount();
    }
}

TEST_F(SplashTest, LegacyCurrencyBecomesTomanOnce)
{
    // The old value lives in the preferences under the user name plus "currency", while the new
    // one is read through `Settings` under plain "currency". Here "ریال" in the first must end as
    // "تومان" in the second.
    const QString legacy = userName() + QStringLiteral("currency");
    prefs().setString(legacy, QStringLiteral("ریال"));
    {
        // The block destroys this window before the second start-up below.
        MainWindow window;
        ASSERT_NE(startUp<ActivityMain>(window), nullptr);
    }
    EXPECT_EQ(Settings::getString(QStringLiteral("currency"), QString()), QStringLiteral("تومان"));
    // An absent key and an empty one both pass here.
    EXPECT_EQ(prefs().getString(legacy), QString());

    // Emptied, it writes nothing again.
    Settings::setString(QStringLiteral("currency"), QStringLiteral("دلار"));
    // The setting is written while the account is still open; its different value, "دلار", would
    // be lost if the second start-up converted again.
    forgetAccount();
    MainWindow window;
    ASSERT_NE(startUp<ActivityMain>(window), nullptr);
    EXPECT_EQ(Settings::getString(QStringLiteral("currency"), QString()), QStringLiteral("دلار"));
}

TEST_F(SplashTest, AbsentLegacyCurrencyWritesNothing)
{
    MainWindow window;
    ASSERT_NE(startUp<ActivityMain>(window), nullptr);
    // Stricter than comparing with an empty string: start-up must not even create the old key.
    EXPECT_FALSE(prefs().contains(userName() + QStringLiteral("currency")));
    EXPECT_NE(Settings::getString(QStringLiteral("currency"), QString()), QStringLiteral("تومان"));
}

TEST_F(SplashTest, StoredErrorReportIsPostedAtStartAndClearedOn200)
{
    // Must be listening before the window starts, since the report is sent during start-up.
    TestServer server;
    MyPreferences::setString(QStringLiteral("exeption"), QStringLiteral("boom\n\n and stack = "));
    MainWindow window;
    ASSERT_NE(startUp<ActivityMain>(window), nullptr);
    // The stored text is emptied only after the answer, so once it is empty the request has been
    // recorded.
    ASSERT_TRUE(QTest::qWaitFor([] { return MyPreferences::getString(QStringLiteral("exeption")).isEmpty(); }, 5000));
    // The dashboard's own start-up calls go to the same server.
    QList<TestServer::Request> reports = server.requests();
    // The spelling "exeption" is both the preference key and the action name, and has to match
    // exactly in each place.
    reports.removeIf([](const TestServer::Request& r) { return r.field(QStringLiteral("action")) != u"exeption"; });
    ASSERT_EQ(reports.size(), 1);
    // The stored line breaks travel as a backslash followed by "n", so "boom" and its two breaks
    // arrive as one line of text.
    EXPECT_EQ(reports[0].field(QStringLiteral("error")), QStringLiteral("boom\\n\\n and stack = "));
}

TEST_F(SplashLoggedOutTest, NobodyLoggedInShowsOnlyTheStartPage)
{
    // Nothing should call it; it runs so that an unwanted request would be recorded and seen.
    TestServer server;
    MyPreferences::setString(QStringLiteral("exeption"), QStringLiteral("old report"));
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<Splash*>(window.navi()->currentPage()) == nullptr; }, 5000));
    ASSERT_EQ(window.navi()->pages().size(), 1);
    ASSERT_NE(qobject_cast<ActivityMustLogin*>(window.navi()->currentPage()), nullptr);
    EXPECT_TRUE(DB::connectionUserName().isEmpty());
    // Gives a late request time to arrive before the list is checked for being empty.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
    // With nobody logged in the report is neither sent nor cleared, so it is kept for a later
    // start.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("exeption")), QStringLiteral("old report"));
}
