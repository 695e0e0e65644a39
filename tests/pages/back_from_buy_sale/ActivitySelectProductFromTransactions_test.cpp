/*
 * Drives the picker of past invoice lines against a seeded account database: which invoices it
 * lists for a person, which of their lines it offers and what it gives back. A test seeds its
 * invoices first, because the picker reads them as it opens, then pushes the page on the test
 * window's navigator and waits for the loading to end. The picker's callback writes into a field
 * of the fixture, which lets a test tell an applied choice from a page that was simply closed.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/list/MyList.h"
#include "pages/back_from_buy_sale/ActivitySelectProductFromTransactions.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

namespace {

using Picker = ActivitySelectProductFromTransactions;

class PastLinesPickerTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The account has to be open before the catalogue is written. A failed assertion here
        // keeps the test body from running.
        AccountFixture::SetUp();
        ASSERT_TRUE(InvoiceSeed::addCatalogue());
    }

    Picker* open(bool fromSell, qint64 person)
    {
        // The callback captures the fixture, so the fixture has to outlive the page.
        auto* page = new Picker(fromSell, person, [this](const QList<qint64>& ids) { handed_ = ids; });
        window_.navi()->push(page);
        // Loading goes on after the push, so the list can't be read before this wait ends. The
        // check is an EXPECT because an ASSERT needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }));
        TestWindow::settle();
        return page;
    }

    // Keeps the page's own order, so comparing the result checks the sorting as well as the
    // content.
    static QList<qint64> shownIds(const Picker* page)
    {
        QList<qint64> ids;
        for (int i = 0; i < page->shownCount(); ++i)
            ids << page->shownAt(i).id;
        return ids;
    }

    // Without a value the callback has not run, which differs from having run with an empty list.
    std::optional<QList<qint64>> handed_;
    TestWindow window_;
};

TEST_F(PastLinesPickerTest, SalesOrPurchasesOfThePersonNewestFirst)
{
    const qint64 older = InvoiceSeed::sale({{"date_time", "1403/01/05 10:00"}, {"amount", "1500"}});
    const qint64 newer = InvoiceSeed::sale({{"date_time", "1403/02/07 11:00"}});
    InvoiceSeed::sale({{"buyer_id", 5001}});  // another customer
    InvoiceSeed::sale({{"remove", 1}});
    // The same person is the seller here, so this invoice must stay out of the sales and be the
    // sole entry among the purchases.
    const qint64 bought = InvoiceSeed::purchase({{"seller_id", InvoiceSeed::kCustomer}});

    Picker* sales = open(true, InvoiceSeed::kCustomer);
    EXPECT_EQ(shownIds(sales), (QList<qint64>{newer, older}));
    // Index 1 is the older sale, the one seeded with an amount of 1500.
    EXPECT_EQ(DialogHelpers::plain(sales->shownAt(1).title), "1403/01/05 10:00 (" + Formater::formater(1500) + " " + G::currency() + ")");
    window_.navi()->closePage(sales);
    TestWindow::settle();

    Picker* purchases = open(false, InvoiceSeed::kCustomer);
    EXPECT_EQ(shownIds(purchases), (QList<qint64>{bought})) << "a return to a supplier lists purchases only";
}

TEST_F(PastLinesPickerTest, StaffSeeSalesByTheirRight)
{
    const qint64 others = InvoiceSeed::sale();
    TestAccount::logIn({.isMarketer = true});
    const qint64 own = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", InvoiceSeed::kCustomer}}, true);
    // Moves the first sale to another user, so that a right limited to one's own sales has
    // something to leave out.
    DB::exec("UPDATE buy_sell SET insert_by_user = 'someone' WHERE buy_sell_id = ?", {others});
    struct Case {
        int right;
        QList<qint64> shown;
    };
    // Right 2 shows both sales, 1 the user's own and 0 none. The right is set before the page
    // opens, and a new page is opened for each value.
    for (const Case& c : {Case{2, {own, others}}, Case{1, {own}}, Case{0, {}}}) {
        Access::setValue("view_sell", c.right);
        Picker* page = open(true, InvoiceSeed::kCustomer);
        EXPECT_EQ(shownIds(page), c.shown) << "view_sell " << c.right;
        window_.navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(PastLinesPickerTest, ProductLinesOnlyAndTheChoiceSurvivesTheFilter)
{
    // The dates settle the positions used below: the invoice of month 4 is newer and sits at index
    // 0, this one of month 3 at index 1.
    const qint64 sale = InvoiceSeed::sale({{"date_time", "1403/03/01 09:00"}});
    InvoiceSeed::addLineOfEachKind(sale, "output");
    const qint64 other = InvoiceSeed::sale({{"date_time", "1403/04/01 09:00"}});
    const qint64 single = InvoiceSeed::line(other, {{"product_id", 7000}, {"output", 2}, {"price", "10"}});
    // Returned once already: still offered, with its full count.
    DB::insert("in_out", {{"product_id", 7000}, {"input", 1}, {"back_buy_sell_id", 4444}, {"back_attach_id", single}}, true);

    Picker* page = open(true, InvoiceSeed::kCustomer);
    ASSERT_EQ(page->shownCount(), 2);
    page->setOpen(1, true);
    TestWindow::settle();
    ASSERT_TRUE(page->shownAt(1).lines.has_value());
    // A copy, so the line ids stay at hand through the later openings and filters.
    const QList<Picker::Line> lines = *page->shownAt(1).lines;
    ASSERT_EQ(lines.size(), 2) << "service, cost and free lines are not offered";
    QStringList titles;
    for (const Picker::Line& line : lines)
        titles << DialogHelpers::plain(line.title);
    EXPECT_TRUE(titles.contains("پیراهن (" + Formater::formater(2) + " بسته)")) << titles.join('|').toStdString();
    page->setOpen(0, true);
    TestWindow::settle();
    ASSERT_EQ(page->shownAt(0).lines->size(), 1);
    EXPECT_EQ(page->shownAt(0).lines->first().in_out_id, single);
    Screenshots::save(window_.window(), "PastLinesPicker_open");

    page->toggle(single);
    // Toggled twice, this line is out of the choice again. What remains is in the order of
    // toggling: the single line first, then lines[1].
    page->toggle(lines[0].in_out_id);
    page->toggle(lines[0].in_out_id);
    page->toggle(lines[1].in_out_id);
    EXPECT_EQ(page->selected(), (QList<qint64>{single, lines[1].in_out_id}));
    EXPECT_TRUE(DialogHelpers::plain(page->applyButton()->caption()).contains("(" + Formater::formater_int(2) + " مورد)"));

    // Matches the date of the month 3 sale and hides the other invoice, although a line of that
    // one is chosen.
    page->filter("1403/03");
    EXPECT_EQ(shownIds(page), (QList<qint64>{sale}));
    page->filter({});
    EXPECT_EQ(page->shownCount(), 2);
    EXPECT_EQ(page->selected().size(), 2) << "filtering keeps the choice";

    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(handed_.has_value());
    EXPECT_EQ(*handed_, (QList<qint64>{single, lines[1].in_out_id}));
    // The closed page's pointer is compared, not followed.
    EXPECT_NE(window_.navi()->currentPage(), page);
}

TEST_F(PastLinesPickerTest, GoingBackHandsNothing)
{
    // A sale is listed, so the missing result comes from closing the page and not from having
    // nothing to choose.
    InvoiceSeed::sale();
    Picker* page = open(true, InvoiceSeed::kCustomer);
    window_.navi()->closePage(page);
    TestWindow::settle();
    EXPECT_FALSE(handed_.has_value());
    // No invoice was seeded for person 777, so the page has to cope with an empty list.
    Picker* empty = open(true, 777);
    EXPECT_EQ(empty->shownCount(), 0);
    Screenshots::save(window_.window(), "PastLinesPicker_empty");
}

} // namespace
