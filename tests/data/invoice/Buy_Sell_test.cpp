#include <QGridLayout>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/G.h"
#include "kit/MyText.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "pages/invoice/BuyListView.h"
#include "data/invoice/Buy_Sell.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "data/Formater.h"
#include "core/Test.h"

namespace {

constexpr qint64 kCustomer = 5000;
constexpr qint64 kSupplier = 6000;

class BuySellTest : public AccountFixture {
protected:
    static qint64 sale(KeyValues values = {})
    {
        values.prepend({"buyer_id", kCustomer});
        values.prepend({"seller_id", -1});
        return DB::insert("buy_sell", values, true);
    }
    static qint64 purchase(KeyValues values = {})
    {
        values.prepend({"buyer_id", -1});
        values.prepend({"seller_id", kSupplier});
        return DB::insert("buy_sell", values, true);
    }
    static qint64 line(qint64 invoice, KeyValues values)
    {
        values.prepend({"buy_sell_id", invoice});
        return DB::insert("in_out", values, true);
    }
    static qint64 payment(qint64 invoice, const QString& amount, KeyValues extra = {})
    {
        extra.prepend({"amount", amount});
        extra.prepend({"buy_sell_id", invoice});
        return DB::insert("pay_recive", extra, true);
    }
    static QVariantList bookkeeping(qint64 id)
    {
        return DB::queryLists("SELECT update_time_milli, update_by_user, send_to_server FROM buy_sell WHERE buy_sell_id = ?",
                              {id})
            .value(0);
    }
    static QVariantList stored(qint64 id)
    {
        return DB::queryLists("SELECT amount, pay, must_update FROM buy_sell WHERE buy_sell_id = ?", {id}).value(0);
    }
    // Rows written long ago and already in step, so a later stamp or sync would show.
    static void settle(const QString& table)
    {
        ASSERT_TRUE(DB::exec(QString("UPDATE %1 SET update_time_milli = '7', update_by_user = 'old', send_to_server = 1")
                                 .arg(table)));
    }
};

TEST_F(BuySellTest, TotalsFromLinesAndDiscounts)
{
    struct Case {
        const char* off;
        const char* offPercent;
        int haveTax;
        const char* amount;
    };
    // Tax is already in each line's price: the invoice's switch changes no total.
    const Case cases[] = {
        {"500", "0", 0, "5000.0"},
        {"500", "0", 1, "5000.0"},
        {"500", "10", 0, "4950.0"},  // the percentage wins over the amount
        {"500", "10", 1, "4950.0"},
        {"", "", 0, "5500.0"},
        {"0.1", "", 0, "5499.9"},
        {"abc", "-5", 0, "5500.0"},  // unreadable and negative discounts count nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.off) + "/" + c.offPercent + "/" + std::to_string(c.haveTax));
        const qint64 id =
            sale({{"off", c.off}, {"off_percent", c.offPercent}, {"have_tax", c.haveTax}, {"must_update", 1}});
        line(id, {{"output", 5}, {"price", "1000"}});
        line(id, {{"output", 2}, {"price", "250"}});
        line(id, {{"output", 9}, {"price", "1000"}, {"remove", 1}});
        Buy_Sell::update(id);
        EXPECT_EQ(stored(id), (QVariantList{c.amount, "0.0", 0LL}));
    }
}

TEST_F(BuySellTest, UpdateCountsExactlyAndLeavesBookkeepingAlone)
{
    const qint64 id = sale({{"must_update", 1}});
    line(id, {{"input", 3}, {"output", 4}, {"price", "0.1"}});  // the larger quantity counts
    line(id, {{"output", 1}, {"price", "0.2"}, {"year", 3}});   // lines of any year count
    payment(id, "0.1");
    payment(id, "0.2", {{"year", 3}});
    payment(id, "50", {{"remove", 1}});
    ASSERT_NE(DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "900"}, {"is_passed", 2}}, true), 0);
    settle("buy_sell");
    const QVariantList before = bookkeeping(id);
    const int syncs = Sync::startCount();

    Buy_Sell::update(id);

    EXPECT_EQ(stored(id), (QVariantList{"0.6", "0.3", 0LL}));
    EXPECT_EQ(bookkeeping(id), before);
    EXPECT_EQ(Sync::startCount(), syncs);
}

