/*
 * Tests the service and invoice cost lists and the page of a single service: search order,
 * statistics, the right to remove, and redrawing after a save. The starting rows are written
 * straight to the database before a page opens; later changes go through the row menu or
 * ServiceSave. Removal takes the same path throughout: open the menu, tap the remove row, then
 * either meet a refusal message or answer a confirmation. Results are read from the page's own
 * lists and from the remove flag in the table, and list changes that follow a save or removal are
 * waited for.
 */
#include <QPointer>
#include <QTest>

#include "data/Tables.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Records.h"
#include "data/product/Service.h"
#include "data/product/ServiceSave.h"
#include "kit/list/MyList.h"
#include "pages/product/ProductDriver.h"
#include "pages/store/ActivityListInvoiceCost.h"
#include "pages/store/ActivityListService.h"
#include "pages/store/ActivityViewService.h"
#include "support/ListSearch.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

class ServicePagesTest : public ProductPageTest {
protected:
    // Writes a service directly, without its form, and returns the new id. The owner is what the
    // staff test turns on: a row with the default owner counts there as the user's own.
    static qint64 service(const QString& name, const QString& owner = QStringLiteral("testuser"))
    {
        return DB::insert(Service::TABLE, {{Service::NAME, name}, {Service::PRICE, QStringLiteral("10.0")},
                                           {Service::UNIT, QStringLiteral("ساعت")}, {Tables::INSERT_BY_USER, owner}}, true);
    }
    static void search(ListPage* page, const QString& text) { typeInSearch(page->appBar(), text); }
    template <typename Record>
    static QStringList names(const QList<Record>& records)
    {
        // Keeps the order of the records, so comparing the result with a QStringList checks the
        // order as well as the contents.
        QStringList shown;
        for (const Record& r : records)
            shown << r.NAME;
        return shown;
    }
    // The row menu of a listed record, by a right click on its row.
    static void openMenu(ListPage* page, const QString& key)
    {
        // Rows are found by object name, the record kind followed by the id, such as service_7 or
        // invoice_cost_7.
        QWidget* row = page->list()->findChild<QWidget*>(key);
        // A failed ASSERT here leaves the helper and marks the test as failed, but the calling
        // test carries on with its next line.
        ASSERT_NE(row, nullptr) << key.toStdString();
        // The point is in the row's own coordinates, near its top left corner instead of the
        // centre that mouseClick uses by default.
        QTest::mouseClick(row, Qt::RightButton, {}, QPoint(20, 20));
        TestWindow::settle();
    }
    static void removeFromMenu()
    {
        ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف")));
    }
    static bool removed(const QString& table, qint64 id)
    {
        // One arg call fills both %1 markers: for a table named service this reads "SELECT remove
        // FROM service WHERE service_id = ?". The id is bound, and the flag itself is read as the
        // count.
        return D::count(QStringLiteral("SELECT remove FROM %1 WHERE %1_id = ?").arg(table), {id}) == 1;
    }
};

TEST_F(ServicePagesTest, TheSearchPutsAnExactNameFirstAndNothingShowsThePlaceholder)
{
    // The longer name goes in first, so insertion order alone would give the wrong answer: both
    // names match the query, and the exact one has to move ahead.
    service(QStringLiteral("رنگ کاری"));
    service(QStringLiteral("رنگ"));
    service(QStringLiteral("نصب"));
    auto* page = D::push<ActivityListService>(MyNavi::knownPages().listService());
    EXPECT_EQ(names(page->arrayToShow()), (QStringList{QStringLiteral("رنگ کاری"), QStringLiteral("رنگ"), QStringLiteral("نصب")}));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("service_list"));
    search(page, QStringLiteral("رنگ"));
    EXPECT_EQ(names(page->arrayToShow()), (QStringList{QStringLiteral("رنگ"), QStringLiteral("رنگ کاری")}));
    search(page, QStringLiteral("کاشی"));
    EXPECT_TRUE(page->arrayToShow().isEmpty());
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("موردی یافت نشد"), page));
    // An empty query has to bring back the full list in its original order.
    search(page, QString());
    EXPECT_EQ(names(page->arrayToShow()), names(page->arrayAll()));
}

