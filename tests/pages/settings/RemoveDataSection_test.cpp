/*
 * Takes the three data removals of the settings page through their whole flow: a reminder to back
 * up, a confirmation, a countdown, and then the removal or its refusal. reachCountdown brings a
 * row to the running countdown, tick moves it by hand, and endedWith waits for the closing
 * message. The tests then count table rows to see what went and what stayed. Some run with no
 * server, others against a local reference server whose replies can be forced. The sync flag is
 * shared by backups, removals and sync runs, so tests that raise it by hand do so only after the
 * backup is done.
 */
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ServerContext.h"
#include "TestHooks.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/AccountData.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "pages/settings/BackupSection.h"
#include "pages/settings/RemovalCountdown.h"
#include "pages/settings/RemoveDataSection.h"
#include "pages/settings/SyncLock.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/QtPrint.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SectionFixture.h"
#include "support/SettingsSections.h"
#include "support/StockSeed.h"
#include "support/SyncSeed.h"
#include "support/TestWindow.h"

namespace {

// Each title finds its row and is also expected as text in the confirmation that the row opens.
const QString kClear = QStringLiteral("صفر کردن اطلاعات");
const QString kDevice = QStringLiteral("حذف اطلاعات دستگاه");
const QString kServer = QStringLiteral("حذف اطلاعات سرور");

class RemoveDataSectionTest : public SectionFixture<RemoveDataSection> {
protected:
    RemoveDataSectionTest()
        : SectionFixture("حذف اطلاعات")
    {
    }

    void SetUp() override
    {
        SectionFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        // Static intervals, set before a test opens the section so that its waits take
        // milliseconds.
        BackupSection::settleMs = 5;
        SyncLock::retryMs = 10;
        // The ticks are the test's to give.
        RemovalCountdown::tickMs = 100000000;
    }
    void TearDown() override
    {
        // A run still going would be working on an account that is about to be taken down, so its
        // end is awaited first.
        EXPECT_TRUE(SyncSeed::idle());
        Sync::SyncProgressExist = false;
        Login::setLogAsMarketer(false);
        SectionFixture::TearDown();
    }
    static void choose(const QString& path) { SettingsSections::choose(path); }

    // The reminder's "باشه" runs the backup; an empty path cancels its save dialog.
    void backUpFromReminder(const QString& path)
    {
        // A failing ASSERT returns from this helper only; the calling test goes on to its next
        // statement.
        ASSERT_TRUE(DialogHelpers::hasText("ابتدا فایل پشتیبان تهیه کنید."));
        ASSERT_TRUE(DialogHelpers::press(S::ok()));
        choose(path);
        // The reminder offers no callback, so the flag going down is the sign that the backup
        // ended, whether written or cancelled.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Sync::SyncProgressExist; }, 20000));
        TestWindow::settle();
        // A written backup leaves a result dialog and a cancelled one leaves none, so the loop may
        // not run at all.
        while (DialogHelpers::openDialogCount() > 0)
            MyNavi::navi()->pop();
        TestWindow::settle();
    }

    // Up to the countdown: the reminder's backup, the confirmation, no start password.
    void reachCountdown(const QString& row)
    {
        // Runs that the seeded rows started end first: whole-account work waits for none.
        ASSERT_TRUE(SyncSeed::idle());
        // The section remembers a written backup, so the reminder comes up only on the first call
        // in a test, and later calls go straight to the confirmation.
        if (!section_->backupTaken()) {
            tap(row);
            backUpFromReminder(out_.filePath("backup"));
        }
        tap(row);
        ASSERT_TRUE(DialogHelpers::hasText(row));
        // Enter accepts the confirmation with nothing typed.
        DialogHelpers::pressEnter();
        TestWindow::settle();
        // tick dereferences the current countdown without a check, so its existence is settled
        // here.
        ASSERT_NE(RemovalCountdown::current(), nullptr);
    }

    // Needs a countdown that is still current at every step. The timer interval of 100,000,000 ms
    // is nearly 28 hours, so no tick of its own falls in between. Counting starts at 10, so eleven
    // calls take a new countdown through to its action.
    static void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            RemovalCountdown::current()->tick();
        TestWindow::settle();
    }

    // A table name cannot be bound as a parameter, so it is put into the text as a quoted
    // identifier.
    static qint64 rows(const QString& table) { return MoneySeed::count("SELECT COUNT(*) FROM \"" + table + "\""); }

    // Documents as a download leaves them, in step: no run starts for them.
    static void documents()
    {
        // The person and the product come first because the documents below refer to their ids.
        // The last argument, false, keeps the rows from counting as unsent; a row inserted with
        // true makes the device removal refuse.
        const qint64 person = DB::insert("person", {{"name", "مشتری"}}, false);
        const qint64 product = DB::insert("product", {{"name", "کالا"}}, false);
        DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", person}}, false);
        DB::insert("pay_recive", {{"payer_id", person}, {"receiver_id", -1}, {"amount", 100}}, false);
        DB::insert("in_out", {{"product_id", product}, {"store_id", 1}, {"input", 3}}, false);
    }