TEST_F(BuySellTest, RemovedInvoiceKeepsOnlyLiveLinesWithoutDiscount)
{
    const qint64 id = sale({{"off", "100"}});
    line(id, {{"output", 2}, {"price", "300"}});
    ASSERT_TRUE(DB::delete_("buy_sell", {{"buy_sell_id", id}}, true));
    Buy_Sell::update(id);
    EXPECT_EQ(stored(id), (QVariantList{"600.0", "0.0", 0LL}));

    // A missing row and identifier 0 write nothing.
    Buy_Sell::update(0);
    Buy_Sell::update(424242);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM buy_sell").toInt(), 1);
}

// Both recomputations of `pay` count the same payments, whatever year they carry.
TEST_F(BuySellTest, CheckPayesAgreesWithUpdate)
{
    const qint64 id = sale({{"must_update", 1}});
    payment(id, "1000");
    payment(id, "250.5", {{"year", 4}});
    payment(id, "99", {{"remove", 1}});
    settle("buy_sell");
    const QVariantList before = bookkeeping(id);

    Buy_Sell::checkPayes(id);
    EXPECT_EQ(stored(id), (QVariantList{"", "1250.5", 1LL}));  // must_update untouched
    EXPECT_EQ(Buy_Sell::getPayes(id), 1250.5);
    EXPECT_EQ(bookkeeping(id), before);

    Buy_Sell::update(id);
    EXPECT_EQ(Buy_Sell::getPayes(id), 1250.5);
}

TEST_F(BuySellTest, PassesVisitLiveInvoicesOfTheSelectedYear)
{
    const qint64 flagged = sale({{"must_update", 1}});
    const qint64 plain = sale();
    const qint64 removed = sale({{"must_update", 1}, {"remove", 1}});
    const qint64 otherYear = sale({{"must_update", 1}, {"year", G::year() + 1}});
    for (const qint64 id : {flagged, plain, removed, otherYear})
        line(id, {{"output", 1}, {"price", "10"}});

    Buy_Sell::mustUpdate();
    EXPECT_EQ(stored(flagged), (QVariantList{"10.0", "0.0", 0LL}));
    EXPECT_EQ(stored(plain).value(0), "");
    EXPECT_EQ(stored(removed).value(2), 1LL);
    EXPECT_EQ(stored(otherYear).value(2), 1LL);

    Buy_Sell::updateAll();
    EXPECT_EQ(stored(plain).value(0), "10.0");
    EXPECT_EQ(stored(removed).value(0), "");
    EXPECT_EQ(stored(otherYear).value(0), "");
}

TEST_F(BuySellTest, NextInvoiceNumber)
{
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 1);  // no setting, no sale

    Settings::setInt(Buy_Sell::INVOICE_NUMBER_SETTING, 5);
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 5);
    sale({{"invoice_number", 5}});
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 6);

    // Numbers compare as integers; purchases, removed sales and other years don't count.
    sale({{"invoice_number", 9}});
    sale({{"invoice_number", 10}});
    purchase({{"invoice_number", 50}});
    sale({{"invoice_number", 60}, {"remove", 1}});
    sale({{"invoice_number", 70}, {"year", G::year() + 1}});
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 11);

    Settings::setInt(Buy_Sell::INVOICE_NUMBER_SETTING, 1000);
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 1000);

    // A number past the 64-bit range reads as its top and has no successor.
    sale({{"invoice_number", "99999999999999999999"}});
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), std::numeric_limits<qint64>::max());
}

