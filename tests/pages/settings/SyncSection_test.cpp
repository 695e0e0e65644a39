/*
 * Checks the three rows of the sync settings: downloading again, sending everything again and
 * repairing the database. Tests raise the static sync flag to stand for a run under way, and use a
 * reference server when a real or a refused exchange is needed. Results are read from the dialogs,
 * the stored time of the last sync and the send_to_server column. The download is refused while
 * the flag is up, but the repair ignores it.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/S.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/sync/Sync.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "pages/settings/SyncSection.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SectionFixture.h"
#include "support/SettingsSections.h"
#include "support/SyncSeed.h"
#include "support/TestWindow.h"

namespace {

const QString kDownload = QStringLiteral("دریافت مجدد اطلاعات از سرور");
const QString kSend = QStringLiteral("ارسال مجدد اطلاعات دستگاه به سرور");
const QString kRepair = QStringLiteral("تصحیح دیتابیس");

class SyncSectionTest : public SectionFixture<SyncSection> {
protected:
    SyncSectionTest()
        : SectionFixture("همگام سازی")
    {
    }

    // The flag goes down first, because a test may end with it still raised by hand and no run
    // would ever lower it.
    void TearDown() override
    {
        Sync::SyncProgressExist = false;
        EXPECT_TRUE(SyncSeed::idle());
        SectionFixture::TearDown();
    }

    // Texts are joined before the search, so part of a message is enough to match.
    static bool shows(const QString& text)
    {
        return QTest::qWaitFor([&] { return DialogHelpers::texts().join('\n').contains(text); }, 20000);
    }
};

} // namespace

TEST_F(SyncSectionTest, DownloadAgainNeedsNoRunUnderWayAndAConnection)
{
    open();
    Screenshots::save(window_->window(), QStringLiteral("sync_section"));
    const QString before = Sync::getLastSync();
    Sync::SyncProgressExist = true;
    tap(kDownload);
    EXPECT_TRUE(DialogHelpers::hasText(S::system_doing_sync_prosecc()));
    MyNavi::navi()->pop();
    Sync::SyncProgressExist = false;

    // The test's server address is a closed port.
    tap(kDownload);
    ASSERT_TRUE(shows("اتصال به اینترنت یافت نشد."));
    // An attempt that found no connection must leave the time of the last sync alone.
    EXPECT_EQ(Sync::getLastSync(), before);
}

TEST_F(SyncSectionTest, DownloadAgainTellsTheEndOfTheRun)
{
    RefServer server;
    RefServer::logIn(server.owner("testuser"));
    MyPreferences::getPrefrences().setString("testuserLastSync", "2024-01-01 00:00:00");
    open();
    tap(kDownload);
    ASSERT_TRUE(shows("عملیات با موفقیت انجام شد."));
    // Checked against both the reset value and the old stamp, so only a time written by this run
    // passes.
    EXPECT_NE(Sync::getLastSync(), Sync::neverSynced);
    EXPECT_NE(Sync::getLastSync(), "2024-01-01 00:00:00");
}

TEST_F(SyncSectionTest, SendEverythingAgainMarksEveryRowRemovedOnesToo)
{
    RefServer server;
    RefServer::logIn(server.owner("testuser"));
    MyPreferences::getPrefrences().setString("testuserLastSync", "2024-01-01 00:00:00");
    open();
    // A row flagged as removed, to show that sending again does not skip it.
    DB::insert("person", {{"name", "حذف شده"}, {"remove", 1}}, false);
    DB::insert("buy_sell", {{"seller_id", -1}}, false);
    // Starts from rows in step, so a mark of -1 found later can come only from the send row.
    SyncSeed::allInStep();

    tap(kSend);
    ASSERT_TRUE(shows("تنها در صورتی که از صحت اطلاعات داخل دستگاه اطمینان دارید این فرایند را انجام دهید."));
    TestWindow::settle();
    Screenshots::save(window_->window(), QStringLiteral("sync_send_everything"));
    ASSERT_TRUE(DialogHelpers::press("لغو"));
    TestWindow::settle();
    // Pressing cancel must mark nothing.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE send_to_server = -1"), 0);

    // The server refuses the upload, so the marks stay to be seen.
    server.hooks().force({.path = "/app/velmora/add_to_server.php", .action = "add_date_to_server", .status = 500});
    tap(kSend);
    ASSERT_TRUE(shows("تنها در صورتی"));
    ASSERT_TRUE(DialogHelpers::press("ادامه"));
    ASSERT_TRUE(shows("خطا در همگام سازی"));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    // No row in any table may lack the mark. An empty table passes trivially, so the removed
    // person is counted by itself below.
    for (const QString& table : DBHelper::tabels())
        EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM \"" + table + "\" WHERE send_to_server <> -1"), 0)
            << table.toStdString();
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE remove = 1 AND send_to_server = -1"), 1);
    // Shows that the server heard the upload and the failure was not a lost connection.
    EXPECT_TRUE(server.hooks().lastRequest("add_date_to_server").has_value());
    // The reply was forced without a limit on its uses, so it stands until cleared.
    server.hooks().clearForced();
}

TEST_F(SyncSectionTest, RepairRunsDuringASyncAndWithoutAConnection)
{
    open();
    const qint64 fund = MoneySeed::fund("صندوق");
    DB::insert("deposit", {{"fund_acc_id", fund}, {"price", 250}}, false);
    Sync::SyncProgressExist = true;
    tap(kRepair);
    ASSERT_TRUE(shows("عملیات با موفقیت انجام شد."));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    // The only deposit is 250, so the stored total must equal it after the repair.
    EXPECT_EQ(MoneySeed::text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", {fund}).toDouble(), 250);
    // The repair neither waits for the flag nor lowers it.
    EXPECT_TRUE(Sync::SyncProgressExist);
}
