/*
 * Checks the pre-invoice list against rows stored directly in the database: which ones it shows,
 * their order and their titles. The tests then act on a row by tapping it or through its action
 * sheet, and read the titles again to see that the list followed the change. Edits go through the
 * real entry page, so returning from it must refresh the list.
 */
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/G.h"
#include "kit/CircularButton.h"
#include "kit/MyText.h"
#include "kit/list/LazyQueryModel.h"
#include "kit/list/MyList.h"
#include "pages/list_maker/ListMaker.h"
#include <QToolButton>
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/ActivityPreInvoiceList.h"
#include "pages/invoice/PreInvoicePages.h"
#include "pages/invoice/PreInvoiceRow.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

using namespace PreInvoicePages;

namespace {

// The helpers read the tiles the list has built, so the checks cover what is on screen rather than
// the query behind it.
class PreInvoiceListTest : public AccountFixture {
protected:
    // A person id limits the list to that person; 0 lists everyone's.
    static ActivityPreInvoiceList* open(TestWindow& window, qint64 personId)
    {
        Common::openActivity(MyNavi::knownPages().preInvoiceList(personId));
        TestWindow::settle();
        auto* page = qobject_cast<ActivityPreInvoiceList*>(window.navi()->currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Gives null when there is no widget at the index or it is not a PreInvoiceRow.
    static PreInvoiceRow* row(const ActivityPreInvoiceList* page, int index)
    {
        return qobject_cast<PreInvoiceRow*>(page->list()->rowWidget(index));
    }

    // The rows' titles as shown, top first.
    static QStringList titles(const ActivityPreInvoiceList* page)
    {
        QStringList shown;
        for (int i = 0; i < page->list()->rowCount(); ++i) {
            const PreInvoiceRow* tile = row(page, i);
            // A missing tile becomes "?" so that the count and positions stay true and the
            // comparison shows which row failed.
            shown << (tile != nullptr ? DialogHelpers::plain(tile->titleText()->text()) : QStringLiteral("?"));
        }
        return shown;
    }

    // Builds the expected title from a party and an already grouped sum: "رضا" and "4,000" give
    // "رضا | 4,000" followed by a space and the currency.
    static QString title(const QString& party, const QString& sum)
    {
        return party + QStringLiteral(" | ") + sum + u' ' + G::currency();
    }

    static void openSheet(const ActivityPreInvoiceList* page, int index)
    {
        // A failure here leaves only the helper, so callers still check that the sheet's entries
        // appeared.
        ASSERT_NE(row(page, index), nullptr);
        tap(row(page, index)->moreButton());
    }
};

// Mixes two persons, a walk-in and a removed row to check the filter, the order and the choice of
// title at once.
TEST_F(PreInvoiceListTest, OnePersonsOrEveryonesNewestFirst)
{
    const qint64 reza = MoneySeed::person(QStringLiteral("رضا"));
    const qint64 mina = MoneySeed::person(QStringLiteral("مینا"));
    store(reza, QString(), 1000);
    store(0, QStringLiteral("علی رهگذر"), 2500);
    store(mina, QString(), 300);
    // Read once and used for both the row and its expected subtitle, so a passing second cannot
    // make them differ.
    const QString now = MyDate::currentDateTime();
    store(reza, QString(), 4000, now);
    // Gives a person's row a walk-in name as well; its title must still show the person's own
    // name.
    DB::update(PreInvoice::TABLE, {{PreInvoice::NAME, QStringLiteral("نام کنار گذاشته")}}, {{PreInvoice::PERSON_ID, mina}}, true);
    const qint64 gone = store(reza, QString(), 9);
    PreInvoice::remove(gone);
    TestWindow window;

    ActivityPreInvoiceList* all = open(window, 0);
    // The row dated now comes first. The other three share the date that store fills in, so the
    // one stored later stands higher: 300, then 2,500, then 1,000. The removed row with sum 9 is
    // absent.
    EXPECT_EQ(titles(all), (QStringList{title("رضا", "4,000"), title("مینا", "300"), title("علی رهگذر", "2,500"),
                                         title("رضا", "1,000")}));
    EXPECT_EQ(DialogHelpers::plain(row(all, 0)->subtitleText()->text()),
              now + QStringLiteral("  (چند لحظه پیش)"));
    // Only the start is compared, since the text in brackets is relative to today and changes with
    // time.
    EXPECT_TRUE(DialogHelpers::plain(row(all, 1)->subtitleText()->text()).startsWith(QStringLiteral("1403/01/05 - 09:05:00  (")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("لیست پیش فاکتور\u200Cها"), all));
    Screenshots::saveAtSizes(window.window(), QStringLiteral("PreInvoiceList_all"));
    window.navi()->pop();
    TestWindow::settle();

    ActivityPreInvoiceList* one = open(window, reza);
    EXPECT_EQ(titles(one), (QStringList{title("رضا", "4,000"), title("رضا", "1,000")}));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("لیست پیش فاکتور\u200Cهای رضا"), one));
}

// An empty list shows a notice instead of rows, but its add button must still pass the person on.
// The entry page can then be saved at once, and the list switches to showing rows.
TEST_F(PreInvoiceListTest, EmptyListStillAddsForThePerson)
{
    const qint64 person = MoneySeed::person(QStringLiteral("نیما"));
    TestWindow window;
    ActivityPreInvoiceList* list = open(window, person);
    EXPECT_FALSE(list->showsList());
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("موردی یافت نشد"), list));
    Screenshots::save(window.window(), QStringLiteral("PreInvoiceList_empty"));

    tap(list->addButton());
    auto* entry = qobject_cast<ActivityAddOrEditPreInvoice*>(window.navi()->currentPage());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->personId(), person);
    tap(entry->findChild<QAbstractButton*>(QStringLiteral("circularButton")));
    ASSERT_EQ(window.navi()->currentPage(), list);
    EXPECT_TRUE(list->showsList());
    // Saved with no lines, so the sum is 0, and the row is listed all the same.
    EXPECT_EQ(titles(list), (QStringList{title("نیما", "0")}));
}