TEST_F(BuySellTest, InvoiceNumberUniqueness)
{
    const qint64 own = sale({{"invoice_number", 7}});
    purchase({{"invoice_number", 8}});
    sale({{"invoice_number", 9}, {"year", G::year() + 1}});
    sale({{"invoice_number", 10}, {"remove", 1}});

    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(7, own));  // editing the invoice itself
    EXPECT_TRUE(Buy_Sell::isInvoiceNumberExist(7, 0));     // a new sale
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(8, 0));
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(9, 0));
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(10, 0));
}

TEST_F(BuySellTest, RecordAndSingleValues)
{
    const qint64 id = purchase({{"amount", "1,200"}, {"pay", "x"}, {"off_percent", "2.5"}, {"have_tax", 1},
                                {"invoice_number", 12}, {"tracking_code", "TR-1"}, {"info", "یادداشت"},
                                {"date_time", "1403/01/02 - 10:11:12"}, {"remove", 1}, {"year", 9}});
    const Buy_Sell_i row = Buy_Sell::getInstance(id);
    EXPECT_EQ(row.ID, id);
    EXPECT_EQ(row.BUYER_ID, -1);
    EXPECT_EQ(row.SELLER_ID, kSupplier);
    EXPECT_EQ(row.AMOUNT, 1200.0);
    EXPECT_EQ(row.PAY, 0.0);
    EXPECT_EQ(row.OFF_PERCENT, 2.5);
    EXPECT_EQ(row.INVOICE_NUMBER, 12);
    EXPECT_EQ(row.TRACKING_CODE, "TR-1");
    EXPECT_EQ(row.INFO, "یادداشت");
    EXPECT_EQ(row.DATE_TIME, "1403/01/02 - 10:11:12");
    EXPECT_GT(row.INSERT_TIME_MILLI, 0);
    EXPECT_TRUE(Buy_Sell::haveTax(id));
    EXPECT_TRUE(Buy_Sell::isBuy(id));
    EXPECT_FALSE(Buy_Sell::isBuy(sale()));

    EXPECT_EQ(Buy_Sell::getInstance(31337).ID, 0);
    EXPECT_EQ(Buy_Sell::getInstance(31337).TRACKING_CODE, "");
    EXPECT_EQ(Buy_Sell::get_tax(31337), 0);
    EXPECT_EQ(Buy_Sell::get_buyer_id(31337), 0);
    EXPECT_EQ(Buy_Sell::getPayes(31337), 0.0);
    EXPECT_FALSE(Buy_Sell::isBuy(31337));
}

TEST_F(BuySellTest, SetStatusIsAUserChange)
{
    const qint64 id = sale();
    settle("buy_sell");
    const int syncs = Sync::startCount();
    Buy_Sell::setStatus(id, 7);
    EXPECT_EQ(Buy_Sell::getInstance(id).SEND_STATUS, 7);
    const QVariantList after = bookkeeping(id);
    EXPECT_NE(after.value(0), "7");
    EXPECT_EQ(after.value(1), "testuser");
    EXPECT_EQ(after.value(2), 0LL);
    EXPECT_GT(Sync::startCount(), syncs);
}