TEST_F(ServicePagesTest, TheStatisticsCountEveryYearExactlyAndSkipRemovedRows)
{
    const qint64 id = service(QStringLiteral("نصب"));
    // Has no movements, so its totals must come out as 0 with nothing to add up.
    const qint64 empty = service(QStringLiteral("تعمیر"));
    const auto line = [id](int year, double input, double output, int remove = 0) {
        DB::insert(InOut::TABLE, {{InOut::SERVICE_ID, id}, {InOut::INPUT, input}, {InOut::OUTPUT, output},
                                  {Tables::YEAR, year}, {Tables::REMOVE, remove}}, true);
    };
    // Adding 0.1 and 0.2 as plain doubles gives 0.30000000000000004, which would fail the exact
    // comparison with 0.3 below. The two inputs also lie in different years, so a total for 1403
    // alone would be 0.2.
    line(1402, 0.1, 0);
    line(1403, 0.2, 1.5);
    line(1403, 0, 2.25);
    // Flagged as removed: if it were counted, the totals would be 100.3 and 103.75.
    line(1403, 100, 100, 1);
    // The view is looked up by table name, and the result is called with the record's id.
    auto* view = D::push<ActivityViewService>(MyNavi::knownPages().recordViews.value(Service::TABLE)(id));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->totals().received, 0.3);
    EXPECT_EQ(view->totals().given, 3.75);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("3.75 ساعت"), view));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("service_view"));
    auto* none = D::push<ActivityViewService>(MyNavi::knownPages().recordViews.value(Service::TABLE)(empty));
    EXPECT_EQ(none->totals().received, 0);
    EXPECT_EQ(none->totals().given, 0);
}

TEST_F(ServicePagesTest, AStaffMemberAtTheOwnRowsLevelRemovesOnlyTheirOwnServices)
{
    const qint64 own = service(QStringLiteral("نصب"));
    const qint64 others = service(QStringLiteral("تعمیر"), QStringLiteral("someone"));
    // The view level lets the other person's service appear in the list; the edit level of 1 is
    // what limits removal to own rows.
    D::staff({{QStringLiteral("view_service"), 2}, {QStringLiteral("edit_service"), 1}});
    auto* page = D::push<ActivityListService>(MyNavi::knownPages().listService());

    openMenu(page, QStringLiteral("service_%1").arg(others));
    removeFromMenu();
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    // Counted after the message has been taken, so the one dialog left is the menu. It has to be
    // closed before another row's menu is opened.
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1) << "the menu stays open";
    closeDialogs();

    openMenu(page, QStringLiteral("service_%1").arg(own));
    removeFromMenu();
    // The text is matched literally, including the two spaces before the name.
    EXPECT_EQ(dialogTexts().value(0), QStringLiteral("حذف  نصب"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_TRUE(removed(Service::TABLE, own));
    EXPECT_FALSE(removed(Service::TABLE, others));
    // The list catches up after the removal has been stored, hence the wait; the one row left is
    // the other person's.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->arrayAll().size() == 1; }));
}

TEST_F(ServicePagesTest, RemovingAServiceFromItsPageClosesThePage)
{
    const qint64 id = service(QStringLiteral("نصب"));
    // Opened beneath the service's page, so that closing that page has a known place to return to.
    auto* list = D::push<ActivityListService>(MyNavi::knownPages().listService());
    Service::view(id);
    TestWindow::settle();
    auto* view = top<ActivityViewService>();
    ASSERT_NE(view, nullptr);
    D::click(D::named(view, QStringLiteral("bottomBarMore")));
    Screenshots::save(window().window(), QStringLiteral("service_menu"));
    removeFromMenu();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_TRUE(removed(Service::TABLE, id));
    // Compares the pointer: the same list page must be on top again, not a new one.
    EXPECT_EQ(top<ActivityListService>(), list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->arrayAll().isEmpty(); }));
}

