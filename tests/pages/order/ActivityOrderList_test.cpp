/*
 * Exercises the order list: its periods and date range, the search, what staff may see, the row
 * menu, and the way from the dashboard to a saved order. Tests seed orders, open the page through
 * the navigation and compare the titles in arrayToShow(), which holds the visible rows in display
 * order. Period, range and search all narrow that same array, so several tests apply one after
 * another to see how they combine. After input the tests let the window settle; where a database
 * write has to reach the page by itself, they wait for a time instead.
 */
#include <QAbstractButton>
#include <QToolButton>

#include "core/S.h"
#include "kit/MyDateView.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/order/ActivityAddOrEditOrder.h"
#include "pages/order/ActivityCatalog.h"
#include "pages/order/ActivityOrderList.h"
#include "pages/order/ActivityViewOrder.h"
#include "pages/order/OrderSeed.h"
#include "pages/product/ProductDriver.h"
#include "support/StockSeed.h"
#include "support/ListSearch.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"

namespace D = ProductDriver;
using H = DialogHelpers;

namespace {

// Holds both parts of the message with the line break between them, as H::takeMessage() returns
// them.
const QString kReversed = QStringLiteral("توجه\nتاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد.");

class ActivityOrderListTest : public OrderPageTest {
protected:
    // A fatal assertion needs a function that returns nothing, so a missing page is only recorded
    // here and the caller receives null.
    ActivityOrderList* openList()
    {
        Common::openActivity(MyNavi::knownPages().orderList());
        TestWindow::settle();
        auto* page = top<ActivityOrderList>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Reads the page's array and not its widgets, and keeps the order, so comparisons check
    // sorting as well as filtering.
    static QStringList titles(ActivityOrderList* page)
    {
        QStringList shown;
        for (const OrderRow& row : page->arrayToShow())
            shown << row.title;
        return shown;
    }
    // The option is the index of the segment: 0 for every order, 1 for today, 2 for seven days, 3
    // for thirty days and 4 for a range chosen by date.
    static void period(ActivityOrderList* page, int option)
    {
        QTest::mouseClick(page->findChild<MySegmented*>(QStringLiteral("orderPeriod"))->segment(option), Qt::LeftButton);
        TestWindow::settle();
    }
    // Picks a date in a range field as its dialog does.
    static void pick(MyDateView* field, const QString& date)
    {
        field->setText(date);
        field->loadVariabels();
        field->select();
        TestWindow::settle();
    }
    // Rows are named by order id. Null comes back both when the page has no list and when the
    // order is not among its rows.
    static QWidget* row(ActivityOrderList* page, qint64 id)
    {
        return page->list() != nullptr ? page->list()->findChild<QWidget*>(QStringLiteral("order_%1").arg(id)) : nullptr;
    }
    static void click(ActivityOrderList* page, qint64 id, Qt::MouseButton button)
    {
        QWidget* line = row(page, id);
        // A failure here ends only this helper; the calling test carries on.
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, button, {}, QPoint(line->width() / 2, 10));
        TestWindow::settle();
    }
};

// Seeds an order on each side of both limits. Seven days means today and the six before it, so 6
// days ago is in and 7 is out; thirty days likewise takes 29 and leaves out 30. An order without a
// date shows only when no period is set.
TEST_F(ActivityOrderListTest, PeriodsBoundTheDaysAndNameThem)
{
    order(QStringLiteral("امروز"));
    order(QStringLiteral("شش روز پیش"), {{"date_time", daysAgo(6)}});
    order(QStringLiteral("هفت روز پیش"), {{"date_time", daysAgo(7)}});
    order(QStringLiteral("بیست و نه روز پیش"), {{"date_time", daysAgo(29)}});
    order(QStringLiteral("سی روز پیش"), {{"date_time", daysAgo(30)}});
    order(QStringLiteral("بی تاریخ"), {{"date_time", QString()}});
    const QString today = MyDate::currentDate();
    struct Case {
        int option;
        QStringList titles;
        QString label;
    };
    // The reverse of the order of insertion and not of the dates: today's order was added first
    // and so comes last.
    const QStringList all{QStringLiteral("بی تاریخ"), QStringLiteral("سی روز پیش"), QStringLiteral("بیست و نه روز پیش"),
                          QStringLiteral("هفت روز پیش"), QStringLiteral("شش روز پیش"), QStringLiteral("امروز")};
    // Only the spans of several days carry a label, from the first day to today. Every order comes
    // last, so the page also has to widen again after being narrowed.
    const Case cases[] = {
        {1, {QStringLiteral("امروز")}, {}},
        {2, {QStringLiteral("شش روز پیش"), QStringLiteral("امروز")}, MyDate::dateAddDay(today, -6) + QStringLiteral(" تا ") + today},
        {3, {QStringLiteral("بیست و نه روز پیش"), QStringLiteral("هفت روز پیش"), QStringLiteral("شش روز پیش"), QStringLiteral("امروز")},
         MyDate::dateAddDay(today, -29) + QStringLiteral(" تا ") + today},
        {0, all, {}},
    };
    ActivityOrderList* page = openList();
    EXPECT_EQ(titles(page), all) << "newest first";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        period(page, c.option);
        EXPECT_EQ(titles(page), c.titles);
        EXPECT_EQ(page->periodLabel(), c.label);
        auto* label = page->findChild<MyText*>(QStringLiteral("orderPeriodText"));
        // A label that is not there counts as an empty one, which suits the two options without a
        // text.
        EXPECT_EQ(label != nullptr ? label->text() : QString(), c.label);
        if (c.option == 2)
            Screenshots::saveAtSizes(window().window(), QStringLiteral("order_list_week"));
    }
}