TEST_F(BuySellTest, RemoveCascadesThroughTheSelectedYear)
{
    ASSERT_NE(DB::insert("product", {{"product_id", 7000}, {"name", "چای"}}, true), 0);
    const qint64 id = sale();
    const qint64 soldLine = line(id, {{"product_id", 7000}, {"output", 2}, {"price", "10"}});
    const qint64 oldLine = line(id, {{"output", 1}, {"price", "10"}, {"year", G::year() + 1}});
    const qint64 cheque = DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "900"}}, true);
    const qint64 paid = payment(id, "20");
    const qint64 oldPayment = payment(id, "5", {{"year", G::year() + 1}});
    ASSERT_NE(DB::insert("person", {{"person_id", kCustomer}, {"sell", "999"}, {"pay", "999"}}, true), 0);
    const qint64 otherSale = sale();
    const qint64 otherLine = line(otherSale, {{"output", 1}, {"price", "10"}});
    settle("buy_sell");

    Buy_Sell::remove(0);
    Buy_Sell::remove(id);

    const auto removed = [](const QString& table, qint64 rowId) {
        return Tables::getIntValue(table, "remove", rowId) == 1;
    };
    EXPECT_TRUE(removed("in_out", soldLine));
    EXPECT_FALSE(removed("in_out", oldLine));
    EXPECT_TRUE(removed("cheque", cheque));
    EXPECT_TRUE(removed("pay_recive", paid));
    EXPECT_FALSE(removed("pay_recive", oldPayment));
    // The customer's totals hold only the other sale now.
    EXPECT_EQ(Tables::getDoubleValue("person", "sell", kCustomer), 10.0);
    EXPECT_EQ(Tables::getDoubleValue("person", "pay", kCustomer), 0.0);
    EXPECT_TRUE(removed("buy_sell", id));
    EXPECT_EQ(bookkeeping(id).value(1), "testuser");
    EXPECT_EQ(bookkeeping(id).value(2), 0LL);
    EXPECT_FALSE(removed("buy_sell", otherSale));
    EXPECT_FALSE(removed("in_out", otherLine));
    // The stock is left to the deferred pass.
    EXPECT_EQ(Tables::getIntValue("product", "must_update", 7000), 1);
}

// Line lists: products, SKUs, sub-units, services, invoice costs and free lines.
class BuyListTest : public BuySellTest {
protected:
    void SetUp() override
    {
        BuySellTest::SetUp();
        ASSERT_NE(DB::insert("product", {{"product_id", 7000}, {"name", "پیراهن"}, {"unit", "عدد"}, {"unit_sub", "بسته"}},
                             true),
                  0);
        ASSERT_NE(DB::insert("sku", {{"sku_id", 7100}, {"product_id", 7000}, {"name", "آبی"}}, true), 0);
        ASSERT_NE(DB::insert("service", {{"service_id", 7200}, {"name", "نصب"}, {"unit", "ساعت"}}, true), 0);
        ASSERT_NE(DB::insert("invoice_cost", {{"invoice_cost_id", 7300}, {"name", "حمل"}, {"unit", "بار"}}, true), 0);
    }

    // One line of each kind, given out of order to show the line order.
    static void fill(qint64 id, const QString& quantity)
    {
        line(id, {{"invoice_row_id", 2}, {"product_id", 7000}, {"sku_id", 7100}, {quantity, 3}, {"price", "1500"}});
        line(id, {{"invoice_row_id", 1}, {"product_id", 7000}, {"is_sub", 1}, {quantity, 2}, {"price", "100"}});
        line(id, {{"invoice_row_id", 3}, {"service_id", 7200}, {quantity, 1}, {"price", "50"}});
        line(id, {{"invoice_row_id", 4}, {"invoice_cost_id", 7300}, {"is_sub", 1}, {quantity, 1}, {"price", "20"}});
        line(id, {{"invoice_row_id", 5}, {"name", "بسته‌بندی"}, {"unit", "جعبه"}, {quantity, 4}, {"price", "5"}});
        line(id, {{"invoice_row_id", 6}, {"name", "حذف‌شده"}, {quantity, 4}, {"price", "5"}, {"remove", 1}});
    }
};

