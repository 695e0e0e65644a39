/*
 * Checks the program's top window as a user meets it: its title and sizes, and the question it
 * asks before closing. The closing tests start a real MainWindow, which goes from its splash page
 * to the main page by itself, and then call close() at different moments of that path. The window
 * is local to each test, so it is gone before the fixture waits for pool work and closes the
 * database.
 */
#include <QAbstractButton>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "app/MainWindow.h"
#include "app/Splash.h"
#include "kit/MyNavi.h"
#include "data/DB.h"
#include "core/S.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

namespace {

class MainWindowTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        // The key is the user name with LastSync appended, so for a user "abc" it is
        // "abcLastSync". It is written after the base set-up, which provides the user name.
        MyPreferences::getPrefrences().setString(userName() + QStringLiteral("LastSync"),
                                                 QStringLiteral("2024-05-01 10:00:00"));
    }
    void TearDown() override
    {
        // Pool work comes first because a job still running could use the database or fill the
        // caches again after they were dropped.
        QThreadPool::globalInstance()->waitForDone();
        DB::dispose();
        G::yearCacheClear();
        G::currencyDispose();
        TestAccount::TearDown();
    }
};

} // namespace

TEST_F(MainWindowTest, WindowSettings)
{
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), S::app_name());
    EXPECT_EQ(window.size(), QSize(800, 600));
    window.show();
    // QWidget::resize() is bounded by the minimum size, so asking for 100 by 100 must stop at 300
    // or more each way.
    window.resize(100, 100);
    EXPECT_GE(window.width(), 300);
    EXPECT_GE(window.height(), 300);
}

TEST_F(MainWindowTest, CloseAsksFirstNoKeepsTheWindowYesClosesDatabaseThenWindow)
{
    MainWindow window;
    window.show();
    // Waits for the splash page to give way to the main page. The database must be open here, or
    // finding it closed at the end would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ActivityMain*>(window.navi()->currentPage()) != nullptr; }, 5000));
    ASSERT_FALSE(DB::connectionUserName().isEmpty());

    window.close();
    TestWindow::settle();
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خروج")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای خروج از برنامه مطمئن هستید؟")));
    Screenshots::saveAtSizes(&window, QStringLiteral("close_confirmation"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("خیر")));
    TestWindow::settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_FALSE(DB::connectionUserName().isEmpty());

    window.close();
    TestWindow::settle();
    // Looked at as "بله" is handled: the program ends with its window, so a run under way
    // that reads the database again afterwards is moot.
    QAbstractButton* yes = DialogHelpers::button(QStringLiteral("بله"));
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(DB::connectionUserName().isEmpty());
}

TEST_F(MainWindowTest, CloseWhileTheSplashPageIsLoadingAsksTheSame)
{
    MainWindow window;
    window.show();
    // One pass of the event loop, with no wait for the main page as above, so close() arrives
    // while loading is still going on. The question is left unanswered and the window must stay.
    QCoreApplication::processEvents();
    window.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای خروج از برنامه مطمئن هستید؟")));
    EXPECT_TRUE(window.isVisible());
}