    // Later runs show no first-sync progress over the page.
    static void syncedBefore()
    {
        // The key starts with the account name, so this works only for testuser.
        MyPreferences::getPrefrences().setString("testuserLastSync", "2024-01-01 00:00:00");
    }

    // Both conditions must hold in the same poll. The text alone could appear while a run still
    // held the flag, and the next step would then meet a busy account.
    static bool endedWith(const QString& text)
    {
        return QTest::qWaitFor([&] { return !Sync::SyncProgressExist && DialogHelpers::texts().join('\n').contains(text); },
                               20000);
    }

    QTemporaryDir out_;
};

} // namespace

TEST_F(RemoveDataSectionTest, EveryRemovalAsksForABackupThatWasWritten)
{
    open();
    Screenshots::save(window_->window(), QStringLiteral("remove_data_section"));
    tap(kClear);
    // A cancelled backup does not count.
    backUpFromReminder(QString());
    EXPECT_FALSE(section_->backupTaken());
    // A different row still asks, because the cancelled backup left nothing to remember.
    tap(kDevice);
    backUpFromReminder(out_.filePath("written"));
    EXPECT_TRUE(section_->backupTaken());
    EXPECT_TRUE(QFile::exists(out_.filePath("written.vbk")));
    // The backup taken from the second row also counts for the third, which opens its confirmation
    // at once.
    tap(kServer);
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای حذف تمامی اطلاعات ثبت شده بر روی دستگاه و سرور مطمئن هستید؟"));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{"ادامه"});
    // A tap beside it ends the flow.
    DialogHelpers::tapOutside();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(RemovalCountdown::current(), nullptr);
}

TEST_F(RemoveDataSectionTest, TheCountdownCancelsOrActsOnItsEleventhTick)
{
    open();
    documents();
    const qint64 invoices = rows("buy_sell");
    reachCountdown(kDevice);
    EXPECT_EQ(RemovalCountdown::current()->count(), 10);
    EXPECT_TRUE(DialogHelpers::hasText("حذف اطلاعات بعد از  10  ثانیه"));
    Screenshots::save(window_->window(), QStringLiteral("remove_data_countdown"));
    // Not dismissed by a tap beside it.
    DialogHelpers::tapOutside();
    // Ticking still works after the tap outside, and 10 less 3 leaves the 7 shown.
    tick(3);
    EXPECT_TRUE(DialogHelpers::hasText("حذف اطلاعات بعد از  7  ثانیه"));
    ASSERT_TRUE(DialogHelpers::press("لغو"));
    TestWindow::settle();
    EXPECT_EQ(RemovalCountdown::current(), nullptr);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(rows("buy_sell"), invoices);

    // An unsent row refuses the device removal.
    DB::insert("person", {{"name", "تازه"}}, true);
    // The insert may have started a run, and reachCountdown waits for its end. No server is
    // started in this test, so the row is still unsent when the countdown acts.
    reachCountdown(kDevice);
    tick(10);
    // The tenth tick takes the dialog down, yet the countdown stays current and nothing is removed
    // until one more tick.
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(rows("buy_sell"), invoices);
    tick(1);
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains("هنوز به سرور ارسال نشده است"));
    EXPECT_EQ(rows("buy_sell"), invoices);
    MyNavi::navi()->pop();
}

TEST_F(RemoveDataSectionTest, DeviceRemovalIsRefusedWhileASyncRuns)
{
    open();
    documents();
    const qint64 invoices = rows("buy_sell");
    // Must come before the flag is raised, since the backup inside it would be refused while a
    // sync seems to run.
    reachCountdown(kDevice);
    // A run that starts during the countdown still holds the lock when the action comes.
    Sync::SyncProgressExist = true;
    tick(11);
    EXPECT_TRUE(DialogHelpers::hasText(S::system_doing_sync_prosecc()));
    EXPECT_EQ(rows("buy_sell"), invoices);
    EXPECT_EQ(rows("person"), 1);
    // The refusal leaves the flag as it was, because another run owns it.
    EXPECT_TRUE(Sync::SyncProgressExist);
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    MyNavi::navi()->pop();
    Sync::SyncProgressExist = false;
}

