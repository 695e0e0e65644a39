/*
 * Checks the document list pages for sales, purchases, receipts, payments and the two kinds of
 * return. Tests write rows straight into the database, open a page by its kind or from its
 * dashboard tile, wait until its background read has ended, and compare the ids it shows. They
 * cover the reading right, the settlement text, the period and range filters, the send-status
 * boxes with the search, a removal made on another page, and pull to sync. A fixed clock keeps the
 * dates the same from the first insert to the last check.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <sqlite3.h>
#include <QToolButton>

#include "app/ActivityMain.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "kit/MyAppBar.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "kit/list/PullToSync.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/lists/ActivityLists.h"
#include "pages/lists/DocumentListRow.h"
#include "support/DialogHelpers.h"
#include "support/ListSearch.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// The helpers wait for the page after they act on it, because the list reads in the background and
// an early comparison would see the old rows.
class ActivityListsTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Rows are dated relative to the current day, so the clock is pinned; otherwise a run
        // across midnight would move them into another period.
        Clock::set(QDateTime(QDate(2024, 3, 25), QTime(12, 0)));
        person_ = DB::insert("person", {{"name", QStringLiteral("علی")}}, true);
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so it is released here before another test can
        // inherit the pinned time.
        Clock::reset();
        PageFixture::TearDown();
    }

    // Builds the text form in which date_time is stored. Ten o'clock lies before the pinned noon,
    // so a row of today is not in the future.
    static QString daysAgo(int days) { return MyDate::dateAddDay(MyDate::currentDate(), -days) + QStringLiteral(" - 10:00:00"); }
    qint64 document(const QString& table, qint64 buyer, qint64 seller, double amount, KeyValues extra = {})
    {
        KeyValues values{{"buyer_id", buyer}, {"seller_id", seller}, {"amount", amount}, {"date_time", daysAgo(0)}};
        // The extras follow the defaults so that they can replace them: the period test passes its
        // own date_time and counts on it winning over today's.
        const qint64 id = DB::insert(table, values + extra, true);
        EXPECT_NE(id, 0);
        return id;
    }
    // The side that is -1 decides the list: with the person as buyer and -1 as seller a buy_sell
    // row is a sale, and the other way round a purchase.
    qint64 sale(double amount, KeyValues extra = {}) { return document("buy_sell", person_, -1, amount, std::move(extra)); }
    qint64 payment(qint64 payer, qint64 receiver, double amount)
    {
        return DB::insert("pay_recive", {{"payer_id", payer}, {"receiver_id", receiver}, {"amount", amount},
                                         {"date_time", daysAgo(0)}}, true);
    }

    ActivityLists* openList(const QString& kind)
    {
        Common::openActivity(MyNavi::knownPages().documentLists(kind));
        TestWindow::settle();
        auto* page = top<ActivityLists>();
        // A function that returns a value cannot use ASSERT, so a missing page is reported here
        // and handed back as null.
        EXPECT_NE(page, nullptr);
        if (page != nullptr)
            waitRead(page);
        return page;
    }
    static void waitRead(ActivityLists* page)
    {
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }, 5000));
        TestWindow::settle();
    }
    // Sorted by id, so a comparison ignores the order on screen; an expected list has to be
    // ascending too.
    static QList<qint64> shownIds(ActivityLists* page)
    {
        QList<qint64> ids;
        for (const DocumentRow& row : page->arrayToShow())
            ids << row.id;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The options used by the tests are 1 for today, 2 for seven days, 3 for a longer span that
    // still holds a row seven days old, and 4 for a range typed in by hand.
    static void period(ActivityLists* page, int option)
    {
        QTest::mouseClick(page->findChild<MySegmented*>(QStringLiteral("listsPeriod"))->segment(option), Qt::LeftButton);
        waitRead(page);
    }
    // An empty result means either that the row has no settlement text or that no widget exists
    // for that id.
    static QString settlement(ActivityLists* page, qint64 id)
    {
        auto* row = page->findChild<DocumentListRow*>(QStringLiteral("document_%1").arg(id));
        return row != nullptr && row->settlementText() != nullptr ? H::plain(row->settlementText()->text()) : QString();
    }
    // Flips the box, so the same call turns it off the first time and on again the second. The
    // caption is compared without its markup, and an unknown title fails the test.
    static void tick(ActivityLists* page, const QString& title)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>()) {
            if (box->caption() != nullptr && H::plain(box->caption()->text()) == title) {
                box->toggle();
                TestWindow::settle();
                return;
            }
        }
        ADD_FAILURE() << "no box " << title.toStdString();
    }
    static void search(ActivityLists* page, const QString& text)
    {
        typeInSearch(page->appBar(), text);
        EXPECT_TRUE(QTest::qWaitFor([page, text] { return page->searchText() == text; }));
        // The text reaches the page before the results follow, so the list gets a moment to act on
        // it before its rows are read.
        QTest::qWait(400);
        TestWindow::settle();
    }

    qint64 person_ = 0;
};

TEST_F(ActivityListsTest, EachKindFromItsDashboardTile)
{
    const qint64 sold = sale(100);
    const qint64 bought = document("buy_sell", -1, person_, 200);
    const qint64 returnedToSupplier = document("back_buy_sell", -1, person_, 30);
    const qint64 returnedByCustomer = document("back_buy_sell", person_, -1, 40);
    const qint64 paid = payment(-1, person_, 50);
    const qint64 received = payment(person_, -1, 60);
    // An amount of 0 does not keep a receipt out of the list; the two sides alone decide.
    const qint64 toTheBusiness = payment(person_, -1, 0);
    payment(-1, -1, 70);  // neither side a person: in neither list
    // The tile and page titles are kept apart because they differ for receipts and payments.
    struct Case {
        QString tile;
        QString kind;
        QString title;
        QString hint;
        QList<qint64> rows;
    };
    const QList<Case> cases{
        {"لیست فروشها", "sells", "لیست فروشها", "جستجو در فروشها", {sold}},
        {"لیست خریدها", "buyes", "لیست خریدها", "جستجو در خریدها", {bought}},
        {"لیست دریافتها", "recives", "لیست دریافتیها", "جستجو در دریافتیها", {received, toTheBusiness}},
        {"لیست پرداختها", "payes", "لیست پرداختیها", "جستجو در پرداختیها", {paid}},
        {"لیست برگشت از فروش", "back_sell", "لیست برگشت از فروش", "جستجو در برگشت از فروش", {returnedByCustomer}},
        {"لیست برگشت از خرید", "back_buy", "لیست برگشت از خرید", "جستجو در برگشت از خرید", {returnedToSupplier}},
    };
    MyNavi::navi()->push(new ActivityMain(0));
    ASSERT_TRUE(dashboardEntriesShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        QAbstractButton* tile = nullptr;
        for (QAbstractButton* entry : currentPage()->findChildren<QAbstractButton*>(QStringLiteral("listEntry"))) {
            if (entry->findChild<MyText*>(QStringLiteral("entryTitle"))->shownText() == c.tile)
                tile = entry;
        }
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        TestWindow::settle();
        auto* page = top<ActivityLists>();
        ASSERT_NE(page, nullptr);
        waitRead(page);
        EXPECT_EQ(page->kind().kind, c.kind);
        EXPECT_EQ(page->appBar()->titleText()->text(), c.title);
        EXPECT_EQ(page->kind().hint, c.hint);
        // The cases are const and list rows in the order they were written, so a copy is sorted to
        // match shownIds.
        QList<qint64> expected = c.rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownIds(page), expected);
        if (c.kind == "sells")
            Screenshots::saveAtSizes(window().window(), QStringLiteral("lists_sells"));
        // Brings the dashboard back on top; the next round looks for its tile on the current page.
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ActivityListsTest, TheKindsRightDecidesWhatIsRead)
{
    const qint64 own = document("back_buy_sell", person_, -1, 40, {{"insert_by_user", "testuser"}});
    const qint64 others = document("back_buy_sell", person_, -1, 50, {{"insert_by_user", "someone"}});
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        bool denied;
        QList<qint64> rows;
    };
    // The right belongs to one kind: full access to purchase returns opens nothing in the list of
    // sale returns. For its own right, 1 shows the rows the user entered and 2 shows those of
    // others as well.
    const Case cases[] = {
        {"no right", {{"view_back_buy", 2}}, true, {}},
        {"own rows", {{"view_back_sell", 1}}, false, {own}},
        {"every row", {{"view_back_sell", 2}}, false, {std::min(own, others), std::max(own, others)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        staff(c.rights);
        ActivityLists* page = openList(QStringLiteral("back_sell"));
        ASSERT_NE(page, nullptr);
        // A denied page does not build its period control, so the missing control is the sign of
        // the refusal.
        EXPECT_EQ(page->findChild<MySegmented*>(QStringLiteral("listsPeriod")) == nullptr, c.denied);
        EXPECT_EQ(shownIds(page), c.rows);
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ActivityListsTest, TheSettlementLineFollowsPaymentsAndCheques)
{
    // What remains is the amount less the paid part and the cheque: 1000 - 400 - 600 = 0, which
    // reads as settled.
    const qint64 settled = sale(1000, {{"pay", 400}});
    const qint64 cheque = DB::insert("cheque", {{"buy_sell_id", settled}, {"amount", 600}, {"is_passed", 1}}, true);
    // Here 1000 was paid on 750, and the 250 too much is shown as a credit instead of a negative
    // remainder.
    const qint64 credit = document("buy_sell", -1, person_, 750, {{"pay", 1000}});
    ActivityLists* sales = openList(QStringLiteral("sells"));
    EXPECT_EQ(settlement(sales, settled), QStringLiteral("تسویه شده"));
    // In state 3 the cheque no longer counts as payment, so its 600 is owed again. The open list
    // has to notice this by itself; the test does not reload it.
    DB::update("cheque", {{"is_passed", 3}}, {{"cheque_id", cheque}}, true);
    ASSERT_TRUE(QTest::qWaitFor([sales, settled] { return settlement(sales, settled).startsWith(QStringLiteral("مانده")); }));
    EXPECT_EQ(settlement(sales, settled), QStringLiteral("مانده: 600 تومان"));
    ActivityLists* buys = openList(QStringLiteral("buyes"));
    EXPECT_EQ(settlement(buys, credit), QStringLiteral("طلب: 250"));
    ActivityLists* receipts = openList(QStringLiteral("recives"));
    // Written after the list was opened, so the row can appear only if the page follows changes in
    // the table.
    payment(person_, -1, 10);
    ASSERT_TRUE(QTest::qWaitFor([receipts] { return receipts->arrayToShow().size() == 1; }));
    EXPECT_EQ(settlement(receipts, receipts->arrayToShow().first().id), QString()) << "receipts carry no settlement";
}

TEST_F(ActivityListsTest, PeriodsNarrowTheListByDay)
{
    const qint64 today = sale(10);
    // Today counts as the first of the seven days, so a row six days old is the last one inside
    // and a row seven days old falls out.
    const qint64 sixDays = sale(20, {{"date_time", daysAgo(6)}});
    const qint64 sevenDays = sale(30, {{"date_time", daysAgo(7)}});
    ActivityLists* page = openList(QStringLiteral("sells"));
    EXPECT_EQ(shownIds(page).size(), 3);
    period(page, 1);
    EXPECT_EQ(shownIds(page), QList<qint64>{today});
    period(page, 2);
    EXPECT_EQ(shownIds(page), (QList<qint64>{std::min(today, sixDays), std::max(today, sixDays)}));
    auto* text = page->findChild<MyText*>(QStringLiteral("listsPeriodText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), MyDate::dateAddDay(MyDate::currentDate(), -6) + QStringLiteral(" تا ") + MyDate::currentDate());
    period(page, 3);
    EXPECT_TRUE(shownIds(page).contains(sevenDays));

    // Choosing the range option filters nothing yet: both date fields start at today, but they
    // take effect when the range button is pressed.
    period(page, 4);
    EXPECT_EQ(shownIds(page).size(), 3) << "the range starts unset";
    const QList<MyDateView*> dates = page->findChildren<MyDateView*>();
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates.at(0)->text(), MyDate::currentDate());
    EXPECT_EQ(dates.at(1)->text(), MyDate::currentDate());
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("listsRange")), Qt::LeftButton);
    waitRead(page);
    EXPECT_EQ(shownIds(page), QList<qint64>{today});
    Screenshots::saveAtSizes(window().window(), QStringLiteral("lists_range"));

    // Tomorrow as start against today as end makes the range run backwards. The page warns, drops
    // the limit and lists the three sales again.
    dates.at(0)->setText(MyDate::dateAddDay(MyDate::currentDate(), 1));
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("listsRange")), Qt::LeftButton);
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nتاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد."));
    waitRead(page);
    EXPECT_EQ(shownIds(page).size(), 3) << "a reversed range lists everything";
}

TEST_F(ActivityListsTest, SendStatusBoxesAndSearchCombine)
{
    const qint64 notSent = sale(10, {{"send_status", 0}});
    const qint64 preparing = sale(20, {{"send_status", 3}});
    const qint64 sent = sale(30, {{"send_status", 7}, {"invoice_number", 57}});
    // Status 5 belongs to none of the three boxes. It is shown while they are all on and hidden as
    // soon as one is off.
    const qint64 odd = sale(40, {{"send_status", 5}});
    ActivityLists* page = openList(QStringLiteral("sells"));
    EXPECT_EQ(shownIds(page).size(), 4);
    for (const DocumentRow& row : page->arrayAll())
        EXPECT_EQ(page->texts().title(row).contains(QStringLiteral("شماره فاکتور:")), row.id == sent) << "only a numbered sale has its second line";
    tick(page, QStringLiteral("ارسال نشده"));
    tick(page, QStringLiteral("آماده سازی"));
    // With two boxes off, status 7 is the one left; the sale with status 5 has gone too, although
    // no box names it.
    EXPECT_EQ(shownIds(page), QList<qint64>{sent});
    tick(page, QStringLiteral("ارسال شده"));
    EXPECT_TRUE(shownIds(page).isEmpty()) << "every box off shows nothing";
    tick(page, QStringLiteral("ارسال نشده"));
    tick(page, QStringLiteral("آماده سازی"));
    tick(page, QStringLiteral("ارسال شده"));
    EXPECT_EQ(shownIds(page).size(), 4);

    search(page, QString::number(preparing));
    EXPECT_EQ(shownIds(page), QList<qint64>{preparing}) << "the identifier is searched as a barcode";
    search(page, QStringLiteral("علی"));
    EXPECT_EQ(shownIds(page).size(), 4);
    // The name is still in the search field, so the box now narrows the four hits: statuses 0 and
    // 5 drop out while the text goes on matching.
    tick(page, QStringLiteral("ارسال نشده"));
    EXPECT_FALSE(shownIds(page).contains(odd)) << "status 5 goes once any box is off, under a search too";
    EXPECT_FALSE(shownIds(page).contains(notSent));
}

TEST_F(ActivityListsTest, ASaleRemovedFromItsPageLeavesTheList)
{
    const qint64 id = sale(100);
    ActivityLists* page = openList(QStringLiteral("sells"));
    auto* row = page->findChild<DocumentListRow*>(QStringLiteral("document_%1").arg(id));
    ASSERT_NE(row, nullptr);
    // The click lands near the top edge of the row, at half its width, and opens the sale's own
    // page.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 10));
    TestWindow::settle();
    auto* view = top<ActivityViewBuySell>();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف")));
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    // Comparing the pointer shows that the deletion closes the sale's page and returns to the same
    // list, not to a new one.
    ASSERT_EQ(top<ActivityLists>(), page);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->arrayAll().isEmpty(); }));
}

TEST_F(ActivityListsTest, APullSyncsThenReadsAgain)
{
    // The raw insert below copies its values from an existing row; with an empty table it would
    // succeed and insert nothing.
    sale(10);
    ActivityLists* page = openList(QStringLiteral("sells"));
    // A sale written behind the page's back: only the read after the pull shows it.
    ASSERT_EQ(sqlite3_exec(DB::db(),
                           "INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, amount, remove, year, date_time) "
                           "SELECT 777, buyer_id, -1, 5, 0, year, date_time FROM buy_sell LIMIT 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const int before = Sync::startCount();
    QWidget* viewport = page->list()->viewport();
    const QPoint at = viewport->rect().center();
    // One wheel notch upwards, 120 units, while the list already stands at its top counts as a
    // pull. The event goes straight to the viewport, and the sync has to start before sendEvent
    // returns.
    QWheelEvent up(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &up);
    EXPECT_EQ(Sync::startCount(), before + 1);
    // No server answers here: the run ends in failure, and the list reads again all the same.
    QTRY_VERIFY_WITH_TIMEOUT(!page->pullToSync()->running(), 15000);
    waitRead(page);
    EXPECT_TRUE(shownIds(page).contains(777));
}

} // namespace