TEST_F(ActivityOrderListTest, TheRangeNeedsBothDatesInOrder)
{
    order(QStringLiteral("امروز"));
    order(QStringLiteral("ده روز پیش"), {{"date_time", daysAgo(10)}});
    const QString today = MyDate::currentDate();
    ActivityOrderList* page = openList();
    period(page, 4);
    EXPECT_EQ(page->arrayToShow().size(), 2) << "the range starts empty";
    pick(page->toField(), today);
    EXPECT_EQ(page->arrayToShow().size(), 2) << "the end alone bounds nothing";
    EXPECT_EQ(H::openDialog(), nullptr);
    // Starts again on a new page to try the start date alone; this also shows that neither the
    // option nor the dates are carried over.
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    page = openList();
    EXPECT_EQ(page->period().option, 0) << "a page opens on every order";
    period(page, 4);
    EXPECT_TRUE(page->fromField()->text().isEmpty());
    EXPECT_TRUE(page->toField()->text().isEmpty());
    // With no end date the end counts as 0, so any start lies after it. The message appears and
    // the list keeps its two rows.
    pick(page->fromField(), today);
    EXPECT_EQ(H::takeMessage(), kReversed) << "the start alone has an end of 0";
    EXPECT_EQ(page->arrayToShow().size(), 2);

    // The start is still today, so an end three days ago is reversed too, and the list again stays
    // as it was.
    pick(page->toField(), MyDate::dateAddDay(today, -3));
    EXPECT_EQ(H::takeMessage(), kReversed);
    EXPECT_EQ(page->arrayToShow().size(), 2);

    // Now the range runs from 12 to 3 days ago, which takes in the order of ten days ago and
    // leaves out today's.
    pick(page->fromField(), MyDate::dateAddDay(today, -12));
    EXPECT_EQ(titles(page), QStringList{QStringLiteral("ده روز پیش")});
    Screenshots::save(window().window(), QStringLiteral("order_list_range"));
}

TEST_F(ActivityOrderListTest, TheSearchFindsTheBuyerAndAPeriodShowsItsWholeList)
{
    const qint64 reza = DB::insert("person", {{"name", QStringLiteral("رضا")}}, true);
    order(QStringLiteral("سیب"), {{Order::PERSON_ID, reza}});
    order(QStringLiteral("سیب زرد"));
    order(QStringLiteral("موز"));
    ActivityOrderList* page = openList();
    // No row displays the buyer's name, so the match below must come from the order's data. The
    // helper is called with its class name because the loop variable hides it.
    for (const OrderRow& row : page->arrayAll())
        EXPECT_FALSE(H::texts(ActivityOrderListTest::row(page, row.id)).join(u' ').contains(QStringLiteral("رضا")));

    typeInSearch(page->appBar(), QStringLiteral("رضا"));
    EXPECT_EQ(titles(page), QStringList{QStringLiteral("سیب")});

    typeInSearch(page->appBar(), QStringLiteral("سیب ز"));
    EXPECT_EQ(titles(page), QStringList{QStringLiteral("سیب زرد")});
    // Two presses remove the last letter and the space before it, which widens the search from one
    // title to both that begin with the same word.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(page->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(titles(page), (QStringList{QStringLiteral("سیب زرد"), QStringLiteral("سیب")})) << "re-admitted rows come last";

    // All three orders are from today. They all show although the search field still holds its
    // text, because choosing a period loads the list without applying the search.
    period(page, 1);
    EXPECT_EQ(titles(page).size(), 3) << "a reload shows the whole period";
    // The shortened text still matches two titles but not the third, so filtering has visibly
    // resumed.
    QTest::keyClick(page->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(titles(page), (QStringList{QStringLiteral("سیب زرد"), QStringLiteral("سیب")})) << "the next change filters again";
    typeInSearch(page->appBar(), QStringLiteral("گلابی"));
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
}

TEST_F(ActivityOrderListTest, StaffSeeTheirOwnOrdersAndASyncedOrderAppears)
{
    order(QStringLiteral("مال دیگری"), {{"insert_by_user", QStringLiteral("someone")}});
    struct Case {
        int level;
        bool refused;
        QStringList rows;
    };
    const Case cases[] = {{0, true, {}},
                          {1, false, {QStringLiteral("مال من")}},
                          {2, false, {QStringLiteral("مال من"), QStringLiteral("مال دیگری")}}};
    // Staff have to be signed in before the next order is made, so that it is stored as their own;
    // the one above names another user.
    staff({{QStringLiteral("view_order"), 2}});
    order(QStringLiteral("مال من"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        staff({{QStringLiteral("view_order"), c.level}});
        ActivityOrderList* page = openList();
        EXPECT_EQ(H::hasText(QStringLiteral("دسترسی محدود"), page), c.refused);
        if (!c.refused)
            EXPECT_EQ(titles(page), c.rows);
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }

    // Back outside the staff login both earlier orders are visible, so the new one makes three. It
    // is written after the page has opened, and the page must pick it up by itself within 3
    // seconds.
    Login::setLogAsMarketer(false);
    ActivityOrderList* page = openList();
    order(QStringLiteral("از سرور"), {{"insert_by_user", QStringLiteral("someone")}}, false);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->arrayToShow().size() == 3; }, 3000));
    EXPECT_EQ(page->arrayToShow().first().title, QStringLiteral("از سرور"));
}