TEST_F(BuyListTest, TextAndArrayForms)
{
    const auto f = [](double x) { return Formater::formater(x); };
    const QList<QStringList> expected{
        {f(100), "بسته", f(2), "پیراهن"},
        {f(1500), "عدد", f(3), "پیراهن - آبی"},
        {f(50), "ساعت", f(1), "نصب"},
        {f(20), "", f(1), "حمل"},
        {f(5), "جعبه", f(4), "بسته‌بندی"},
    };
    // A purchase shows `input`, every other document `output`.
    const qint64 bought = purchase();
    fill(bought, "input");
    const qint64 sold = sale();
    fill(sold, "output");
    for (const qint64 id : {bought, sold}) {
        EXPECT_EQ(Buy_Sell::getBuyListAsArray(id), expected);
        EXPECT_TRUE(Buy_Sell::getBuyListAsText(id).startsWith("پیراهن " + f(2) + " بسته فی " + f(100) + "\n"));
        EXPECT_EQ(Buy_Sell::getBuyListAsText(id).count('\n'), 5);
    }
    const qint64 both = DB::insert("buy_sell", {{"buyer_id", -1}, {"seller_id", -1}}, true);
    line(both, {{"name", "x"}, {"input", 8}, {"output", 9}, {"price", "1"}});
    EXPECT_EQ(Buy_Sell::getBuyListAsArray(both).value(0).value(2), f(9));

    EXPECT_EQ(Buy_Sell::getBuyListAsText(sale()), "");
    EXPECT_TRUE(Buy_Sell::getBuyListAsArray(31337).isEmpty());
}

QString cell(const QGridLayout* grid, int row, int column)
{
    const auto* item = grid->itemAtPosition(row, column);
    const auto* text = item != nullptr ? qobject_cast<MyText*>(item->widget()) : nullptr;
    return text != nullptr ? text->text() : QString("<none>");
}

TEST_F(BuyListTest, ViewOfAnInvoiceWithTax)
{
    const qint64 id = sale({{"have_tax", 1}});
    line(id, {{"invoice_row_id", 1}, {"product_id", 7000}, {"output", 2}, {"fee", "1000"}, {"off_percent", "10"},
              {"tax", "9"}, {"invoice_info", "سفید"}});
    line(id, {{"invoice_row_id", 2}, {"name", "آزاد"}, {"unit", "متر"}, {"output", 1}, {"fee", "500"}, {"off", "50"}});
    line(id, {{"invoice_row_id", 3}, {"product_id", 99999}, {"name", "قدیمی"}, {"output", 1}, {"fee", "1"}});

    QWidget page;
    page.resize(800, 600);
    const std::unique_ptr<QWidget> view(Buy_Sell::getBuyListAsView(id, 0, &page));
    const QGridLayout* grid = static_cast<BuyListView*>(view.get())->table();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columnCount(), 8);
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

    const QStringList sums{"*", ::Test::bold("مجموع"), m(4) + " مورد", "", m(250), "", m(1962 + 450 + 1), ""};
    for (int column = 0; column < sums.size(); ++column)
        EXPECT_EQ(cell(grid, 4, column), sums.at(column)) << column;
    EXPECT_GE(grid->parentWidget()->minimumWidth(), 780);
    view->resize(800, view->sizeHint().height());
    Screenshots::save(view.get(), "buy_list_invoice");
}

TEST_F(BuyListTest, ViewOfAReturnAnUntaxedInvoiceAndNothing)
{
    ASSERT_NE(DB::insert("back_buy_sell", {{"back_buy_sell_id", 8000}, {"buyer_id", kCustomer}, {"seller_id", -1}}, true), 0);
    ASSERT_NE(DB::insert("in_out", {{"back_buy_sell_id", 8000}, {"name", "برگشتی"}, {"input", 2}, {"fee", "300"},
                                    {"off", "10"}, {"tax", "9"}},
                         true),
              0);
    const std::unique_ptr<QWidget> view(Buy_Sell::getBuyListAsView(0, 8000, nullptr));
    const QGridLayout* grid = static_cast<BuyListView*>(view.get())->table();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columnCount(), 6);  // neither a discount nor a tax column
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

    const std::unique_ptr<QWidget> empty(Buy_Sell::getBuyListAsView(sale(), 0, nullptr));
    EXPECT_EQ(static_cast<BuyListView*>(empty.get())->table(), nullptr);
    const auto* text = empty->findChild<MyText*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "لیست خالی میباشد.");
}

} // namespace
