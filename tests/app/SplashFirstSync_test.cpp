/*
 * Runs a real start-up of the main window for an account with no sync date yet, against a server
 * that already holds one person row. It follows the window from the splash page, through the
 * running sync, to a single main page with that row in the local database. The fixture closes the
 * account before and after, so the window has to open it by itself.
 */
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/MainWindow.h"
#include "app/Splash.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "kit/MyNavi.h"
#include "support/RefServer.h"
#include "support/SyncSeed.h"
#include "support/TestAccount.h"

namespace {

void forgetAccount()
{
    // The recomputation start-up left running must be done before its files go.
    QThreadPool::globalInstance()->waitForDone();
    DB::dispose();
    G::yearCacheClear();
    G::currencyDispose();
}

class SplashFirstSyncTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        forgetAccount();
    }
    void TearDown() override
    {
        EXPECT_TRUE(SyncSeed::idle());
        forgetAccount();
        TestAccount::TearDown();
    }
};

} // namespace

TEST_F(SplashFirstSyncTest, ANeverSyncedAccountOpensTheMainPageOnceItsRowsAreIn)
{
    // Declared before the window, so it is destroyed after it and can answer for the window's
    // whole life.
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("testuser")));
    // What another device of the account has sent.
    ASSERT_EQ(SyncSeed::upload({{{"table", "person"}, {"person_id", 10}, {"name", "علی"},
                                 {"update_time_milli", qint64(1700000000000)}}})
                  .size(),
              1);
    MainWindow window;
    window.show();
    // Waiting for the flag proves the run has begun; without it the splash check could pass before
    // any sync started.
    ASSERT_TRUE(QTest::qWaitFor([] { return Sync::SyncProgressExist.load(); }, 5000));
    EXPECT_NE(qobject_cast<Splash*>(window.navi()->currentPage()), nullptr) << "the splash page waits for the run";

    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ActivityMain*>(window.navi()->currentPage()) != nullptr; }, 20000));
    EXPECT_EQ(window.navi()->pages().size(), 1);
    EXPECT_EQ(DB::value("SELECT name FROM person WHERE person_id = 10").toString(), "علی");
    EXPECT_NE(Sync::getLastSync(), Sync::neverSynced);
    // The run's end opens one page, however long the splash page still lives.
    QTest::qWait(300);
    EXPECT_EQ(window.navi()->pages().size(), 1);
}
