/*
 * Checks the sync page first without a server, then against a local one: the values in its state
 * table, the measured delay, and runs started by the button or by pulling the page down. The page
 * is opened through its role and the delay is waited for before a run starts. Texts change quickly
 * during a run, so a timer samples the table's cells and the tests compare the recorded sequence
 * afterwards. Sync keeps its state in statics, so a run left over from one test would reach into
 * the next, and teardown therefore waits for it to end.
 */
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/sync/Sync.h"
#include "kit/MyBtn.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/ProgressCircle.h"
#include "kit/RefreshArea.h"
#include "pages/sync/ActivitySync.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/SyncSeed.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Labels are matched against the whole cell text, so a change of wording on the page makes valueOf
// return an empty string.
const QString kLastSync = QStringLiteral("آخرین همگام سازی");
const QString kWaiting = QStringLiteral("ردیف های در انتظار همگام سازی");
const QString kStatus = QStringLiteral("وضعیت همگام سازی");
const QString kDelay = QStringLiteral("تاخیر اتصال به سرور");
const QString kDone = QStringLiteral("همگام سازی انجام شد.");

class ActivitySyncTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // Leaves no rows waiting, so the waiting counts in the tests come from rows the tests add
        // themselves.
        SyncSeed::allInStep();
        window_ = std::make_unique<TestWindow>();
    }
    void TearDown() override
    {
        // The run has to be over before the window and the account it works with are taken down.
        EXPECT_TRUE(SyncSeed::idle());
        QTest::qWait(100);
        window_.reset();
        // The clock is shared by the process, and a time pinned by one test would otherwise carry
        // over into the next.
        Clock::reset();
        AccountFixture::TearDown();
    }

    // The sync page as its openers open it: through its role on the page stack.
    ActivitySync* open()
    {
        Common::openActivity(MyNavi::knownPages().sync());
        auto* page = qobject_cast<ActivitySync*>(window_->navi()->currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // The value beside a label of the page's table, markup removed.
    static QString valueOf(ActivitySync* page, const QString& label)
    {
        // Looked up on each call, not kept, because the page draws its table again. The cells
        // alternate between label and value, so a value is the cell right after its label.
        const QList<MyText*> cells = page->findChild<QWidget*>("syncState")->findChildren<MyText*>();
        // Written as i + 1 < size so that the last cell is never asked for a neighbour, and an
        // empty list skips the loop.
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            if (H::plain(cells[i]->text()) == label)
                return H::plain(cells[i + 1]->text());
        }
        return {};
    }
    static bool measuring(ActivitySync* page)
    {
        // The progress circle exists just while the delay is being measured, so finding it is the
        // test.
        return page->findChild<QWidget*>("syncState")->findChild<ProgressCircle*>("pingProgress") != nullptr;
    }
    // Every value the label shows from now on, once each time it changes.
    static std::shared_ptr<QStringList> follow(ActivitySync* page, const QString& label, QTimer& timer)
    {
        // Shared between the caller and the timer's lambda, so it lives as long as either needs
        // it. The current value is recorded straight away.
        auto seen = std::make_shared<QStringList>(QStringList{valueOf(page, label)});
        // Passing the page as context drops the connection when the page is destroyed, before the
        // lambda could read a dead widget.
        QObject::connect(&timer, &QTimer::timeout, page, [page, label, seen] {
            const QString value = valueOf(page, label);
            // Drops repeats that follow one another, while a value that returns later is recorded
            // again.
            if (seen->isEmpty() || seen->last() != value)
                seen->append(value);
        });
        // An interval of 0 fires on each pass of the event loop. Following a second label with the
        // same timer restarts it and keeps both connections.
        timer.start(0);
        return seen;
    }

    // Held by pointer so that TearDown can destroy the window before the account; a plain member
    // would outlive TearDown.
    std::unique_ptr<TestWindow> window_;
};

