/*
 * Checks the invoice side of Buy_Sell: totals, payments, numbering, lookups, status, removal and
 * the line lists used for export. Invoices, lines and payments are seeded as raw rows, one
 * operation runs, and the stored columns are compared as text. Two kinds of writes are kept apart
 * throughout: recomputing a total must not touch the bookkeeping columns or start a sync, while a
 * user's change must stamp the row, and setting a status must also start a sync. Rows given
 * another year or marked as removed show which operations look at those columns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/G.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/invoice/Buy_Sell.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "data/Formater.h"
#include "core/Test.h"

namespace {

using namespace InvoiceSeed;

class BuySellTest : public AccountFixture {
protected:
    // Compared before and after a call to tell a silent recomputation from a user's change.
    static QVariantList bookkeeping(qint64 id)
    {
        return DB::queryLists("SELECT update_time_milli, update_by_user, send_to_server FROM buy_sell WHERE buy_sell_id = ?",
                              {id})
            .value(0);
    }
    // The order is amount, pay, must_update, and the tests rely on these positions. A missing row
    // gives an empty list.
    static QVariantList stored(qint64 id)
    {
        return DB::queryLists("SELECT amount, pay, must_update FROM buy_sell WHERE buy_sell_id = ?", {id}).value(0);
    }
    // Rows written long ago and already in step, so a later stamp or sync would show.
    static void settle(const QString& table)
    {
        // The table name is put into the text because SQL parameters can stand only for values.
        // There is no WHERE, so all rows of the table are settled. A failed assertion leaves just
        // this helper, and the calling test goes on.
        ASSERT_TRUE(DB::exec(QString("UPDATE %1 SET update_time_milli = '7', update_by_user = 'old', send_to_server = 1")
                                 .arg(table)));
    }
};

TEST_F(BuySellTest, TotalsFromLinesAndDiscounts)
{
    // The discounts are texts so that empty and unreadable input can be stored as well.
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
        // The live lines come to 5 × 1000 + 2 × 250 = 5500. A discount of 500 leaves 5000, one of
        // 10 percent takes 550 and leaves 4950, and 0.1 leaves 5499.9. The removed line would add
        // 9000.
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
    // The amount is 4 × 0.1 + 1 × 0.2 = 0.6, and the payments are 0.1 + 0.2 = 0.3. In plain
    // doubles the second sum is 0.30000000000000004, so the exact text "0.3" requires decimal
    // arithmetic or rounding.
    line(id, {{"input", 3}, {"output", 4}, {"price", "0.1"}});  // the larger quantity counts
    line(id, {{"output", 1}, {"price", "0.2"}, {"year", 3}});   // lines of any year count
    payment(id, "0.1");
    payment(id, "0.2", {{"year", 3}});
    payment(id, "50", {{"remove", 1}});
    // The cheque of 900 is tied to the invoice but must not appear in pay, which sums only the
    // payment rows.
    ASSERT_NE(DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "900"}, {"is_passed", 2}}, true), 0);
    settle("buy_sell");
    // Read after settle(), so the comparison is with the known old values and not with those left
    // by the inserts.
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
    // The row stays in the table and can still be recomputed. Its total is then 2 × 300 = 600, not
    // 500, because the discount of 100 no longer applies.
    ASSERT_TRUE(DB::delete_("buy_sell", {{"buy_sell_id", id}}, true));
    Buy_Sell::update(id);
    EXPECT_EQ(stored(id), (QVariantList{"600.0", "0.0", 0LL}));

    // A missing row and identifier 0 write nothing.
    Buy_Sell::update(0);
    Buy_Sell::update(424242);
    // Still the one seeded invoice, so neither call created a row.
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
    // The amount is still empty because checkPayes() rewrites only pay: 1000 + 250.5 = 1250.5,
    // without the removed 99.
    EXPECT_EQ(stored(id), (QVariantList{"", "1250.5", 1LL}));  // must_update untouched
    EXPECT_EQ(Buy_Sell::getPayes(id), 1250.5);
    EXPECT_EQ(bookkeeping(id), before);

    Buy_Sell::update(id);
    // Reads the value a second time, now written by update(), and expects the same sum.
    EXPECT_EQ(Buy_Sell::getPayes(id), 1250.5);
}

TEST_F(BuySellTest, PassesVisitLiveInvoicesOfTheSelectedYear)
{
    // Only this invoice is live, flagged and of the selected year, the three conditions
    // mustUpdate() needs. updateAll() drops just the flag condition and so reaches plain too.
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
    // The next number is the larger of the setting and the highest counted sale number plus one,
    // and 1 when there is neither. With the setting at 5 it is 5 until a sale takes that number,
    // then 6.
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 1);  // no setting, no sale

    Settings::setInt(Buy_Sell::INVOICE_NUMBER_SETTING, 5);
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 5);
    sale({{"invoice_number", 5}});
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 6);

    // Numbers compare as integers; purchases, removed sales and other years don't count.
    sale({{"invoice_number", 9}});
    // With 9 and 10 both stored, a comparison as text would put "9" on top and give 10 again, a
    // number already in use. As integers the highest is 10 and the next is 11.
    sale({{"invoice_number", 10}});
    purchase({{"invoice_number", 50}});
    sale({{"invoice_number", 60}, {"remove", 1}});
    sale({{"invoice_number", 70}, {"year", G::year() + 1}});
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 11);

    Settings::setInt(Buy_Sell::INVOICE_NUMBER_SETTING, 1000);
    // The setting can also jump ahead: 1000 beats 11 even though no sale is near it.
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), 1000);

    // A number past the 64-bit range reads as its top and has no successor.
    sale({{"invoice_number", "99999999999999999999"}});
    // Adding one to the largest qint64 would overflow, so the top value itself is returned.
    EXPECT_EQ(Buy_Sell::getNextInvoiceNumber(), std::numeric_limits<qint64>::max());
}

TEST_F(BuySellTest, InvoiceNumberUniqueness)
{
    const qint64 own = sale({{"invoice_number", 7}});
    purchase({{"invoice_number", 8}});
    sale({{"invoice_number", 9}, {"year", G::year() + 1}});
    sale({{"invoice_number", 10}, {"remove", 1}});

    // The second argument is the invoice to leave out of the search; 0 leaves out none, as for a
    // sale not yet saved.
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(7, own));  // editing the invoice itself
    EXPECT_TRUE(Buy_Sell::isInvoiceNumberExist(7, 0));     // a new sale
    // 8 belongs to a purchase, 9 to another year and 10 to a removed sale, so all three are free
    // for a new sale.
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(8, 0));
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(9, 0));
    EXPECT_FALSE(Buy_Sell::isInvoiceNumberExist(10, 0));
}

TEST_F(BuySellTest, RecordAndSingleValues)
{
    // The texts test the number reading: "1,200" loses its grouping comma and becomes 1200, and
    // the unreadable "x" becomes 0. The row is also removed and of another year, yet getInstance()
    // must find it.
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
    // A purchase has -1 as its buyer and the supplier as its seller.
    EXPECT_TRUE(Buy_Sell::isBuy(id));
    EXPECT_FALSE(Buy_Sell::isBuy(sale()));

    // An unknown id gives an empty record instead of an error, so a caller has to test ID for 0
    // before using the rest.
    EXPECT_EQ(Buy_Sell::getInstance(31337).ID, 0);
    EXPECT_EQ(Buy_Sell::getInstance(31337).TRACKING_CODE, "");
    EXPECT_EQ(Buy_Sell::get_tax(31337), 0);
    EXPECT_EQ(Buy_Sell::get_buyer_id(31337), 0);
    EXPECT_EQ(Buy_Sell::getPayes(31337), 0.0);
    // False here means only that no purchase was found, not that the id is a sale.
    EXPECT_FALSE(Buy_Sell::isBuy(31337));
}

TEST_F(BuySellTest, SetStatusIsAUserChange)
{
    const qint64 id = sale();
    // Without this the row would already carry fresh bookkeeping from its insert, and the stamp
    // made by setStatus() could not be told apart.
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
    // A line of another year on the same invoice; the removal must pass it by, as it must the old
    // payment below.
    const qint64 oldLine = line(id, {{"output", 1}, {"price", "10"}, {"year", G::year() + 1}});
    const qint64 cheque = DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "900"}}, true);
    const qint64 paid = payment(id, "20");
    const qint64 oldPayment = payment(id, "5", {{"year", G::year() + 1}});
    // Both totals start out wrong, so the values checked later can come only from a recomputation.
    ASSERT_NE(DB::insert("person", {{"person_id", kCustomer}, {"sell", "999"}, {"pay", "999"}}, true), 0);
    const qint64 otherSale = sale();
    const qint64 otherLine = line(otherSale, {{"output", 1}, {"price", "10"}});
    settle("buy_sell");

    // Identifier 0 must do nothing; the checks on the other sale and its line at the end would
    // show a removal that reached too far.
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
    // The payment of 20 was removed together with the invoice, so nothing is left to count.
    EXPECT_EQ(Tables::getDoubleValue("person", "pay", kCustomer), 0.0);
    EXPECT_TRUE(removed("buy_sell", id));
    // Removing an invoice is a user's change, so the values written by settle() have to be
    // replaced.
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
    // The lines of each kind refer to the catalogue, so it has to exist before a test adds them;
    // if it cannot be added, the test body is skipped.
    void SetUp() override
    {
        BuySellTest::SetUp();
        ASSERT_TRUE(addCatalogue());
    }
};

TEST_F(BuyListTest, TextAndArrayForms)
{
    // Expected numbers go through the same formatter as the export, so the test does not depend on
    // how digits and separators are written.
    const auto f = [](double x) { return Formater::formater(x); };
    // Each row holds the price, the unit, the quantity and the name, in that order. The fourth row
    // shows that a line may have no unit.
    const QList<QStringList> expected{
        {f(100), "بسته", f(2), "پیراهن"},
        {f(1500), "عدد", f(3), "پیراهن - آبی"},
        {f(50), "ساعت", f(1), "نصب"},
        {f(20), "", f(1), "حمل"},
        {f(5), "جعبه", f(4), "بسته‌بندی"},
    };
    // A purchase shows `input`, every other document `output`.
    const qint64 bought = purchase();
    // The same lines are stored under input here and under output for the sale, so both documents
    // must export the same list.
    addLineOfEachKind(bought, "input");
    const qint64 sold = sale();
    addLineOfEachKind(sold, "output");
    // Neither side names a party, and the line has both quantities, so the result shows which
    // column such a document uses.
    const qint64 both = DB::insert("buy_sell", {{"buyer_id", -1}, {"seller_id", -1}, {"invoice_number", 12}}, true);
    line(both, {{"name", "x"}, {"input", 8}, {"output", 9}, {"price", "1"}});
    // Every invoice of an export in one go; an id with no invoice is left out.
    const QHash<qint64, InvoiceExport> exported = Buy_Sell::exportOf({bought, sold, both, 31337});
    EXPECT_EQ(exported.size(), 3);
    EXPECT_FALSE(exported.contains(31337));
    for (const qint64 id : {bought, sold}) {
        EXPECT_EQ(exported.value(id).lines, expected);
        EXPECT_TRUE(Buy_Sell::getBuyListAsText(id).startsWith("پیراهن " + f(2) + " بسته فی " + f(100) + "\n"));
        // Each of the five lines ends with a line break, the last one included.
        EXPECT_EQ(Buy_Sell::getBuyListAsText(id).count('\n'), 5);
    }
    EXPECT_EQ(exported.value(both).number, 12);
    // 9 is the output and not the input of 8, so a buyer of -1 alone does not make the document
    // count as a purchase here.
    EXPECT_EQ(exported.value(both).lines.value(0).value(2), f(9));
    EXPECT_TRUE(Buy_Sell::exportOf({}).isEmpty());

    // An invoice without lines gives an empty text, with no stray line break.
    EXPECT_EQ(Buy_Sell::getBuyListAsText(sale()), "");
}

} // namespace