TEST_F(ActivityOrderListTest, ARowOpensItsOrderAndTheMenuRemovesAtOnce)
{
    const qint64 id = order(QStringLiteral("پاییز"));
    order(QStringLiteral("زمستان"));
    ActivityOrderList* page = openList();
    click(page, id, Qt::LeftButton);
    auto* view = top<ActivityViewOrder>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->orderId(), id);
    MyNavi::navi()->closePage(view);
    TestWindow::settle();

    // The menu entries are checked before one is chosen, since choosing closes the menu.
    click(page, id, Qt::RightButton);
    for (const char* entry : {"نهایی کردن سفارش", "نمایش", "حذف"})
        EXPECT_TRUE(H::hasText(QString::fromUtf8(entry))) << entry;
    Screenshots::save(window().window(), QStringLiteral("order_menu"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف")));
    ASSERT_TRUE(H::press(S::yes()));
    // No settling or waiting comes before this check: the row must be gone as soon as the question
    // is answered. The order itself stays in the table with remove set to 1.
    EXPECT_EQ(titles(page), QStringList{QStringLiteral("زمستان")}) << "read again at once";
    EXPECT_EQ(stored(id, QStringLiteral("remove")), QStringLiteral("1"));

    // "نمایش" opens the order.
    click(page, page->arrayToShow().first().id, Qt::RightButton);
    ASSERT_TRUE(H::tapRow(QStringLiteral("نمایش")));
    TestWindow::settle();
    ASSERT_NE(top<ActivityViewOrder>(), nullptr);
}

TEST_F(ActivityOrderListTest, FromTheDashboardANewOrderIsTakenAndListed)
{
    // The pager needs a product, or there would be nothing to count and no save button.
    StockSeed::product({{Product::NAME, QStringLiteral("چای")}});
    // Points the server at a closed local port, so requests fail at once instead of reaching a
    // server. It has to be set before the dashboard opens and stays in force until the test ends.
    const ScopedEnv offline{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    open(MyNavi::knownPages().main(0));
    QAbstractButton* module = moduleEntry(QStringLiteral("سفارشات"));
    ASSERT_NE(module, nullptr);
    D::click(module);
    auto* list = top<ActivityOrderList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), list));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_list_empty"));

    D::click(list->addButton());
    auto* entry = top<ActivityAddOrEditOrder>();
    ASSERT_NE(entry, nullptr);
    D::retype(entry, QStringLiteral("عنوان سفارش (اختیاری)"), QStringLiteral("سفارش تازه"));
    D::click(D::named(entry, QStringLiteral("nextStep")));
    auto* pager = top<ActivityCatalog>();
    ASSERT_NE(pager, nullptr);
    // The count comes first, because the save button does not exist without one.
    D::click(D::named(pager, QStringLiteral("plusOne")));
    D::click(D::named(pager, QStringLiteral("saveOrder")));
    // The list reads again once the commits to its table have settled.
    QTest::qWait(Activity::reloadDelayMs + 100);
    TestWindow::settle();
    // It must be the same list object as before: the entry page and the pager above it have both
    // closed.
    EXPECT_EQ(top<ActivityOrderList>(), list);
    EXPECT_EQ(titles(list), QStringList{QStringLiteral("سفارش تازه")});
}

TEST_F(ActivityOrderListTest, EditingFromTheMenuOpensTheEntryPageOfTheOrder)
{
    const qint64 id = order(QStringLiteral("برای ویرایش"));
    ActivityOrderList* page = openList();
    click(page, id, Qt::RightButton);
    ASSERT_TRUE(H::tapRow(QStringLiteral("ویرایش")));
    auto* entry = top<ActivityAddOrEditOrder>();
    ASSERT_NE(entry, nullptr);
    // The field holds the stored title, which shows that the page opened on this order and not as
    // a blank entry.
    EXPECT_EQ(H::field(QStringLiteral("عنوان سفارش (اختیاری)"), entry)->text(), QStringLiteral("برای ویرایش"));
}

} // namespace