TEST_F(RemoveDataSectionTest, DeviceRemovalOfflineEmptiesTheTablesAndTellsTheFailedRun)
{
    open();
    documents();
    // Gives the removal an image file to delete, which is looked for by name further down.
    SyncSeed::picture("person", 4321, SyncSeed::jpeg());
    reachCountdown(kDevice);
    tick(11);
    // The tables are emptied before the closing run, so being offline changes the message but does
    // not bring the rows back.
    ASSERT_TRUE(endedWith("خطا در همگام سازی"));
    EXPECT_FALSE(DialogHelpers::texts().join('\n').contains("با موفقیت"));
    // The list comes from the application itself, so a table added to it is checked here as well.
    for (const QString& table : AccountData::historyTables())
        EXPECT_EQ(rows(table), 0) << table.toStdString();
    EXPECT_EQ(rows("person"), 0);
    EXPECT_EQ(rows("product"), 0);
    EXPECT_FALSE(QFile::exists(G::imgDir() + "person_4321.jpg"));
    EXPECT_TRUE(QDir(G::imgDir()).exists());
    // The default rows are back, in step.
    EXPECT_EQ(rows("fund_acc"), 1);
    EXPECT_EQ(rows("store"), 1);
    EXPECT_EQ(rows("year"), 1);
    // Default rows that counted as unsent would make the next device removal refuse.
    EXPECT_EQ(AccountData::unsentCount(), 0);
}

TEST_F(RemoveDataSectionTest, DeviceRemovalEndsOnceTheRunCompleted)
{
    RefServer server;
    RefServer::logIn(server.owner("testuser"));
    syncedBefore();
    open();
    // The device removal refuses while any row is unsent, so the seeded rows are brought in step
    // first.
    SyncSeed::allInStep();
    // A chosen year is stored so that the test can see the removal forget it.
    MyPreferences::setString("selected_year_testuser", "0");
    reachCountdown(kDevice);
    tick(11);
    ASSERT_TRUE(endedWith("فرایند حذف اطلاعات از روی دستگاه با موفقیت به اتمام رسید."));
    EXPECT_TRUE(MyPreferences::getString("selected_year_testuser").isEmpty());
}

TEST_F(RemoveDataSectionTest, ClearingTheHistoryFollowsTheServersWord)
{
    RefServer server;
    RefServer::logIn(server.owner("testuser"));
    syncedBefore();
    open();
    documents();
    const qint64 invoices = rows("buy_sell");
    refserver::TestHooks& hooks = server.hooks();
    const std::string path = "/app/velmora/add_to_server.php";

    // Forced for one request only, so a later attempt does not meet this reply again.
    hooks.force({.path = path, .action = "remove_all_history", .status = 500, .body = "", .times = 1});
    reachCountdown(kClear);
    tick(11);
    // The failure leaves two dialogs open, and both are closed before the next attempt.
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::openDialogCount() == 2; }, 20000));
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains(".Code: 500"));
    EXPECT_EQ(rows("buy_sell"), invoices);
    while (DialogHelpers::openDialogCount() > 0)
        MyNavi::navi()->pop();

    // Status 200 is not enough: the body decides, and the local rows stay until the server has
    // agreed.
    hooks.force({.path = path, .action = "remove_all_history", .status = 200, .body = "error", .times = 1});
    reachCountdown(kClear);
    tick(11);
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::hasText("خطا. لطفا دوباره تلاش کنید."); }, 20000));
    EXPECT_EQ(rows("buy_sell"), invoices);
    while (DialogHelpers::openDialogCount() > 0)
        MyNavi::navi()->pop();

    // Both forced replies are used up, so this attempt gets the reference server's own answer.
    reachCountdown(kClear);
    tick(11);
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::hasText("عملیات با موفقیت انجام شد."); }, 20000));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    for (const QString& table : AccountData::historyTables())
        EXPECT_EQ(rows(table), 0) << table.toStdString();
    // Clearing the history empties the documents but keeps the people and products they referred
    // to.
    EXPECT_EQ(rows("person"), 1);
    EXPECT_EQ(rows("product"), 1);
}

TEST_F(RemoveDataSectionTest, ServerRemovalWaitsForARunningSyncThenStartsItsOwn)
{
    RefServer server;
    RefServer::logIn(server.owner("testuser"));
    syncedBefore();
    open();
    documents();
    reachCountdown(kServer);
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains("حذف اطلاعات سرور بعد از"));
    // A run under way: the local removal waits for its end.
    Sync::SyncProgressExist = true;
    // Unlike the device removal, this one is not refused while the flag is up; it tries again
    // until the flag is free.
    tick(11);
    // At a retry interval of 10 ms, 200 ms leaves room for about twenty attempts, none of which
    // may touch the rows.
    QTest::qWait(200);
    EXPECT_GT(rows("buy_sell"), 0);
    Sync::SyncProgressExist = false;
    ASSERT_TRUE(endedWith("عملیات با موفقیت انجام شد."));
    EXPECT_EQ(rows("buy_sell"), 0);
    EXPECT_EQ(rows("person"), 0);
    // The default account row is back after the removal, so the table holds one row and not zero.
    EXPECT_EQ(rows("fund_acc"), 1);
}

TEST_F(RemoveDataSectionTest, NonAdministratorsSeeNoRows)
{
    // Set before opening, so that the section is built for this role.
    Login::setLogAsMarketer(true);
    open();
    EXPECT_TRUE(section_->findChildren<MyListTile*>().isEmpty());
    EXPECT_TRUE(DialogHelpers::texts(section_).contains("دسترسی محدود"));
}
