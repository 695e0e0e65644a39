/*
 * Checks the table of an invoice's or a return's lines cell by cell, down to its sums. The tests
 * write an invoice or a return with its lines to the database, have Buy_Sell::getBuyListAsView()
 * build the widget, and read the grid through cell(). The number of columns depends on the
 * document: eight for a taxed invoice, seven for an untaxed one and six for a return. A document
 * without lines has no grid but a text in its place.
 */
#include <QGridLayout>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <memory>

#include "data/DB.h"
#include "data/Formater.h"
#include "core/Test.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyText.h"
#include "pages/invoice/BuyListView.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"

namespace {

using namespace InvoiceSeed;

class BuyListViewTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(addCatalogue());
    }
};

QString cell(const QGridLayout* grid, int row, int column)
{
    const auto* item = grid->itemAtPosition(row, column);
    const auto* text = item != nullptr ? qobject_cast<MyText*>(item->widget()) : nullptr;
    return text != nullptr ? text->text() : QString("<none>");
}

TEST_F(BuyListViewTest, ViewOfAnInvoiceWithTax)
{
    const qint64 id = sale({{"have_tax", 1}});
    // Discount and tax are per unit: 10% of 1000 is 100, 9% of the remaining 900 is 81, and two
    // units at 981 make 1962.
    line(id, {{"invoice_row_id", 1}, {"product_id", 7000}, {"output", 2}, {"fee", "1000"}, {"off_percent", "10"},
              {"tax", "9"}, {"invoice_info", "سفید"}});
    // A line without a product, with a fixed discount: 500 less 50 gives 450.
    line(id, {{"invoice_row_id", 2}, {"name", "آزاد"}, {"unit", "متر"}, {"output", 1}, {"fee", "500"}, {"off", "50"}});
    line(id, {{"invoice_row_id", 3}, {"product_id", 99999}, {"name", "قدیمی"}, {"output", 1}, {"fee", "1"}});

    QWidget page;
    page.resize(800, 600);
    // The view has both a parent and an owner here. It is declared after the page and so destroyed
    // first, which takes it off the parent's list before the page deletes its children.
    const std::unique_ptr<QWidget> view(Buy_Sell::getBuyListAsView(id, 0, &page));
    const QGridLayout* grid = static_cast<BuyListView*>(view.get())->table();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columnCount(), 8);
    // One header row, three lines and the row of sums.
    ASSERT_EQ(grid->rowCount(), 5);
    const QString currency = "\n(" + G::currency() + ")";
    EXPECT_EQ(cell(grid, 0, 4), "تخفیف" + currency);
    EXPECT_EQ(cell(grid, 0, 5), "مالیات" + currency);

    const auto m = [](double x) { return Formater::formaterBold(x); };
    const QStringList first{"1", "پیراهن", m(2) + " عدد", m(1000), "(" + Formater::formater(10) + "%)  " + m(100),
                            m(81), m(1962), "سفید"};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(cell(grid, 1, column), first.at(column)) << column;
    EXPECT_EQ(cell(grid, 2, 4), m(50));
    EXPECT_EQ(cell(grid, 2, 5), m(0));  // no tax on a line without its own rate
    EXPECT_EQ(cell(grid, 3, 1), "قدیمی");  // a product that is gone falls back on the line's name

    // The sums count units, not lines: 2 + 1 + 1 = 4. The discount is 2 × 100 + 50 = 250, with the
    // per-unit amount multiplied by its quantity.
    const QStringList sums{"*", ::Test::bold("مجموع"), m(4) + " مورد", "", m(250), "", m(1962 + 450 + 1), ""};
    for (int column = 0; column < sums.size(); ++column)
        EXPECT_EQ(cell(grid, 4, column), sums.at(column)) << column;
    // The table takes its section's width; only a section narrower than 500 scrolls it.
    EXPECT_EQ(grid->parentWidget()->minimumWidth(), 500);
    view->resize(800, view->sizeHint().height());
    Screenshots::save(view.get(), "buy_list_invoice");
}

TEST_F(BuyListViewTest, ViewOfAReturnAnUntaxedInvoiceAndNothing)
{
    ASSERT_NE(DB::insert("back_buy_sell", {{"back_buy_sell_id", 8000}, {"buyer_id", kCustomer}, {"seller_id", -1}}, true), 0);
    ASSERT_NE(DB::insert("in_out", {{"back_buy_sell_id", 8000}, {"name", "برگشتی"}, {"input", 2}, {"fee", "300"},
                                    {"off", "10"}, {"tax", "9"}},
                         true),
              0);
    // The first id is an invoice's and the second a return's; the one not meant is 0.
    const std::unique_ptr<QWidget> view(Buy_Sell::getBuyListAsView(0, 8000, nullptr));
    const QGridLayout* grid = static_cast<BuyListView*>(view.get())->table();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columnCount(), 6);  // neither a discount nor a tax column
    // The discount still counts though it has no column: 2 × (300 - 10) = 580. The line's tax rate
    // is ignored.
    EXPECT_EQ(cell(grid, 1, 4), Formater::formaterBold(580));
    EXPECT_EQ(cell(grid, 2, 4), Formater::formaterBold(580));
    EXPECT_GE(grid->parentWidget()->minimumWidth(), 500);

    // An invoice without tax keeps its discount column only, and ignores the lines' rates.
    const qint64 untaxed = sale({{"have_tax", 0}});
    line(untaxed, {{"name", "x"}, {"output", 1}, {"fee", "100"}, {"tax", "9"}});
    const std::unique_ptr<QWidget> plain(Buy_Sell::getBuyListAsView(untaxed, 0, nullptr));
    const QGridLayout* plainGrid = static_cast<BuyListView*>(plain.get())->table();
    ASSERT_EQ(plainGrid->columnCount(), 7);
    EXPECT_EQ(cell(plainGrid, 1, 5), Formater::formaterBold(100));

    // The sale exists but has no lines, so table() is null and the text is the widget's content.
    const std::unique_ptr<QWidget> empty(Buy_Sell::getBuyListAsView(sale(), 0, nullptr));
    EXPECT_EQ(static_cast<BuyListView*>(empty.get())->table(), nullptr);
    const auto* text = empty->findChild<MyText*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "لیست خالی میباشد.");
}
} // namespace
