/*
 * Drives the start page of a logged-out user through the real navigator and checks which buttons
 * it offers and when it makes room for the main page. The first two tests put the page up on a
 * bare TestWindow with Common::closeAllOpenMustLogin(), while the last one lets MainWindow reach
 * it by itself. Pages change through the event loop, so a test settles or polls before it looks at
 * the top page. The page registry is shared between tests, and the fixture copies it first and
 * puts it back at the end.
 */
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/MainWindow.h"
#include "app/Splash.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DBHelper.h"
#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "pages/account/ActivityLogin.h"
#include "pages/account/ActivityMustLogin.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

const QString kTitle = QStringLiteral("اپلیکیشن ") + S::app_name();
const QString kChoose = QStringLiteral("لطفا برای شروع یکی از گزینههای زیر را انتخاب کنید.");

class ActivityMustLoginTest : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        MyPreferences::loadPref();
        // knownPages() hands out a reference to shared state and a test below overwrites its
        // signup entry, so TearDown() needs this copy to undo that.
        saved_ = MyNavi::knownPages();
    }
    void TearDown() override
    {
        MyNavi::knownPages() = saved_;
        // Pool jobs have to finish while the account and the temporary home still exist, so this
        // wait comes before both are taken away.
        QThreadPool::globalInstance()->waitForDone();
        Login::forgetOpenAccount();
        TempHome::TearDown();
    }

    template <typename Page>
    static bool waitForTop(const MyNavi* navi)
    {
        // Runs the event loop for up to five seconds; a timeout gives false. The cast of a null
        // page is null, so an empty navigator just keeps the wait going.
        return QTest::qWaitFor([&] { return qobject_cast<Page*>(navi->currentPage()) != nullptr; }, 5000);
    }

private:
    NaviPages saved_;
};

} // namespace

TEST_F(ActivityMustLoginTest, OffersTheWaysToAnAccountWithoutABackArrow)
{
    TestWindow w;
    MyNavi::knownPages().signup = {};
    Common::closeAllOpenMustLogin(nullptr);
    TestWindow::settle();
    auto* start = qobject_cast<ActivityMustLogin*>(w.navi()->currentPage());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(w.navi()->pages().size(), 1);
    EXPECT_EQ(H::texts(start), (QStringList{kTitle, kChoose}));
    auto* bar = start->findChild<MyAppBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->backButton(), nullptr);
    EXPECT_TRUE(start->findChildren<QToolButton*>(QStringLiteral("appBarBack")).isEmpty());
    // The sign-up entry shows only once its page is in place.
    EXPECT_EQ(H::buttons(start), QStringList{S::login()});

    MyNavi::knownPages().signup = [] { return new Activity; };
    // The page on screen was built while signup was empty. A second call brings up one that sees
    // the new entry, and the old pointer must not be used after it.
    Common::closeAllOpenMustLogin(nullptr);
    TestWindow::settle();
    start = qobject_cast<ActivityMustLogin*>(w.navi()->currentPage());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(H::buttons(start), (QStringList{S::login(), S::signup()}));
    ASSERT_TRUE(H::press(S::signup(), start));
    // Two pages are the start page and the sign-up page above it, so the second start page
    // replaced the first instead of being stacked on it.
    EXPECT_EQ(w.navi()->pages().size(), 2);
}

TEST_F(ActivityMustLoginTest, DrawnWhileAnAccountIsLoggedInItGivesWayToTheMainPage)
{
    TestAccount::logIn();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    TestWindow w;
    Common::closeAllOpenMustLogin(nullptr);
    ASSERT_TRUE(waitForTop<ActivityMain>(w.navi()));
    EXPECT_EQ(w.navi()->pages().size(), 1);
}

TEST_F(ActivityMustLoginTest, MainWindowLoggedOutLeadsFromTheSplashToTheStartPageAndBack)
{
    MainWindow window;
    window.show();
    MyNavi* navi = window.navi();
    ASSERT_TRUE(waitForTop<ActivityMustLogin>(navi));
    EXPECT_EQ(navi->pages().size(), 1);
    Screenshots::save(&window, QStringLiteral("start_page"));

    // Closing the login page without logging in shows the start page again.
    ASSERT_TRUE(H::press(S::login(), navi->currentPage()));
    ASSERT_NE(qobject_cast<ActivityLogin*>(navi->currentPage()), nullptr);
    EXPECT_EQ(navi->pages().size(), 2);
    Screenshots::save(&window, QStringLiteral("start_login_page"));
    auto* back = navi->currentPage()->findChild<MyAppBar*>()->backButton();
    QTest::mouseClick(back, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(qobject_cast<ActivityMustLogin*>(navi->currentPage()), nullptr);
    EXPECT_EQ(navi->pages().size(), 1);
    EXPECT_TRUE(H::hasText(kChoose, navi->currentPage()));

    // Once an account is in, the start page is drawn for the last time.
    TestAccount::logIn();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    // Closing the login page by hand plays the part of a finished login: the start page comes to
    // the top again and now finds an account.
    ASSERT_TRUE(H::press(S::login(), navi->currentPage()));
    navi->closePage(navi->currentPage());
    ASSERT_TRUE(waitForTop<ActivityMain>(navi));
    EXPECT_EQ(navi->pages().size(), 1);
}