// Edits one row twice: a tap takes it from 100 to 500, then the sheet's edit entry takes it from
// 500 to 700. Both routes must reach the entry page and refresh the title on return.
TEST_F(PreInvoiceListTest, EditingThroughTheRowAndTheSheetShowsTheNewTotal)
{
    const qint64 person = MoneySeed::person(QStringLiteral("پویا"));
    store(person, QString(), 100);
    TestWindow window;
    ActivityPreInvoiceList* list = open(window, 0);

    for (const bool bySheet : {false, true}) {
        if (bySheet) {
            openSheet(list, 0);
            EXPECT_EQ(DialogHelpers::texts(), (QStringList{"تبدیل به فروش", "چاپ", "ویرایش", "حذف پیش فاکتور"}));
            ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("ویرایش")));
            TestWindow::settle();
        } else {
            tap(row(list, 0));
        }
        auto* entry = qobject_cast<ActivityAddOrEditPreInvoice*>(window.navi()->currentPage());
        ASSERT_NE(entry, nullptr);
        // Checks that the sheet has closed by the time the entry page is up.
        EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
        const double fee = bySheet ? 700 : 500;
        entry->listMaker()->state().rows = {line(QStringLiteral("کالا"), fee, 1)};
        entry->listMaker()->refresh();
        tap(entry->findChild<QAbstractButton*>(QStringLiteral("circularButton")));
        ASSERT_EQ(window.navi()->currentPage(), list);
        EXPECT_EQ(titles(list), (QStringList{title("پویا", bySheet ? "700" : "500")}));
    }
}

// Opens the sheet with a right click, which must offer the same four entries as the more button.
// After converting, one pop returns to the list with the row and its sum unchanged.
TEST_F(PreInvoiceListTest, ConvertingLeavesThePreInvoiceListed)
{
    const qint64 person = MoneySeed::person(QStringLiteral("کیان"));
    const qint64 id = store(person, QString(), 1200);
    SaleStandIn sale;
    TestWindow window;
    ActivityPreInvoiceList* list = open(window, 0);
    tap(row(list, 0), Qt::RightButton);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{"تبدیل به فروش", "چاپ", "ویرایش", "حذف پیش فاکتور"}));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("تبدیل به فروش")));
    TestWindow::settle();
    expectSaleOf(sale, id);
    window.navi()->pop();
    TestWindow::settle();
    ASSERT_EQ(window.navi()->currentPage(), list);
    EXPECT_EQ(titles(list), (QStringList{title("کیان", "1,200")}));
}

TEST_F(PreInvoiceListTest, RemovalAsksThenTheRowStaysGone)
{
    store(0, QStringLiteral("اول"), 1);
    // Stored last with the same date, so it is the top row and the one the loop opens at index 0.
    const qint64 removed = store(0, QStringLiteral("دوم"), 2);
    TestWindow window;
    ActivityPreInvoiceList* list = open(window, 0);

    // Answers no first and then yes. The refusal must leave both rows, or the second pass would
    // act on the wrong one.
    for (const bool yes : {false, true}) {
        openSheet(list, 0);
        ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف پیش فاکتور")));
        TestWindow::settle();
        EXPECT_EQ(DialogHelpers::texts(), (QStringList{"حذف پیش فاکتور", "آیا برای حذف مطمئن هستید؟"}));
        EXPECT_EQ(DialogHelpers::buttons().size(), 2);
        ASSERT_TRUE(DialogHelpers::press(yes ? QStringLiteral("بله") : QStringLiteral("نه")));
        TestWindow::settle();
        EXPECT_EQ(titles(list).size(), yes ? 1 : 2);
    }
    EXPECT_EQ(titles(list), (QStringList{title("اول", "1")}));
    // The row must be gone both right after removal and after the list is read again, so hiding
    // the tile alone would not pass.
    list->refresh();
    EXPECT_EQ(titles(list), (QStringList{title("اول", "1")}));
    // The removed row can still be loaded by its id, while rows() no longer counts it.
    EXPECT_EQ(PreInvoice::getInstance(removed).ID, removed) << "a soft removal";
    EXPECT_EQ(rows().size(), 1);
}

} // namespace