TEST_F(ActivitySyncTest, BeforeAnyDownloadWithoutAServer)
{
    const ScopedEnv noServer("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    // Pins today to 1 June 2024. The date shown, 1400/10/11, is 1 January 2022, two years and five
    // months earlier, so the text says 2 years whenever the test runs.
    Clock::setMilli(QDateTime(QDate(2024, 6, 1), QTime(12, 0)).toMSecsSinceEpoch());
    ActivitySync* page = open();
    EXPECT_TRUE(measuring(page)) << "the delay is being measured";
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(ActivitySync::title, page));
    EXPECT_EQ(valueOf(page, kLastSync), "00:00:00 - 1400/10/11 (2 سال پیش)");
    EXPECT_EQ(valueOf(page, kWaiting), "0");
    EXPECT_EQ(valueOf(page, kStatus), kDone);

    // A ping of -1 stands for a failed attempt to reach the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->ping() == -1; }, 10000));
    EXPECT_FALSE(measuring(page));
    EXPECT_EQ(valueOf(page, kDelay), "عدم اتصال به سرور");

    // The button stays: its run cannot start, and the page is drawn again all the same.
    QTest::mouseClick(page->syncButton(), Qt::LeftButton);
    // The ping is still -1 from the first attempt, so the wait also asks for the progress circle
    // to be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->ping() == -1 && !measuring(page); }, 10000));
    EXPECT_EQ(valueOf(page, kStatus), kDone);
    // A run that could not start must not move the time of the last sync.
    EXPECT_EQ(Sync::getLastSync(), Sync::neverSynced);
    Screenshots::saveAtSizes(window_->window(), "sync_page");

    // Narrow, the labels and values wrap; each row keeps the height it needs, under the bar.
    auto* section = page->findChild<MyExpandLayout*>();
    const int barHeight = section->bar()->height();
    QWidget* table = page->findChild<QWidget*>("syncState");
    window_->window()->resize(300, 300);
    TestWindow::settle();
    TestWindow::settle();
    table = page->findChild<QWidget*>("syncState");
    // At 300 pixels the texts take more lines; a table lower than heightForWidth asks for would
    // cut them off.
    EXPECT_GE(table->height(), table->heightForWidth(table->width()));
    EXPECT_EQ(section->bar()->height(), barHeight);
}

TEST_F(ActivitySyncTest, FollowsARunFromItsButton)
{
    RefServer server;
    RefServer::logIn(server.owner(userName()));
    // The key begins with the user's name, so this gives the current account an earlier sync to
    // start from.
    MyPreferences::getPrefrences().setString(userName() + "LastSync", "2024-01-01 00:00:00");
    {
        // Rows waiting to go up, written without asking for a run.
        DBTransaction transaction;
        // With batches of 200, 450 rows make two full batches and a last one of 50.
        for (int id = 1; id <= 450; ++id)
            ASSERT_NE(DB::insert("person", {{"person_id", id}}, false), 0);
        ASSERT_TRUE(transaction.commit());
    }
    // Rows inserted with false are not waiting; setting send_to_server to 0 puts them in the
    // queue.
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = 0"));

    ActivitySync* page = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->ping() > 0; }, 10000));
    EXPECT_TRUE(valueOf(page, kDelay).startsWith(QString::number(page->ping()) + " میلی ثانیه  ("))
        << valueOf(page, kDelay).toStdString();

    QTimer sampler;
    const std::shared_ptr<QStringList> waiting = follow(page, kWaiting, sampler);
    const std::shared_ptr<QStringList> status = follow(page, kStatus, sampler);
    QTest::mouseClick(page->syncButton(), Qt::LeftButton);
    // Waits until the run has really begun, so that the second press falls inside it.
    ASSERT_TRUE(QTest::qWaitFor([] { return Sync::SyncProgressExist.load(); }, 10000));
    // A second press while it runs starts nothing more.
    QTest::mouseClick(page->syncButton(), Qt::LeftButton);
    ASSERT_TRUE(SyncSeed::idle());
    TestWindow::settle();
    sampler.stop();

    // Batches of 200 rows: the count falls as the server confirms each.
    EXPECT_EQ(*waiting, (QStringList{"0", "450", "250", "50", "0"}));
    EXPECT_EQ(Sync::counters().unsendCount, 450) << "one run";
    EXPECT_EQ(Sync::counters().sentCount, 450);
    EXPECT_TRUE(status->contains("ارسال اطلاعات..."));
    EXPECT_TRUE(status->contains("دریافت اطلاعات"));
    EXPECT_TRUE(status->contains("450 ردیف دریافت شد. "));
    // The empty text at the end leaves the last words in place.
    EXPECT_EQ(status->last(), kDone);
    EXPECT_EQ(valueOf(page, kStatus), kDone);
    // The clock is not pinned here, so just the relative ending is compared.
    EXPECT_TRUE(valueOf(page, kLastSync).endsWith("(چند لحظه پیش)")) << valueOf(page, kLastSync).toStdString();
    Screenshots::save(window_->window(), "sync_page_after_run");
}

TEST_F(ActivitySyncTest, PullingThePageDownStartsARun)
{
    RefServer server;
    RefServer::logIn(server.owner(userName()));
    ActivitySync* page = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->ping() > 0; }, 10000));
    QTimer sampler;
    const std::shared_ptr<QStringList> status = follow(page, kStatus, sampler);
    auto* body = page->findChild<RefreshArea*>();
    ASSERT_NE(body, nullptr);
    body->pull();
    // Relies on isRefreshing being true as soon as pull returns; otherwise the wait would end at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !body->isRefreshing(); }, 20000));
    sampler.stop();
    EXPECT_TRUE(status->contains("دریافت اطلاعات"));
    EXPECT_EQ(status->last(), kDone);
    // This test sets no earlier sync time, so a changed value shows that the run got through.
    EXPECT_NE(Sync::getLastSync(), Sync::neverSynced);
}

} // namespace
