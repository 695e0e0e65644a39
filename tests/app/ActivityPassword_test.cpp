/*
 * Checks the PIN page that stands before an action, both pushed over another page by requestPass()
 * and as the sole page at start-up. With a PIN stored, the action waits for the right digits;
 * without one it runs at once. The first fixture types into a plain TestWindow, while the second
 * starts the whole MainWindow with an account on the device. PIN and request flag are read from
 * MyPreferences, so both fixtures write them before a window is made.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/ActivityPassword.h"
#include "data/G.h"
#include "app/MainWindow.h"
#include "data/DB.h"
#include "core/Common.h"
#include <QThreadPool>
#include "core/prefs/MyPreferences.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyPinField.h"
#include "kit/MyText.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

namespace {

const QString kWrong = QStringLiteral("کلمه عبور اشتباه میباشد.");

class ActivityPasswordTest : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("1234"));
        // Only start-up reads the request flag; the guard must ask whatever it says.
        MyPreferences::setString(QStringLiteral("request_intro_pass"), QStringLiteral("0"));
    }
};

// Null when another kind of page is on top, so callers assert on the result.
ActivityPassword* topPasswordPage(const TestWindow& w)
{
    return qobject_cast<ActivityPassword*>(w.navi()->currentPage());
}

// Types into whatever has the keyboard focus, as the user would.
void typeKeys(const QString& keys)
{
    // An ASSERT in a helper leaves just the helper; the calling test goes on with the failure
    // recorded.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, keys);
    TestWindow::settle();
}

} // namespace

TEST_F(ActivityPasswordTest, WithoutStoredPasswordTheActionRunsAtOnce)
{
    TestWindow w;
    // An empty PIN counts as none: the action runs before requestPass() returns, so no settling is
    // needed, and no page is pushed.
    MyPreferences::setString(QStringLiteral("intro_pass"), QString());
    int runs = 0;
    ActivityPassword::requestPass([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.navi()->pages().size(), 1);
}

TEST_F(ActivityPasswordTest, WrongPinShowsTheErrorUntilTypingThenRightPinRunsTheAction)
{
    TestWindow w;
    int runs = 0;
    ActivityPassword::requestPass([&] { ++runs; });
    TestWindow::settle();
    ActivityPassword* page = topPasswordPage(w);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->cancelButton(), nullptr);
    EXPECT_TRUE(page->pinField()->isAncestorOf(QApplication::focusWidget()));

    typeKeys(QStringLiteral("12"));
    EXPECT_EQ(page->pinField()->shownCells(), (QStringList{"*", "*", "", ""}));
    // Completes 1235 against the stored 1234. The fourth digit starts the check by itself, without
    // a key to confirm.
    typeKeys(QStringLiteral("35"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(page->errorLine()->text(), kWrong);
    EXPECT_TRUE(page->pinField()->isShaking());
    // A wrong PIN empties the field but leaves the focus in it, so the next digits begin a new try
    // without a click.
    EXPECT_EQ(page->pinField()->text(), QString());
    EXPECT_TRUE(page->pinField()->isAncestorOf(QApplication::focusWidget()));
    Screenshots::save(w.window(), QStringLiteral("start_password_wrong"));

    // Typed apart from the rest, to show that the first new digit already clears the error.
    // Together with 234 it makes the right PIN.
    typeKeys(QStringLiteral("1"));
    EXPECT_EQ(page->errorLine()->text(), QString());
    typeKeys(QStringLiteral("234"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST_F(ActivityPasswordTest, CancelClosesOnlyThePageAndSkipsTheAction)
{
    TestWindow w;
    bool ran = false;
    ActivityPassword::requestPass([&] { ran = true; });
    TestWindow::settle();
    ActivityPassword* page = topPasswordPage(w);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(ran);
    EXPECT_EQ(w.navi()->currentPage(), w.root());
    EXPECT_EQ(w.navi()->pages().size(), 1);
}

TEST_F(ActivityPasswordTest, AsTheOnlyPageTheRightPinHandsOverToTheAction)
{
    TestWindow w;
    auto* next = new Activity;
    // False leaves out the cancel button, as there is no page below to go back to. The action
    // replaces the whole stack, which is why one page remains at the end.
    w.navi()->removeAll(new ActivityPassword([&] { w.navi()->removeAll(next); }, false));
    TestWindow::settle();
    ActivityPassword* page = topPasswordPage(w);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cancelButton(), nullptr);
    Screenshots::save(w.window(), QStringLiteral("start_password"));
    typeKeys(QStringLiteral("1234"));
    EXPECT_EQ(w.navi()->currentPage(), next);
    EXPECT_EQ(w.navi()->pages().size(), 1);
}

namespace {

// Sets up an account, a PIN and the request flag, so that start-up stops at the PIN page. The flag
// is 1 here, in contrast to the fixture above.
class StartUpPasswordTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        // Also done before the test, so that nothing cached by an earlier one takes part in
        // start-up.
        forgetAccount();
        MyPreferences::getPrefrences().setString(userName() + QStringLiteral("LastSync"),
                                                 QStringLiteral("2024-05-01 10:00:00"));
        MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("4321"));
        MyPreferences::setString(QStringLiteral("request_intro_pass"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        // Goes before the base TearDown(), since the background work and the database still use
        // the account.
        forgetAccount();
        TestAccount::TearDown();
    }
    static void forgetAccount()
    {
        // The recomputation start-up leaves running must end before the account's files go.
        QThreadPool::globalInstance()->waitForDone();
        DB::dispose();
        G::yearCacheClear();
        G::currencyDispose();
    }
};

} // namespace

TEST_F(StartUpPasswordTest, StartUpWaitsForThePinThenOpensTheMainPage)
{
    // Clears the version first, so the values expected below can come from start-up alone.
    Common::setVersion(0, QString());
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ActivityPassword*>(window.navi()->currentPage()) != nullptr; },
                                5000));
    auto* page = qobject_cast<ActivityPassword*>(window.navi()->currentPage());
    EXPECT_EQ(page->cancelButton(), nullptr);
    // Start-up has made every request carry the running version.
    EXPECT_EQ(Common::params().value(QStringLiteral("version")), QStringLiteral("323"));
    EXPECT_EQ(Common::params().value(QStringLiteral("version_name")), QStringLiteral("2.2.3"));

    window.activateWindow();
    TestWindow::settle();
    // This is the PIN of the other fixture and wrong here, so the page stays. The field is empty
    // again afterwards, and 4321 starts a new try.
    QTest::keyClicks(page->pinField()->focusProxy(), QStringLiteral("1234"));
    TestWindow::settle();
    EXPECT_EQ(window.navi()->currentPage(), page);
    QTest::keyClicks(page->pinField()->focusProxy(), QStringLiteral("4321"));
    TestWindow::settle();
    EXPECT_NE(qobject_cast<ActivityMain*>(window.navi()->currentPage()), nullptr);
    // The PIN page has left the stack, so going back from the main page cannot lead to it.
    EXPECT_EQ(window.navi()->pages().size(), 1);
}