TEST_F(ServicePagesTest, OnlyTheOwnerAndAdministratorsRemoveAnInvoiceCost)
{
    const qint64 id = DB::insert(InvoiceCost::TABLE, {{InvoiceCost::NAME, QStringLiteral("ارسال")}}, true);
    D::staff({{QStringLiteral("view_service"), 2}});
    auto* page = D::push<ActivityListInvoiceCost>(MyNavi::knownPages().listInvoiceCost());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_cost_list"));
    openMenu(page, QStringLiteral("invoice_cost_%1").arg(id));
    removeFromMenu();
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_FALSE(removed(InvoiceCost::TABLE, id));
    closeDialogs();

    // The page stays open across the change of user, so the right to remove can't have been fixed
    // when the page was built.
    Login::setLogAsMarketer(false);
    openMenu(page, QStringLiteral("invoice_cost_%1").arg(id));
    removeFromMenu();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_TRUE(removed(InvoiceCost::TABLE, id));
}

TEST_F(ServicePagesTest, TheInvoiceCostFilterKeepsShownRowsInPlace)
{
    // Latin names, so that the search can be tried in another letter case: BX has to find Bx.
    for (const char* name : {"Ab", "Bx", "Cc"})
        DB::insert(InvoiceCost::TABLE, {{InvoiceCost::NAME, QString::fromLatin1(name)}}, true);
    auto* page = D::push<ActivityListInvoiceCost>(MyNavi::knownPages().listInvoiceCost());
    search(page, QStringLiteral("BX"));
    EXPECT_EQ(names(page->arrayToShow()), QStringList{QStringLiteral("Bx")});
    // One letter less: the query now matches the first record too, which goes to the end.
    QTest::keyClick(page->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(names(page->arrayToShow()), (QStringList{QStringLiteral("Bx"), QStringLiteral("Ab")}));
    // Refreshing starts from the whole list again with the query B still in place, so the order
    // returns to Ab, Bx, and Cc stays out.
    page->refresh();
    TestWindow::settle();
    EXPECT_EQ(names(page->arrayToShow()), (QStringList{QStringLiteral("Ab"), QStringLiteral("Bx")}));
    search(page, QString());
    EXPECT_EQ(names(page->arrayToShow()), names(page->arrayAll()));
}

} // namespace

TEST_F(ServicePagesTest, ASavedServiceRedrawsOnlyItsRowAndANewOneJoinsTheList)
{
    const qint64 first = service(QStringLiteral("نصب"));
    const qint64 second = service(QStringLiteral("تعمیر"));
    auto* page = D::push<ActivityListService>(MyNavi::knownPages().listService());
    // A QPointer turns null when its widget is destroyed. With a raw pointer, a rebuilt row could
    // land at the same address and pass for the old one.
    QPointer<QWidget> untouched = page->list()->findChild<QWidget*>(QStringLiteral("service_%1").arg(first));
    // Needed for the later comparison to mean something: two null pointers would compare equal.
    ASSERT_NE(untouched, nullptr);

    // Starts from the stored row, so the save changes an existing service. The record added
    // further down starts blank and becomes a new row.
    Service_i renamed = Records::liveOne(Service::columns(), second).value();
    renamed.NAME = QStringLiteral("تعمیر موتور");
    ASSERT_TRUE(ServiceSave::save(renamed).ok());
    // Nothing here calls refresh; the list has to take up the saved name by itself.
    ASSERT_TRUE(QTest::qWaitFor([page] { return names(page->arrayToShow()).contains(QStringLiteral("تعمیر موتور")); }));
    TestWindow::settle();
    EXPECT_EQ(page->list()->findChild<QWidget*>(QStringLiteral("service_%1").arg(first)), untouched.data())
        << "the other row is not built again";

    Service_i added;
    added.NAME = QStringLiteral("رنگ");
    ASSERT_TRUE(ServiceSave::save(added).ok());
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->arrayAll().size() == 3; }));
    // The renamed service keeps its second place and the new one goes to the end.
    EXPECT_EQ(names(page->arrayToShow()), (QStringList{QStringLiteral("نصب"), QStringLiteral("تعمیر موتور"), QStringLiteral("رنگ")}));
}
