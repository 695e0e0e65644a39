/*
 * Tests the dashboard, the first tab of the main page: its start-up jobs, the sales figures and
 * chart, the account switcher, badges, function keys and side menu. The figures are read on a
 * worker under a wait overlay, so a test opens the page, waits until the overlay is gone and then
 * compares the page's state with the texts it draws. The clock is fixed, which makes 1403/01/03
 * today and 1403/01/02 yesterday in the seeded sales. The sync flag, the page roles, the clock and
 * the thread pool are shared by the whole process, so the fixture puts them back before the
 * account closes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QDate>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QSemaphore>
#include <QSignalBlocker>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <functional>
#include <utility>

#include "app/ActivityMain.h"
#include "core/Clock.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/RefreshArea.h"
#include "kit/WaitOverlay.h"
#include "kit/Waiting.h"
#include "pages/dashboard/AccountSwitcher.h"
#include "pages/dashboard/ActivityCounter.h"
#include "pages/dashboard/SalesChart.h"
#include "support/AccountFixture.h"
#include "support/DashboardRoles.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/ScopedEnv.h"
#include "support/SyncSeed.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"
#include "support/TextFit.h"

namespace {

class ActivityCounterTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The tests compare shown texts word for word, so the language must not depend on what was
        // stored before.
        MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
        Clock::set(QDateTime(QDate(2024, 3, 22), QTime(12, 0))); // Friday 1403/01/03
    }
    void TearDown() override
    {
        DashboardRoles::clear();
        // Some tests raise this flag by hand; one that stops at a failed assertion would otherwise
        // leave a sync seemingly running for the next test.
        Sync::SyncProgressExist = false;
        Clock::reset();
        // The recomputation an account switch starts must end before the account goes.
        QThreadPool::globalInstance()->waitForDone();
        AccountFixture::TearDown();
    }

    ActivityCounter* open(TestWindow& w)
    {
        // The figures first, then the start-up's sync, which draws the page again when it ends.
        main_ = SideMenuPath::openMain(w);
        readingDone();
        // Null when the first tab is not the dashboard; the callers that go on to use the page
        // mostly assert this first.
        return qobject_cast<ActivityCounter*>(main_->tabPage());
    }
    // The figures are read on a worker under the wait overlay.
    static void readingDone()
    {
        // Passes at once when no overlay is up, so whatever starts the reading has to come before
        // this call.
        QTRY_VERIFY(Waiting::shared().overlay() == nullptr);
        TestWindow::settle();
    }
    template <typename T>
    static T* part(QWidget* page, const QString& name)
    {
        return page->findChild<T*>(name);
    }
    static bool shown(QWidget* page, const QString& name)
    {
        // A widget that was not made and one that is hidden count the same.
        auto* widget = page->findChild<QWidget*>(name);
        return widget != nullptr && widget->isVisible();
    }
    static QStringList textsOf(QWidget* widget)
    {
        QStringList texts;
        // Collects the texts as drawn, so a check on them shows that new figures reached the
        // screen and not just the page's state.
        for (const MyText* text : widget->findChildren<MyText*>())
            texts << text->shownText();
        return texts;
    }
    static void choose(AccountSwitcher* switcher, const QString& value)
    {
        QTest::mouseClick(switcher, Qt::LeftButton);
        // The list ignores a release that comes as quick as a double click after it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* view = switcher->view();
        // Finds the row by the entry's value, not its text or position, and clicks its middle. The
        // view gives the rectangle in its viewport's coordinates, so the click goes to the
        // viewport.
        const QRect row = view->visualRect(view->model()->index(switcher->findData(value), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        TestWindow::settle();
    }
    static void sale(const QString& date, const QString& amount)
    {
        // The assertion ends this helper, not the calling test; the failure is still recorded.
        ASSERT_NE(InvoiceSeed::sale({{"amount", amount}, {"date_time", date + QStringLiteral(" - 10:00:00")}}), 0);
    }

    // Other work holds the pool's one worker until the wait overlay shows (the start-up's
    // recomputation on a small machine): whatever is read on a worker waits for it. `atShow`
    // runs as the overlay shows.
    class BusyUntilTheOverlay : public QObject {
    public:
        // Caps the shared pool at one thread and gives that thread a job that waits on the gate.
        // Work queued afterwards, such as the reading of the figures, can't begin until the gate
        // opens.
        explicit BusyUntilTheOverlay(std::function<void()> atShow)
            : atShow_(std::move(atShow))
        {
            pool()->setMaxThreadCount(1);
            // A filter on the application object sees events for the other objects too, so the
            // overlay is caught without knowing where or when it is made.
            QCoreApplication::instance()->installEventFilter(this);
            // Never for good: a page that shows no overlay fails the test, it does not hang it.
            pool()->start([this] { (void)gate_.tryAcquire(1, 20000); });
        }
        ~BusyUntilTheOverlay() override
        {
            // Opens the gate first: if no overlay came, waiting for the pool would otherwise last
            // until the job's 20 seconds ran out. A second release merely raises the semaphore's
            // count.
            gate_.release();
            pool()->waitForDone();
            // The limit goes back up only after the pool is empty, so later tests get their usual
            // number of threads.
            pool()->setMaxThreadCount(threads_);
        }
        BusyUntilTheOverlay(const BusyUntilTheOverlay&) = delete;
        BusyUntilTheOverlay& operator=(const BusyUntilTheOverlay&) = delete;
        // What the overlay said when it showed; empty while none did.
        QString overlayText() const { return overlayText_; }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* overlay = event->type() == QEvent::Show ? qobject_cast<WaitOverlay*>(watched) : nullptr;
            // The stored text doubles as the mark that an overlay was seen, so the callback runs
            // once as long as the message is not empty.
            if (overlay != nullptr && overlayText_.isEmpty()) {
                overlayText_ = overlay->message();
                // Runs while the gate is still closed, so the callback sees the page before the
                // waiting work can finish.
                atShow_();
                gate_.release();
            }
            // False lets the event go on to its receiver; the filter only watches.
            return false;
        }

    private:
        static QThreadPool* pool() { return QThreadPool::globalInstance(); }
        // Taken as the member is initialised, before the constructor's body lowers the limit.
        const int threads_ = pool()->maxThreadCount();
        const std::function<void()> atShow_;
        // Starts with nothing to acquire, which is what makes the pool's job wait.
        QSemaphore gate_;
        QString overlayText_;
    };

    // The start-up's server calls fail at once, unless a test serves them itself.
    ScopedEnv offline_{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    // Records what the dashboard opens through its roles. A test calls fill() when it wants those
    // roles to exist.
    DashboardRoles opened_;
    // Set by opening the main page; the tests compare it with the navigator's current page to see
    // whether something lies on top.
    ActivityMain* main_ = nullptr;
};

} // namespace

TEST_F(ActivityCounterTest, TheFirstTabIsTheDashboardWithItsStartUpJobs)
{
    opened_.fill();
    // A leftover draft for the start-up to clear; the count below must be back at 0.
    ASSERT_NE(DB::insert(QStringLiteral("pay_recive_draft"), {{"amount", "10"}}, true), 0);
    // The counter covers the whole process, so the test compares it with its value before the page
    // opened.
    const int syncs = Sync::startCount();
    // Listens before the window exists, so the first calls of the start-up already reach it.
    TestServer server;
    TestWindow w;
    ActivityCounter* page = open(w);
    ASSERT_NE(page, nullptr);
    QTest::qWait(100);
    TestWindow::settle();
    EXPECT_GT(Sync::startCount(), syncs);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM pay_recive_draft")).toInt(), 0);
    EXPECT_TRUE(opened_.opened.contains(QStringLiteral("check messages")));
    // The picture and the version check may arrive in either order, so the test waits for two
    // requests and then searches among them.
    QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= 2, 5000);
    QStringList asked;
    // Joins path and action with a space. The picture's request has no action, so its entry ends
    // in that space, as the expected text below does.
    for (const TestServer::Request& request : server.requests())
        asked << request.path + u' ' + request.field(QStringLiteral("action"));
    EXPECT_TRUE(asked.contains(QStringLiteral("/app/velmora/login/userImages/testuser.jpg "))) << asked.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(asked.cbegin(), asked.cend(), [](const QString& a) { return a.endsWith(u" check_version"); }))
        << asked.join(u'|').toStdString();
    Screenshots::saveAtSizes(w.window(), QStringLiteral("dashboard"));
}

TEST_F(ActivityCounterTest, AfterALoginTheDashboardRunsTheFirstSyncAndShowsWhatItBrought)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("testuser")));
    // What the login page leaves: the next download is the account's first.
    Sync::resetSyncDates();
    ASSERT_TRUE(Sync::isFirstSync());
    // Today's sale of two items at 320, sent by another device of the account; the first
    // sync works its total out from its line.
    const qint64 sent = 1700000000000;
    // Both rows must be taken by the server: the sale and the line its total of 2 x 320 = 640 is
    // worked out from.
    ASSERT_EQ(SyncSeed::upload({{{"table", "buy_sell"}, {"buy_sell_id", 500}, {"seller_id", -1}, {"buyer_id", 7},
                                 {"amount", "640"}, {"date_time", "1403/01/03 - 10:00:00"}, {"year", G::year()},
                                 {"remove", 0}, {"update_time_milli", sent}},
                                {{"table", "in_out"}, {"in_out_id", 501}, {"buy_sell_id", 500}, {"product_id", 9},
                                 {"store_id", 1}, {"output", "2"}, {"price", "320"}, {"year", G::year()}, {"remove", 0},
                                 {"update_time_milli", sent}}})
                  .size(),
              2);
    // Counted before the page opens, so that a sync started during the opening is not missed.
    const int syncs = Sync::startCount();
    TestWindow w;
    ActivityCounter* page = open(w);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([syncs] { return Sync::startCount() > syncs; }, 5000)) << "the dashboard starts the sync";
    // The sync has to finish before the checks below, which look at what it stored.
    ASSERT_TRUE(SyncSeed::idle());
    EXPECT_FALSE(Sync::isFirstSync());
    EXPECT_EQ(DB::value(QStringLiteral("SELECT amount FROM buy_sell WHERE buy_sell_id = 500")).toDouble(), 640);
    // The run brought rows: the page reads its figures again.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->state().today_sales == 640; }, 5000)) << page->state().today_sales;
    readingDone();
    // The state is already right here; this checks that the chart was drawn again with it.
    EXPECT_TRUE(textsOf(page->chartBox()).contains(QStringLiteral("640"))) << textsOf(page->chartBox()).join(u'|').toStdString();
    // Lets the lines finish rising, so the picture shows the chart at rest.
    QTest::qWait(SalesChart::kAnimationMs + 200);
    Screenshots::save(w.window(), QStringLiteral("dashboard_after_first_sync"));
}

TEST_F(ActivityCounterTest, ASaleSavedWhileTheDashboardIsBelowShowsWhenItComesBackAndTheMenuStillOpens)
{
    TestWindow w;
    ActivityCounter* page = open(w);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state().today_sales, 0);
    // Opens the sale entry page over the dashboard, which stays alive underneath.
    QTest::keyClick(page, Qt::Key_F3);
    TestWindow::settle();
    QWidget* sale = w.navi()->currentPage();
    ASSERT_NE(sale, main_);
    // The class name is needed because the local variable sale hides the helper of the same name.
    ActivityCounterTest::sale(QStringLiteral("1403/01/03"), QStringLiteral("250"));
    // Waits past the delay after which a reload would start, so the missing overlay means that the
    // reading was held back and not just late.
    QTest::qWait(Activity::reloadDelayMs + 100);
    EXPECT_EQ(Waiting::shared().overlay(), nullptr) << "nothing is read over the page the user works on";
    // Uncovering the dashboard is what sets off the reading; the 250 must show without a further
    // call.
    w.navi()->closePage(sale);
    readingDone();
    EXPECT_EQ(page->state().today_sales, 250);
    EXPECT_TRUE(textsOf(page->chartBox()).contains(QStringLiteral("250"))) << textsOf(page->chartBox()).join(u'|').toStdString();

    // The side menu's button keeps its icon and opens the menu; the sync's reports between
    // the press and the release leave the bar where it is.
    auto* menu = part<QAbstractButton>(page, QStringLiteral("appBarMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->icon().isNull());
    // Two levels above the button is the drawn bar. The guarded pointer turns null if that bar is
    // deleted, so a rebuilt bar would not match it.
    const QPointer<QWidget> drawing = menu->parentWidget()->parentWidget();
    QTest::mousePress(menu, Qt::LeftButton);
    // Imitates a running sync: the flag goes up by hand and a status is reported while the mouse
    // button is down.
    Sync::SyncProgressExist = true;
    Sync::reportStatus(QStringLiteral("دریافت اطلاعات"));
    TestWindow::settle();
    EXPECT_EQ(menu->parentWidget()->parentWidget(), drawing.data());
    // The report did arrive, as the sync button's hint changed; the bar was updated in place
    // instead of being made anew.
    EXPECT_EQ(part<QWidget>(page, QStringLiteral("counterSync"))->toolTip(), QStringLiteral("درحال همگام سازی"));
    Sync::SyncProgressExist = false;
    // Completes the click on the same button. Had the bar been replaced in between, the release
    // would go to a button that no longer exists.
    QTest::mouseRelease(menu, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return DialogHelpers::openDialog() != nullptr; }, 2000));
    Screenshots::save(w.window(), QStringLiteral("dashboard_side_menu"));
}

TEST_F(ActivityCounterTest, EveryOpenerShowsOnlyWhenItsRoleIsFilled)
{
    {
        // The app fills some of these roles itself: here none is filled.
        TestWindow w;
        DashboardRoles::clear();
        ActivityCounter* page = open(w);
        for (const char* name : {"appBarMenu", "counterMessages", "counterYear", "counterSync"})
            EXPECT_FALSE(shown(page, QString::fromLatin1(name))) << name;
        // Only the logged-in account and the way to add one: no other account can be switched to.
        TestAccount::logIn({.userName = QStringLiteral("other"), .storeName = QStringLiteral("دیگر")});
        // Logs the usual account in again, so it is the current one and the other is merely known
        // on the device.
        TestAccount::logIn();
        // The accounts changed after the page was drawn, so it has to be drawn again before the
        // switcher is counted.
        page->draw();
        EXPECT_EQ(page->accountSwitcher()->count(), 2);
        // Keys without their pages do nothing.
        QTest::keyClick(page, Qt::Key_F3);
        EXPECT_EQ(w.navi()->currentPage(), main_);
        Screenshots::save(w.window(), QStringLiteral("dashboard_no_roles"));
    }
    // The first window has gone with its block, so the roles are filled for a page that has not
    // been built yet.
    opened_.fill();
    TestWindow w;
    ActivityCounter* page = open(w);
    struct Opener {
        const char* name;
        QString page;
    };
    for (const Opener& o : {Opener{"counterYear", QStringLiteral("years")}, Opener{"counterSync", QStringLiteral("sync")},
                            Opener{"counterMessages", QStringLiteral("messages")}}) {
        // Emptied before each click, so the comparison below catches a second opening as well as a
        // wrong one.
        opened_.opened.clear();
        auto* button = part<QAbstractButton>(page, QString::fromLatin1(o.name));
        ASSERT_NE(button, nullptr) << o.name;
        EXPECT_TRUE(button->isVisible()) << o.name;
        button->click();
        TestWindow::settle();
        EXPECT_EQ(opened_.opened, QStringList{o.page}) << o.name;
        // Closes the opened page, so the next button is again on the page in front.
        w.navi()->pop();
        TestWindow::settle();
    }
    opened_.opened.clear();
    // The picture is looked up as a plain widget without a click() of its own, so a mouse click is
    // sent.
    QTest::mouseClick(part<QWidget>(page, QStringLiteral("counterPicture")), Qt::LeftButton);
    EXPECT_EQ(opened_.opened, QStringList{QStringLiteral("account")});
}

TEST_F(ActivityCounterTest, StoreNamesAreCutAfterThirtyCharacters)
{
    opened_.fill();
    // Tests both sides of the limit: a name of 30 characters stays whole, and the same name plus
    // an x, 31 in length, is cut to the first 30 followed by three dots.
    const QString thirty = QString(30, u'ف');
    TestAccount::logIn({.userName = QStringLiteral("second"), .storeName = thirty + QStringLiteral("x")});
    // Logged in last, so this account is the current one and leads the list.
    TestAccount::logIn({.storeName = thirty});
    TestWindow w;
    ActivityCounter* page = open(w);
    AccountSwitcher* switcher = page->accountSwitcher();
    ASSERT_EQ(switcher->count(), 3);
    // The order is the logged-in account, then the other one, then the entry with value 0 that
    // offers to add an account.
    EXPECT_EQ(switcher->valueAt(0), QStringLiteral("testuser"));
    EXPECT_EQ(switcher->valueAt(1), QStringLiteral("second"));
    EXPECT_EQ(switcher->valueAt(2), QStringLiteral("0"));
    // Closed, it shows the logged-in account whole; the list cuts the longer name.
    EXPECT_TRUE(textsOf(switcher).contains(thirty));
    QTest::mouseClick(switcher, Qt::LeftButton);
    TestWindow::settle();
    QAbstractItemView* view = switcher->view();
    // Each row is drawn by a widget placed in the list, so its texts are read from that widget and
    // not from the model.
    const auto entryTexts = [view](int row) { return textsOf(view->indexWidget(view->model()->index(row, 0))); };
    EXPECT_EQ(entryTexts(0), (QStringList{thirty, QStringLiteral("testuser")}));
    EXPECT_EQ(entryTexts(1), (QStringList{thirty + QStringLiteral("..."), QStringLiteral("second")}));
    EXPECT_EQ(entryTexts(2), QStringList{QStringLiteral("افزودن حساب کاربری")});
    Screenshots::save(view->window(), QStringLiteral("dashboard_switcher_list"));
}

// A short account name makes a narrow drop-down: its list is as wide as its widest entry,
// "افزودن حساب کاربری" whole, and stays inside the window.
TEST_F(ActivityCounterTest, TheAccountListIsAsWideAsItsWidestEntry)
{
    opened_.fill();
    TestAccount::logIn({.userName = QStringLiteral("ab"), .storeName = QStringLiteral("ب")});
    TestWindow w;
    ActivityCounter* page = open(w);
    AccountSwitcher* switcher = page->accountSwitcher();
    // Opens the list anew at a small and a large window size, since its width and place are to
    // hold at both.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        w.window()->resize(size);
        TestWindow::settle();
        QTest::mouseClick(switcher, Qt::LeftButton);
        TestWindow::settle();
        // The drop-down is a window of its own, so its visibility and geometry are read from the
        // view's top-level window.
        QWidget* list = switcher->view()->window();
        ASSERT_TRUE(list->isVisible()) << size.width();
        // Names the texts that don't fit, so a failure tells which entry was too wide.
        const QStringList cuts = TextFit::cut(list);
        EXPECT_TRUE(cuts.isEmpty()) << size.width() << ": " << cuts.join(u'\n').toStdString();
        // The drop-down's geometry is in screen coordinates, so the main window's rectangle is
        // brought to them before the two are compared.
        const QRect window(w.window()->mapToGlobal(QPoint(0, 0)), w.window()->size());
        EXPECT_TRUE(window.contains(list->geometry())) << size.width();
        Screenshots::save(w.window(), QStringLiteral("dashboard_switcher_%1").arg(size.width()));
        Screenshots::save(list, QStringLiteral("dashboard_switcher_list_%1").arg(size.width()));
        // Closed before the next size, so that the following click opens the list instead of
        // meeting an open one.
        switcher->hidePopup();
        TestWindow::settle();
    }
}

TEST_F(ActivityCounterTest, BadgesShowOnlyCountsAboveZero)
{
    opened_.fill();
    TestWindow w;
    ActivityCounter* page = open(w);
    PrefStore& prefs = MyPreferences::getPrefrences();
    // A slot without a badge label gives an empty text, which lets one comparison cover both the
    // shown and the missing badge.
    const auto badge = [page](const char* slot) {
        auto* label = page->findChild<QWidget*>(QString::fromLatin1(slot))->findChild<QLabel*>(QStringLiteral("badge"));
        return label != nullptr ? label->text() : QString();
    };
    struct Case {
        qint64 tickets;
        qint64 messages;
        QString ticketBadge;
        QString messageBadge;
    };
    // The count of -3 must leave the badge away just as 0 does: the rule is above zero, not
    // different from zero. The two counts vary separately to show that neither badge follows the
    // other's value.
    for (const Case& c : {Case{0, 0, {}, {}}, Case{1, 0, QStringLiteral("1"), {}}, Case{0, 12, {}, QStringLiteral("12")},
                          Case{-3, 1, {}, QStringLiteral("1")}}) {
        // The keys begin with the user name, so the counts belong to one account. They are written
        // behind the page's back, hence the draw() after them.
        prefs.setInt(QStringLiteral("testuser_have_new_tiket"), c.tickets);
        prefs.setInt(QStringLiteral("testuser_have_new_message"), c.messages);
        page->draw();
        EXPECT_EQ(badge("counterTickets"), c.ticketBadge) << c.tickets;
        EXPECT_EQ(badge("counterMessages"), c.messageBadge) << c.messages;
    }
    Screenshots::save(w.window(), QStringLiteral("dashboard_badges"));
    // The messages page stores what it read; its closing redraws the badge.
    part<QAbstractButton>(page, QStringLiteral("counterMessages"))->click();
    TestWindow::settle();
    prefs.setInt(QStringLiteral("testuser_have_new_message"), 0);
    // There is no draw() here: closing the messages page alone has to bring the badge up to date.
    w.navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(badge("counterMessages"), QString());
}

TEST_F(ActivityCounterTest, TheChartIsForTheOwnerAndAdministratorsOnly)
{
    // Today's 150 against yesterday's 200 is 50 less, and 50 / 200 gives the 25% fall expected in
    // the chart's text.
    sale(QStringLiteral("1403/01/03"), QStringLiteral("150"));
    sale(QStringLiteral("1403/01/02"), QStringLiteral("200"));
    struct Case {
        const char* name;
        bool staff;
        int admin;
        bool chart;
    };
    // The owner sees the chart with the admin right at 0, because that right matters only for
    // staff; among staff it decides alone.
    for (const Case& c : {Case{"owner", false, 0, true}, Case{"administrator", true, 1, true}, Case{"other staff", true, 0, false}}) {
        Login::setLogAsMarketer(c.staff);
        Access::setValue(QStringLiteral("admin"), c.admin);
        // The list is static and outlives the page, so the figures of the round before would
        // otherwise pass for this round's.
        ActivityCounter::this_week.clear();
        TestWindow w;
        ActivityCounter* page = open(w);
        // A chart that was not made and one that is hidden both count as no chart.
        EXPECT_EQ(page->chartBox() != nullptr && page->chartBox()->isVisible(), c.chart) << c.name;
        // Whoever may not see the figures has none read for them.
        EXPECT_EQ(page->state().today_sales, c.chart ? 150 : 0) << c.name;
        EXPECT_EQ(ActivityCounter::this_week.isEmpty(), !c.chart) << c.name;
        // The button that brings a chart back is for one the user closed. Staff who may not see
        // the chart must not be offered it either.
        EXPECT_FALSE(shown(page, QStringLiteral("counterShowChart"))) << c.name;
        if (c.chart) {
            EXPECT_TRUE(textsOf(page->chartBox()).contains(QStringLiteral("25% کاهش نسبت به دیروز")))
                << textsOf(page->chartBox()).join(u'|').toStdString();
            Screenshots::save(w.window(), QStringLiteral("dashboard_chart_%1").arg(QString::fromLatin1(c.name).replace(u' ', u'_')));
        }
    }
}

TEST_F(ActivityCounterTest, AFirstReadingThatWaitsShowsTheOverlayThenTheWholePage)
{
    opened_.fill();
    sale(QStringLiteral("1403/01/03"), QStringLiteral("150"));
    TestWindow w;
    // Declared before the watcher that captures it by reference. It is still null if the overlay
    // shows while the main page is being built, which the callback checks.
    ActivityCounter* page = nullptr;
    QRect bodyWithoutEntries;
    // Notes the body's place at the moment the overlay shows, to compare it with the place after
    // the reading.
    const BusyUntilTheOverlay busy([&] {
        if (page != nullptr)
            bodyWithoutEntries = page->refreshArea()->geometry();
    });
    // Built by hand instead of through open(), which returns only after the reading, too late for
    // the callback to look at the page.
    main_ = new ActivityMain(0);
    w.navi()->push(main_);
    page = qobject_cast<ActivityCounter*>(main_->tabPage());
    ASSERT_NE(page, nullptr);
    // The wait is longer than the 20 seconds for which the pool can be held. If no overlay shows,
    // the reading still gets its turn and the check on the overlay's text reports the failure.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->chart() != nullptr; }, 30000));
    EXPECT_EQ(busy.overlayText(), QStringLiteral("دریافت اطلاعات..."));
    readingDone();
    // The body kept its place while the lists beside it were not made.
    EXPECT_EQ(page->refreshArea()->geometry(), bodyWithoutEntries);
    EXPECT_EQ(page->state().today_sales, 150);
    EXPECT_TRUE(textsOf(page->chartBox()).contains(QStringLiteral("150"))) << textsOf(page->chartBox()).join(u'|').toStdString();
    // The entries came with the overlay, once.
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("quickEntries")).size(), 1);
    ASSERT_EQ(page->findChildren<QWidget*>(QStringLiteral("listsBlock")).size(), 1);
    EXPECT_TRUE(page->listsBlock()->isVisible());
    Screenshots::save(w.window(), QStringLiteral("dashboard_figures_after_a_wait"));
}

TEST_F(ActivityCounterTest, ClosingTheChartAsksAndShowingItComputesAgain)
{
    TestWindow w;
    ActivityCounter* page = open(w);
    // The choice is stored under the user name, so it belongs to the account.
    const QString key = QStringLiteral("testuser_show_chart");
    ASSERT_NE(page->chartBox(), nullptr);
    part<QAbstractButton>(page, QStringLiteral("chartClose"))->click();
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای بستن نمودار مطمئن هستید؟")));
    EXPECT_TRUE(DialogHelpers::press(QStringLiteral("لغو")));
    TestWindow::settle();
    // Cancelling writes nothing that turns the chart off. The default of 1 covers the case that
    // the key was not stored at all.
    EXPECT_EQ(MyPreferences::getString(key, {.def_value = QStringLiteral("1")}), QStringLiteral("1"));
    EXPECT_TRUE(page->chartBox() != nullptr && page->chartBox()->isVisible());

    part<QAbstractButton>(page, QStringLiteral("chartClose"))->click();
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    TestWindow::settle();
    EXPECT_EQ(MyPreferences::getString(key), QStringLiteral("0"));
    // A closed chart is taken away, not hidden, so code that uses chartBox() has to expect null.
    EXPECT_EQ(page->chartBox(), nullptr);
    EXPECT_FALSE(page->state().show_chart);
    ASSERT_TRUE(shown(page, QStringLiteral("counterShowChart")));
    Screenshots::save(w.window(), QStringLiteral("dashboard_chart_closed"));

    // Saved while the chart is closed. The 70 checked at the end proves that showing the chart
    // reads the records and does not bring back old figures.
    sale(QStringLiteral("1403/01/03"), QStringLiteral("70"));
    part<QAbstractButton>(page, QStringLiteral("counterShowChart"))->click();
    readingDone();
    EXPECT_EQ(MyPreferences::getString(key), QStringLiteral("1"));
    EXPECT_TRUE(page->chartBox() != nullptr && page->chartBox()->isVisible());
    EXPECT_EQ(page->state().today_sales, 70);
}

TEST_F(ActivityCounterTest, SwitchingAccountsIsRefusedDuringASyncAndZeroOnlyOffersLogin)
{
    opened_.fill();
    TestAccount::logIn({.userName = QStringLiteral("second"), .storeName = QStringLiteral("دوم")});
    // Returns to the usual account, so that the second is there to be switched to.
    TestAccount::logIn();
    TestWindow w;
    ActivityCounter* page = open(w);
    // Drops what the start-up opened, so the list holds only what the switcher causes.
    opened_.opened.clear();

    // The flag alone makes the page believe in a running sync; no sync is needed for the refusal.
    Sync::SyncProgressExist = true;
    choose(page->accountSwitcher(), QStringLiteral("second"));
    EXPECT_TRUE(DialogHelpers::hasText(S::attention()));
    EXPECT_TRUE(DialogHelpers::hasText(
        QStringLiteral("اپلیکیشن در حال همگام سازی اطلاعات میباشد. لطفا بعد از اتمام این فرایند، مجدد اقدام نمایید.")));
    // The message has to be gone before the next choice, or it would lie over the switcher.
    DialogHelpers::press(QStringLiteral("باشه"));
    TestWindow::settle();
    Sync::SyncProgressExist = false;

    choose(page->accountSwitcher(), QStringLiteral("0"));
    EXPECT_NE(DialogHelpers::openDialog(), nullptr);
    // Leaves the dialog without agreeing, so no login page may open and the account must stay.
    DialogHelpers::pressEscape();
    TestWindow::settle();
    EXPECT_TRUE(opened_.opened.isEmpty());
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("testuser"));
    // The list had already moved to the entry 0; after the dialog is dismissed the switcher has to
    // show the logged-in account again.
    EXPECT_EQ(page->accountSwitcher()->currentData().toString(), QStringLiteral("testuser"));

    // With no sync running the same choice now goes through, which shows that the flag was what
    // stopped it before.
    choose(page->accountSwitcher(), QStringLiteral("second"));
    readingDone();
    // The login role is asked for the chosen account, and the switcher follows to that account's
    // name.
    EXPECT_EQ(opened_.opened, QStringList{QStringLiteral("login second")});
    EXPECT_EQ(page->accountSwitcher()->currentData().toString(), QStringLiteral("second"));
    EXPECT_TRUE(textsOf(page->accountSwitcher()).contains(QStringLiteral("دوم")));
}

TEST_F(ActivityCounterTest, FunctionKeysOpenOneEntryPageEach)
{
    opened_.fill();
    TestWindow w;
    ActivityCounter* page = open(w);
    struct Key {
        Qt::Key key;
        QString page;
    };
    // The recorded text is the role's name followed by its arguments. Both keys of a pair open the
    // same kind of page and differ in which of the first two arguments is -1, so a mix-up of the
    // two shows here.
    for (const Key& k : {Key{Qt::Key_F3, QStringLiteral("buy_sell 0 -1 0 0 0")}, Key{Qt::Key_F4, QStringLiteral("buy_sell -1 0 0 0 0")},
                         Key{Qt::Key_F5, QStringLiteral("pay_recive 0 -1 0 0 0 0")}, Key{Qt::Key_F6, QStringLiteral("pay_recive -1 0 0 0 0 0")}}) {
        opened_.opened.clear();
        // The key events are for the dashboard, and the page closed in the round before may have
        // left the focus elsewhere.
        page->setFocus();
        // A key held down repeats: the repeats open nothing.
        QTest::simulateEvent(page, true, k.key, Qt::NoModifier, QString(), true);
        EXPECT_TRUE(opened_.opened.isEmpty()) << k.page.toStdString();
        // A real press, after the repeat opened nothing, must open exactly one page.
        QTest::keyClick(page, k.key);
        TestWindow::settle();
        EXPECT_EQ(opened_.opened, QStringList{k.page});
        w.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivityCounterTest, ATapOnAPointOpensThatDaysSummary)
{
    sale(QStringLiteral("1403/01/02"), QStringLiteral("200"));
    TestWindow w;
    ActivityCounter* page = open(w);
    SalesChart* chart = page->chart();
    ASSERT_NE(chart, nullptr);
    // The lines rise for a moment when drawn; taps land on where the points end up.
    QTest::qWait(SalesChart::kAnimationMs + 200);
    Screenshots::save(w.window(), QStringLiteral("dashboard_chart_drawn"));
    // Thursday's point, the only one at 200.
    QLineSeries* series = page->state().this_week_series;
    ASSERT_NE(series, nullptr);
    const QList<QPointF> points = series->points();
    // Looks for the point by its value, so the test doesn't depend on where in the week the day
    // stands.
    const auto thursday = std::find_if(points.cbegin(), points.cend(), [](const QPointF& p) { return p.y() == 200; });
    ASSERT_NE(thursday, points.cend());
    // Gives the point's place inside the chart; mapFromScene below turns it into pixels of the
    // viewport, where the click must land.
    const QPointF at = chart->chart()->mapToPosition(*thursday, series);
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->mapFromScene(at));
    TestWindow::settle();
    ASSERT_NE(DialogHelpers::openDialog(), nullptr);
    // The fixed clock stands on Friday 1403/01/03, so the day before is a Thursday with the one
    // seeded sale of 200.
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("1403/01/02 - پنج\u200Cشنبه")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("200 تومان (تعداد: 1) ")));
    Screenshots::save(w.window(), QStringLiteral("dashboard_chart_tap"));
}

TEST_F(ActivityCounterTest, TheSideMenusChangeAndAPullRedrawFromTheRecords)
{
    opened_.fill();
    TestWindow w;
    ActivityCounter* page = open(w);
    EXPECT_EQ(page->state().today_sales, 0);
    part<QAbstractButton>(page, QStringLiteral("appBarMenu"))->click();
    EXPECT_TRUE(opened_.opened.contains(QStringLiteral("side menu")));
    // The dashboard gave the side menu a callback for changes. It is checked before the call
    // because calling an empty function object throws.
    ASSERT_TRUE(bool(opened_.sideMenuChanged));
    // Written unseen by the page: only the menu's change can make it read, and no read of the
    // sale's own event is left to come after the unseen sale below.
    {
        const QSignalBlocker unseen(&DataEvents::instance());
        sale(QStringLiteral("1403/01/03"), QStringLiteral("90"));
    }
    // Plays the menu reporting a change; from here the page has to read its figures by itself.
    opened_.sideMenuChanged();
    readingDone();
    EXPECT_EQ(page->state().today_sales, 90);
    EXPECT_TRUE(textsOf(page->chartBox()).contains(QStringLiteral("90")));

    // A sync that brings nothing only redraws; the figures stay.
    {
        // This sale is hidden from the page too. Reading again would give 90 + 10 = 100, so a
        // figure still at 90 proves that the pull did not read.
        const QSignalBlocker unseen(&DataEvents::instance());
        sale(QStringLiteral("1403/01/03"), QStringLiteral("10"));
    }
    const int syncs = Sync::startCount();
    page->refreshArea()->pull();
    // The refresh sign must go away even though the sync brought nothing.
    QTRY_VERIFY(!page->refreshArea()->isRefreshing());
    EXPECT_GT(Sync::startCount(), syncs);
    EXPECT_EQ(page->state().today_sales, 90);
}
