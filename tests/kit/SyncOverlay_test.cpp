/*
 * Checks what the user sees while a sync runs: progress over the page on the first one, only a
 * status line on later ones, and a dialog when the first one fails. Each test writes unsent rows
 * or puts a row on the server, starts a run through SyncSeed::Call and waits for it to end.
 * Delayed replies hold a run open long enough to look at the overlay. The fixture begins with an
 * account that has never synced, which is what makes a run count as the first.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <memory>

#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/sync/Sync.h"
#include "kit/WaitOverlay.h"
#include "kit/Waiting.h"
#include "net/CustomHttpClient.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SyncSeed.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

namespace {

const QString kUploadPath = QStringLiteral("/app/velmora/add_to_server.php");
const QString kFailed = QStringLiteral("خطا در همگام سازی");

class SyncOverlayTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        SyncSeed::allInStep();
        ASSERT_EQ(Sync::getLastSync(), Sync::neverSynced) << "a new account has never synced";
    }
    void TearDown() override
    {
        // A run still going would work on an account that is being torn down, so each test has to
        // end idle.
        EXPECT_TRUE(SyncSeed::idle());
        QTest::qWait(100);
        // The time-out is shared by the whole process. It is put back here too, because a failed
        // assertion can leave a test before its own reset.
        HttpPostOptions::syncTimeout = 60000;
        AccountFixture::TearDown();
    }

    // Unsent rows, written as one save (which asks for one run after its commit).
    static void unsent(int rows)
    {
        // Without the shared transaction every insert would be a save of its own.
        DBTransaction transaction;
        for (int i = 1; i <= rows; ++i)
            ASSERT_NE(DB::insert("person", {{"person_id", i}}, true), 0);
        ASSERT_TRUE(transaction.commit());
    }
    // Stores a last sync time for the account, so that the next run counts as a later one.
    static void syncedBefore()
    {
        MyPreferences::getPrefrences().setString(QStringLiteral("testuserLastSync"), QStringLiteral("2024-01-01 00:00:00"));
    }
    // The stored mark of a refused reply as text, with "0" when there is none.
    static QString pause()
    {
        return QString::number(
            MyPreferences::getPrefrences().getInt(QStringLiteral("testuser_last_send_data_error")).value_or(0));
    }
};

TEST_F(SyncOverlayTest, FirstSyncShowsItsProgressOverThePage)
{
    TestWindow window;
    TestServer server;
    // The late reply keeps the upload open while the overlay is looked at.
    server.setReply(kUploadPath, {.body = "[]", .delayMs = 600});
    server.setReply(QStringLiteral("/app/velmora/add_to_device.php"),
                    {.body = R"({"username":"testuser","may_be_more_data":0,"current_date":"2024-01-01 00:00:00"})"});
    // Enough rows for the total to need a thousands separator.
    unsent(1234);
    const SyncSeed::Call call(window.root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 20000));
    WaitOverlay* overlay = Waiting::shared().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->cancellable());
    EXPECT_TRUE(overlay->hasProgressCircle());
    // The reply is still on its way, so none of the 1234 rows counts as sent yet.
    EXPECT_EQ(overlay->message(),
              "درحال ارسال اطلاعات...\n(" + ::Test::bold("۰") + " از " + ::Test::bold("۱٬۲۳۴") + ")");
    Screenshots::save(window.window(), "sync_first_progress");
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
}

TEST_F(SyncOverlayTest, LaterRunsShowNoOverlayAndNoDialog)
{
    syncedBefore();
    TestWindow window;
    TestServer server;
    // This reply makes the run fail, to show that even a failure stays off the page once the
    // account has synced before.
    server.setReply(kUploadPath, {.body = "error", .delayMs = 300});
    unsent(3);
    QObject bar;
    QStringList status;
    Sync::setStatusReceiver(&bar, [&](const QString& text) { status << text; });
    const SyncSeed::Call call(window.root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 20000));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    ASSERT_TRUE(call.ended());
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    // Told only on the status line, which clears a second later.
    EXPECT_EQ(status, (QStringList{"ارسال اطلاعات...", kFailed}));
    // The third entry is the empty text that clears the line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.size() == 3; }, 3000));
    EXPECT_EQ(status.last(), "");
}

TEST_F(SyncOverlayTest, FirstDownloadEndsUnderTheProcessingOverlay)
{
    TestWindow window;
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("testuser")));
    // Puts the row on the server only, so the run has something to download.
    ASSERT_EQ(SyncSeed::upload({{{"table", "person"}, {"person_id", 10}, {"name", "علی"}, {"update_time_milli", qint64(1700000000000)}}})
                  .size(),
              1);
    // Looked at when the count of rows is told, which comes just before the processing.
    QObject page;
    QStringList overlays;
    Sync::setStatusReceiver(&page, [&](const QString& text) {
        // The status is told just before the processing overlay appears, so the look waits for the
        // next turn of the event loop.
        if (text == QStringLiteral("1 ردیف دریافت شد. "))
            QTimer::singleShot(0, &page, [&] {
                // The suffix lets one comparison check both the message and that this overlay can
                // be cancelled.
                if (WaitOverlay* overlay = Waiting::shared().overlay())
                    overlays << overlay->message() + (overlay->cancellable() ? " cancellable" : "");
            });
    });
    const SyncSeed::Call call(window.root());
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_EQ(overlays, QStringList{"درحال پردازش اطلاعات... cancellable"});
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    // The row has to be in the local database as well, not just counted.
    EXPECT_EQ(DB::value("SELECT name FROM person WHERE person_id = 10").toString(), "علی");
}

// Each real failure of the first sync is told in the dialog with its own text; only a
// reply that is not a success pauses the runs.
TEST_F(SyncOverlayTest, FirstSyncFailuresSayWhatWentWrong)
{
    TestWindow window;
    unsent(2);
    // Starts one run and expects one dialog with the common title and the given text, then checks
    // the pause mark. Closing the dialog at the end lets the next failure count from zero. The two
    // unsent rows are never accepted, so each run has something to send.
    const auto failsWith = [&](const QString& text, bool paused) {
        ASSERT_TRUE(SyncSeed::Call(window.root()).ended());
        TestWindow::settle();
        ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
        EXPECT_TRUE(DialogHelpers::hasText(kFailed));
        EXPECT_TRUE(DialogHelpers::hasText(text)) << DialogHelpers::texts().join(" | ").toStdString();
        EXPECT_EQ(pause() != "0", paused);
        Screenshots::save(window.window(), "sync_first_failure");
        ASSERT_TRUE(DialogHelpers::press("باشه"));
        TestWindow::settle();
    };
    {
        SCOPED_TRACE("an untrusted certificate");
        const RefServer server({.tls = true});
        failsWith("خطای امنیتی ارتباط با سرور (SSL/TLS)", false);
    }
    {
        SCOPED_TRACE("a server gone once the batch is ready");
        // Held by pointer so that it can be destroyed in the middle of a run: the status text
        // comes when the batch is ready, and the connection then finds no server.
        auto server = std::make_unique<TestServer>();
        QObject page;
        Sync::setStatusReceiver(&page, [&](const QString& text) {
            if (text == "ارسال اطلاعات...")
                server.reset();
        });
        failsWith("مشکل ارتباط شبکه", false);
    }
    {
        SCOPED_TRACE("a reply later than the time-out");
        // The reply takes 1500 ms against a limit of 300, so the time-out comes first.
        HttpPostOptions::syncTimeout = 300;
        TestServer server;
        server.setReply(kUploadPath, {.body = "[]", .delayMs = 1500});
        failsWith("پاسخ سرور بیش از حد طول کشید", false);
        HttpPostOptions::syncTimeout = 60000;
    }
    {
        SCOPED_TRACE("a reply that is not a list");
        TestServer server;
        // This case has to stay last, since the pause it sets would refuse the runs of any case
        // after it.
        server.setReply(kUploadPath, {.body = "error"});
        failsWith("خطای در همگامسازی اطلاعات", true);
        // Within 30 s of it a run is refused before it asks the server anything.
        const SyncSeed::Call refused(window.root());
        ASSERT_TRUE(refused.ended());
        EXPECT_EQ(refused.answers(), QList<bool>{false});
        // Still the one request of the failed run, so the refused one sent nothing.
        EXPECT_EQ(server.requests().size(), 1);
    }
}

} // namespace
