/*
 * Tests the profit of sales and the worth of remaining stock, both costed first in, first out.
 * Worked examples come first, then a large year, invoice discounts and the forms that run on
 * worker threads. Those workers read a shared in-memory copy of the database, which a commit or a
 * change of account makes out of date. The last test compares Benefit with Reference, a slow and
 * plain walk over the same rows, on random history. Results read in one pass must equal those read
 * singly, to the bit.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/MemorySnapshot.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/Product.h"
#include "data/product/Benefit.h"
#include "core/ExactDecimal.h"
#include "data/product/InOut.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"
#include "core/Common.h"
#include "core/MyDate.h"

namespace {

// The day is padded to two digits, so day(3) gives "1403/01/03 - 10:00:00". The hour is fixed, so
// rows of one day tie on date and their order of entry decides.
QString day(int d)
{
    return QStringLiteral("1403/01/%1 - 10:00:00").arg(d, 2, 10, QLatin1Char('0'));
}

class BenefitTest : public AccountFixture {
protected:



    // Adds an input line to store 1 and returns its row id. The columns in extra follow the basic
    // ones, which is how a return, a SKU or another year is set; price is for one unit.
    static qint64 buy(qint64 product, double qty, double price, int d, KeyValues extra = {})
    {
        return StockSeed::move(KeyValues{{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, 1}, {InOut::INPUT, qty},
                              {InOut::PRICE, price}, {InOut::DATE_TIME, day(d)}} +
                    extra);
    }

    static qint64 sell(qint64 product, double qty, double price, int d, KeyValues extra = {})
    {
        return StockSeed::move(KeyValues{{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, 1}, {InOut::OUTPUT, qty},
                              {InOut::PRICE, price}, {InOut::DATE_TIME, day(d)}} +
                    extra);
    }

    // The amount is stored as given and not derived from lines, so a test can make it differ from
    // what the lines add up to.
    static qint64 invoice(qint64 buyer, double amount, double offPercent, double off)
    {
        const qint64 id = DB::insert(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, -1},
                                                       {Buy_Sell::AMOUNT, amount}, {Buy_Sell::OFF_PERCENT, offPercent},
                                                       {Buy_Sell::OFF, off}},
                                     true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }
};

TEST_F(BenefitTest, WorkedExamples)
{
    struct Case {
        const char* name;
        double got;
        double expected;
    };
    QList<Case> cases;

    // Two lots, one sale across them; the remaining stock; a later sale from the second lot.
    {
        const qint64 p = StockSeed::product();
        buy(p, 10, 100, 1);
        buy(p, 10, 120, 2);
        const qint64 first = sell(p, 15, 150, 3);
        Benefit engine;
        // The sale takes 10 at 100 and 5 at 120, a cost of 1600 against 15 * 150 = 2250, which
        // leaves 650. The 5 units left of the second lot are worth 600.
        cases << Case{"sale across two lots", engine.getOutputBenefit(first), 650};
        cases << Case{"remaining stock after it", engine.getProductFundInventory(Product::productKey(p)), 600};
        const qint64 second = sell(p, 5, 150, 4);
        // The first 15 units are gone, so this sale takes units 16 to 20, all from the lot at 120:
        // 750 - 600 = 150.
        cases << Case{"later sale from the second lot", Benefit().getOutputBenefit(second), 150};
        cases << Case{"nothing left", Benefit().getProductFundInventory(Product::productKey(p)), 0};
        cases << Case{"until the second sale", Benefit().getUntilOutputStart(second), 0};
    }
    {
        const qint64 p = StockSeed::product();
        const qint64 early = sell(p, 5, 150, 1);
        buy(p, 10, 100, 2);
        // An output may come before the stock that covers it. It is matched by quantity and not by
        // date, so it takes the first 5 units of the later lot: 750 - 500 = 250.
        cases << Case{"sale before the first purchase", Benefit().getOutputBenefit(early), 250};
    }
    {
        const qint64 p = StockSeed::product();
        buy(p, 10, 100, 1);
        const qint64 over = sell(p, 12, 150, 2);
        // The 2 units beyond the stock have no lot to take a cost from, so their whole price
        // counts as profit.
        cases << Case{"12 sold of 10 bought", Benefit().getOutputBenefit(over), 1800 - 1000};
    }
    // Customer returns: the part that came back earns nothing, nor does the return line.
    {
        const qint64 p = StockSeed::product();
        buy(p, 10, 100, 1);
        const qint64 partly = sell(p, 5, 150, 2);
        // BACK_ATTACH_ID ties the return to the sale it came from. The sale is then costed for 5 -
        // 2 = 3 units: 3 * (150 - 100) = 150.
        const qint64 back = buy(p, 2, 150, 3, {{InOut::BACK_BUY_SELL_ID, 77}, {InOut::BACK_ATTACH_ID, partly}});
        const qint64 fully = sell(p, 2, 150, 4);
        buy(p, 2, 150, 5, {{InOut::BACK_BUY_SELL_ID, 78}, {InOut::BACK_ATTACH_ID, fully}});
        cases << Case{"sale of 5 with 2 back", Benefit().getOutputBenefit(partly), 150};
        cases << Case{"sale returned in full", Benefit().getOutputBenefit(fully), 0};
        cases << Case{"the return line", Benefit().getOutputBenefit(back), 0};
    }
    {
        const qint64 p = StockSeed::product({{Product::ZARIB, 12}});
        buy(p, 1, 100, 1);
        // Pieces are turned into whole units by the product's ZARIB: 6 pieces of 12 make 0.5 unit,
        // with a cost of 50 from the lot at 100.
        const qint64 pieces = sell(p, 6, 10, 2, {{InOut::IS_SUB, 1}});
        cases << Case{"6 pieces of a dozen", Benefit().getOutputBenefit(pieces), 60 - 50};
    }
    {
        // A service has no stock lots; its cost is its own fixed price: 3 * (200 - 150) = 150.
        const qint64 service = StockSeed::move({{InOut::SERVICE_ID, 5000}, {InOut::OUTPUT, 3}, {InOut::PRICE, 200},
                                     {InOut::SERVICE_FIX_PRICE, 150}, {InOut::DATE_TIME, day(1)}});
        cases << Case{"service line", Benefit().getOutputBenefit(service), 150};
    }
    {
        const qint64 made = StockSeed::product();
        const qint64 flour = StockSeed::product();
        // The header has to be inserted first, as the material lines point to its id. The cost of
        // the produced item is the sum of those lines, 2 * 100 + 1 * 50 = 250, taken from its
        // price of 500.
        const qint64 header = sell(made, 1, 500, 1, {{InOut::PRODUCTION_INOUT_ID, InOut::PRODUCTION_HEADER}});
        sell(flour, 2, 100, 1, {{InOut::PRODUCTION_INOUT_ID, header}});
        sell(flour, 1, 50, 1, {{InOut::PRODUCTION_INOUT_ID, header}});
        cases << Case{"produced item", Benefit().getOutputBenefit(header), 250};
    }
    {
        const qint64 p = StockSeed::product();
        const qint64 in = buy(p, 10, 100, 1);
        const qint64 transfer = sell(p, 4, 100, 2, {{InOut::FROM_STORE_ID, 1}});
        const qint64 free = sell(p, 1, 100, 2, {{InOut::NO_BENEFIT, 1}});
        const qint64 cost = StockSeed::move({{InOut::INVOICE_COST_ID, 9000}, {InOut::OUTPUT, 1}, {InOut::PRICE, 40},
                                  {InOut::DATE_TIME, day(2)}});
        Benefit engine;
        cases << Case{"transfer", engine.getOutputBenefit(transfer), 0};
        cases << Case{"input row", engine.getOutputBenefit(in), 0};
        cases << Case{"no_benefit", engine.getOutputBenefit(free), 0};
        cases << Case{"invoice cost", engine.getOutputBenefit(cost), 0};
        cases << Case{"missing row", engine.getOutputBenefit(123), 0};
        // The transfer of 4 does not reduce the stock, but the no_benefit line does although it
        // earns nothing: 10 - 1 = 9 units at 100.
        cases << Case{"transfers keep the stock", engine.getProductFundInventory(Product::productKey(p)), 900};
    }
    // An output of another year is not in the ledger: it is costed after all of this year's outputs.
    {
        const qint64 p = StockSeed::product();
        buy(p, 10, 100, 1);
        buy(p, 10, 120, 2);
        sell(p, 12, 150, 3);
        // Dated before this year's sale of 12, but costed behind it. It takes units 13 to 17, all
        // at 120: 750 - 600 = 150. Had the date decided, the cost would be 100 each and the profit
        // 250.
        const qint64 other = sell(p, 5, 150, 1, {{Tables::YEAR, G::year() + 1}});
        cases << Case{"output of another year", Benefit().getOutputBenefit(other), 150};
    }
    // A SKU is costed from its own lots only.
    {
        const qint64 p = StockSeed::product();
        const qint64 red = StockSeed::sku(p);
        const qint64 blue = StockSeed::sku(p);
        buy(p, 10, 100, 1, {{InOut::SKU_ID, red}});
        buy(p, 10, 300, 1, {{InOut::SKU_ID, blue}});
        const qint64 sale = sell(p, 2, 150, 2, {{InOut::SKU_ID, red}});
        // The red sale is costed from the red lot at 100 whatever blue cost, and the product's own
        // profit is that of its SKUs together.
        cases << Case{"SKU sale", Benefit().getOutputBenefit(sale), 100};
        cases << Case{"SKU stock", Benefit().getProductFundInventory(Product::skuKey(blue)), 3000};
        cases << Case{"SKU profit", Benefit::getProductBenefit(red, "sku"), 100};
        cases << Case{"product with SKUs", Benefit::getProductBenefit(p, "product"), 100};
        cases << Case{"bad key", Benefit().getProductFundInventory("nothing"), 0};
    }

    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.name;

    // The year's profit, its rows read with only what costing needs, is the sum of its rows'
    // profits read in full, to the bit.
    ExactDecimal listed;
    // The profits are added as exact decimals, so the order of the rows cannot shift the last
    // digits. That is what allows EXPECT_EQ on the sum instead of a comparison with tolerance.
    Benefit().forEachYearProfit([](const Benefit::Row& row) { return row.output != 0; },
                                [&listed](const Benefit::Row&, double profit) {
                                    listed += ExactDecimal::fromDouble(profit);
                                });
    EXPECT_EQ(Benefit().getYearBenefit(), listed.toDouble());
}

// Thousands of items, each sold before its purchase was entered though dated after it: the
// year read once costs each from its own purchase and leaves each its one unit.
TEST_F(BenefitTest, ALargeYearReadOutOfDateOrder)
{
    const int items = 9000;
    // Joining n with k gives two rows for each item. The row with bought = 0 is the sale: the
    // lower id, 1 out at 15, day 2. The row with bought = 1 is the purchase: 2 in at 10, day 1.
    // Reading by id would therefore meet each sale before its stock. The profit per item is 15 -
    // 10 = 5 and one unit worth 10 is left.
    ASSERT_TRUE(DB::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                                        "k(bought) AS (SELECT 0 UNION ALL SELECT 1) "
                                        "INSERT INTO in_out (in_out_id, product_id, store_id, input, output, price, "
                                        "date_time, remove, year) "
                                        "SELECT 900000000 + 2 * i + bought, 800000 + i, 1, 2 * bought, 1 - bought, "
                                        "15 - 5 * bought, CASE bought WHEN 1 THEN ? ELSE ? END, 0, ? "
                                        "FROM n, k ORDER BY i, bought"),
                         {items, day(1), day(2), G::year()}))
        << DB::lastError().toStdString();

    EXPECT_DOUBLE_EQ(Benefit().getYearBenefit(), 5.0 * items);
    int sold = 0;
    Benefit().forEachYearProfit([](const Benefit::Row& row) { return row.output != 0; },
                                [&sold](const Benefit::Row& row, double profit) {
                                    ++sold;
                                    EXPECT_DOUBLE_EQ(profit, 5) << row.in_out_id;
                                });
    EXPECT_EQ(sold, items);
    const QHash<QString, double> worth = Benefit().getFundInventories();
    // One entry per item and none merged or lost; the first, middle and last items are then
    // checked by value.
    EXPECT_EQ(worth.size(), items);
    for (const int i : {1, items / 2, items})
        EXPECT_DOUBLE_EQ(worth.value(Product::productKey(800000 + i)), 10) << i;
}

TEST_F(BenefitTest, InvoiceDiscountsComeFromTheLineSumAndNeverDivideByZero)
{
    const qint64 p = StockSeed::product();
    // One lot large enough for the five sales of 10, so the cost is 50 a unit throughout and the
    // cases differ in their discount alone.
    buy(p, 100, 50, 1);
    const qint64 person = 4242;
    // A percentage above zero is taken from the line sum and stops at the whole of it: 10 gives
    // 100, while 100 and 150 both give 1000. At zero or below, the fixed amount in off applies, so
    // -5 with 20 gives 20.
    struct Case {
        double offPercent;
        double off;
        double discount;
    };
    // Lines of every invoice: 10 at 100 (line sum 1000, profit 500).
    const QList<Case> cases{{10, 0, 100}, {0, 30, 30}, {100, 0, 1000}, {150, 0, 1000}, {-5, 20, 20}};
    QList<qint64> invoices;
    double totalDiscount = 0;
    for (const Case& c : cases) {
        // The stored amount of 900 differs from the line sum of 1000 on purpose: a discount of 10
        // percent worked out from it would not be 100.
        const qint64 id = invoice(person, 900, c.offPercent, c.off);
        sell(p, 10, 100, 2, {{InOut::BUY_SELL_ID, id}});
        const double profit = Benefit::getPersonBuyBenefit(id);
        EXPECT_TRUE(std::isfinite(profit));
        invoices << id;
        totalDiscount += c.discount;
        // Each sale of 10 takes the next 10 of the one lot at 50.
        EXPECT_DOUBLE_EQ(profit, 500 - c.discount) << c.offPercent;
    }
    // The discounts add up to 2150, so the five invoices leave 2500 - 2150 = 350.
    EXPECT_DOUBLE_EQ(Benefit().getPersonBenefit(person), 500 * cases.size() - totalDiscount);
    EXPECT_DOUBLE_EQ(Benefit::getPersonBuyBenefitByThread(invoices).result(), 500 * cases.size() - totalDiscount);
    EXPECT_DOUBLE_EQ(Benefit::getPersonBuyBenefitByThread({}).result(), 0);

    // Lines of removed products leave the person's profit (not the invoice's own).
    const qint64 gone = StockSeed::product();
    const qint64 id = invoice(person, 0, 0, 0);
    // Nothing of this product was bought, so the sale has no cost and its profit is the full 70.
    sell(gone, 1, 70, 3, {{InOut::BUY_SELL_ID, id}});
    ASSERT_TRUE(DB::delete_(Product::TABLE, {{Product::ID, gone}}, true));
    EXPECT_DOUBLE_EQ(Benefit::getPersonBuyBenefit(id), 70);
    // The total is the same as before the extra invoice: the 70 is left out because its product
    // was removed.
    EXPECT_DOUBLE_EQ(Benefit().getPersonBenefitByThread(person).result(), 500 * cases.size() - totalDiscount);
}

TEST_F(BenefitTest, WorkerFormsReadACopyAndLeaveThePageConnectionAlone)
{
    const qint64 p = StockSeed::product();
    buy(p, 10, 100, 1);
    sell(p, 4, 130, 2);
    // The pointer is kept to show that a worker form neither closes nor replaces the connection of
    // this thread.
    sqlite3* const page = DB::db();
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefitByThread(p, "product").result(), 120);
    EXPECT_EQ(DB::db(), page);

    // With the pool busy, waiting on the future runs the task on this thread: it must
    // still read a copy and leave this thread's connection open.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // One thread, held by the task below, leaves the pool no room to start the profit task by
    // itself.
    pool->setMaxThreadCount(1);
    QSemaphore hold;
    pool->start([&hold] { hold.acquire(); });
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefitByThread(p, "product").result(), 120);
    // The order matters: the held task refers to the local semaphore, so it has to be released and
    // finished before this scope ends, and the old thread count is put back for later tests.
    hold.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    EXPECT_EQ(DB::db(), page);

    // The reports page's own snapshot does not see later writes.
    const DB::Handle copy = DB::memoryCopy();
    ASSERT_TRUE(copy);
    sell(p, 1, 130, 3);
    // The copy was taken before the last sale, so it still gives 4 * (130 - 100) = 120, while the
    // live database gives 5 * 30 = 150.
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefit(p, "product", {.conn = copy.get()}), 120);
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefit(p, "product"), 150);
}

TEST_F(BenefitTest, WorkersShareOneCopyUntilTheDataChanges)
{
    const qint64 p = StockSeed::product();
    buy(p, 10, 100, 1);
    sell(p, 4, 130, 2);
    // The counter runs on across tests, so the checks compare it with this starting value.
    const int before = MemorySnapshot::copiesMade();
    QList<QFuture<double>> running;
    // All six are started before any is waited for, so they may ask for the copy at the same time,
    // and still one copy is made.
    for (int i = 0; i < 6; ++i)
        running << Benefit::getProductBenefitByThread(p, "product");
    for (QFuture<double>& result : running)
        EXPECT_DOUBLE_EQ(result.result(), 120);
    EXPECT_EQ(MemorySnapshot::copiesMade(), before + 1);

    // A commit makes the copy out of date: the next worker reads a new one.
    sell(p, 1, 130, 3);
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefitByThread(p, "product").result(), 150);
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefitByThread(p, "product").result(), 150);
    // Two reads after the sale cost one further copy: the first renews it and the second finds it
    // current.
    EXPECT_EQ(MemorySnapshot::copiesMade(), before + 2);

    // Another account's workers never read this one's copy.
    TestAccount::logIn({.userName = "second"});
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    // The new account has no such product. A figure of 150 here would mean the first account's
    // copy had been read.
    EXPECT_DOUBLE_EQ(Benefit::getProductBenefitByThread(p, "product").result(), 0);
    EXPECT_EQ(MemorySnapshot::copiesMade(), before + 3);
}

// The walk of first-in-first-out cost, one output at a time, as plainly as it can be said.
class Reference {
public:
    // One ledger row in whole units: ledger has already converted pieces by the time an entry is
    // stored.
    struct Entry {
        qint64 id;
        qint64 date;
        double price, input, output;
    };

    static double zarib(qint64 product)
    {
        return DB::value("SELECT zarib FROM product WHERE product_id = ?", {product}).toDouble();
    }

    // Lists the live rows of the current year for one product or SKU, without transfers. The
    // column name is joined into the text because SQL cannot bind a name, so it must be a fixed
    // string such as "sku_id".
    static QList<Entry> ledger(const QString& column, qint64 id)
    {
        QList<Entry> entries;
        for (const QVariantList& r : DB::queryLists("SELECT in_out_id, date_time, price, input, output, is_sub, "
                                                    "product_id FROM in_out WHERE remove = 0 AND from_store_id < 1 "
                                                    "AND year = ? AND " + column + " = ? ORDER BY id",
                                                    {G::year(), id})) {
            Entry e{r[0].toLongLong(), MyDate::convertDateToLongDate(r[1].toString()), r[2].toDouble(),
                    r[3].toDouble(), r[4].toDouble()};
            const double z = zarib(r[6].toLongLong());
            // Quantity is divided and price multiplied by the same factor, which keeps the value
            // of the line: 6 pieces at 10 with a factor of 12 become 0.5 at 120, still 60. Without
            // a factor the line stays as it is.
            if (r[5].toInt() == 1 && z > 0) {
                e.input = Common::devide(e.input, z);
                e.output = Common::devide(e.output, z);
                e.price = Common::multiply(e.price, z);
            }
            entries << e;
        }
        // The sort must be stable: rows of the same date keep the order of the query, which
        // decides which lot is used first.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
        return entries;
    }

    // Profit of one output row, which must exist. The ledger is seen as a line of units: the
    // outputs before this row fix where its share starts, and the lots are walked until the share
    // is covered.
    static double benefit(qint64 a)
    {
        const QVariantList r = DB::queryLists("SELECT product_id, sku_id, output, price, is_sub, back_buy_sell_id, "
                                              "from_store_id FROM in_out WHERE in_out_id = ?",
                                              {a})
                                   .value(0);
        const qint64 product = r[0].toLongLong(), sku = r[1].toLongLong();
        const double output = r[2].toDouble();
        // Lines without a product, without an output, on a return document or moved from another
        // store earn nothing.
        if (product < 1 || output == 0 || r[5].toLongLong() >= 1 || r[6].toLongLong() > 0)
            return 0;
        const double back = DB::value("SELECT total(input) FROM in_out WHERE remove = 0 AND back_attach_id = ? AND " +
                                          QString(sku >= 1 ? "sku_id" : "product_id") + " = ?",
                                      {a, sku >= 1 ? sku : product})
                                .toDouble();
        // Sold and returned quantities cancel out, so nothing is left to cost; the same holds when
        // more came back than went out.
        if (output <= back)
            return 0;
        double q = Common::sum2(output, -back), p = r[3].toDouble();
        const double z = zarib(product);
        if (r[4].toInt() == 1 && z > 0) {
            q = Common::devide(q, z);
            p = Common::multiply(p, z);
        }
        const QList<Entry> entries = sku >= 1 ? ledger("sku_id", sku) : ledger("product_id", product);
        double h = 0;
        // Adds up the outputs ahead of this row. A row of another year is not in the ledger, so
        // the loop never breaks and the row is placed after all outputs of this year.
        for (const Entry& e : entries) {
            if (e.id == a)
                break;
            h = Common::sum2(h, e.output);
        }
        const double end = Common::sum2(h, q);
        double m = 0, cost = 0;
        bool open = false;
        // Here m and s are the units bought before and after the entry. With h = 0 and end = 15,
        // the lot of 10 at 100 gives 1000 and opens the walk; the next lot ends at 20 and gives
        // (15 - 10) * 120 = 600. Output rows have no input and add nothing. If the lots run out,
        // the rest of the sale has no cost.
        for (const Entry& e : entries) {
            const double s = Common::sum2(m, e.input);
            if (!open && s >= h) {
                if (s >= end) {
                    cost = Common::sum2(cost, Common::multiply(q, e.price));
                    break;
                }
                cost = Common::sum2(cost, Common::multiply(Common::sum2(s, -h), e.price));
                open = true;
            } else if (open) {
                // When a lot ends exactly at end, it is taken whole below and the walk goes on;
                // the next lot then adds end - m = 0, so the result is the same.
                if (s > end) {
                    cost = Common::sum2(cost, Common::multiply(Common::sum2(end, -m), e.price));
                    break;
                }
                cost = Common::sum2(cost, Common::multiply(e.input, e.price));
            }
            m = s;
        }
        return Common::sum2(Common::multiply(p, q), -cost);
    }

    // Worth of the stock left, taking all outputs off the oldest lots first. With 15 out of lots
    // of 10 at 100 and 10 at 120, the first lot is skipped and the second counts for 20 - 15 = 5
    // units, 600. If more went out than came in, no lot reaches the total and the worth is 0.
    static double stock(const QString& column, qint64 id)
    {
        const QList<Entry> entries = ledger(column, id);
        double out = 0, f = 0, value = 0;
        for (const Entry& e : entries)
            out = Common::sum2(out, e.output);
        for (const Entry& e : entries) {
            const double s = Common::sum2(f, e.input);
            if (s >= out)
                value = Common::sum2(value, Common::multiply(out <= f ? e.input : Common::sum2(s, -out), e.price));
            f = s;
        }
        return value;
    }
};

TEST_F(BenefitTest, RandomHistoryMatchesThePlainWalk)
{
    // The fixed seed gives the same history on each run, so a failure can be repeated. Adding or
    // moving a draw changes all the history after it.
    QRandomGenerator random(20240521);
    QList<qint64> products;
    QList<qint64> skus;
    for (int i = 0; i < 6; ++i)
        products << StockSeed::product({{Product::ZARIB, i % 3 == 0 ? 12 : 0}});
    for (int i = 0; i < 3; ++i)
        skus << StockSeed::sku(products.at(1));
    QList<qint64> sales;
    for (int i = 0; i < 300; ++i) {
        const qint64 product = products.at(random.bounded(int(products.size())));
        // The SKUs all belong to the second product, so its rows always carry one and those of the
        // other products have 0.
        const qint64 sku = product == products.at(1) ? skus.at(random.bounded(int(skus.size()))) : 0;
        const double qty = random.bounded(1, 15);
        const double price = random.bounded(1, 5000) / 10.0;
        // One row in five is in pieces, also for products whose factor is 0, where the line must
        // stay unconverted.
        KeyValues extra{{InOut::SKU_ID, sku}, {InOut::IS_SUB, random.bounded(5) == 0 ? 1 : 0}};
        // One row in twenty is a transfer and one in twenty belongs to the next year, so the
        // random history includes rows the ledger leaves out.
        const int kind = random.bounded(20);
        if (kind == 0)
            extra << KeyValue{InOut::FROM_STORE_ID, 1};
        if (kind == 1)
            extra << KeyValue{Tables::YEAR, G::year() + 1};
        // The day is at most 28, because a return is dated one day after its sale.
        const int d = random.bounded(1, 29);
        if (random.bounded(2) == 0) {
            buy(product, qty, price, d, extra);
        } else {
            const qint64 sale = sell(product, qty, price, d, extra);
            sales << sale;
            // About one sale in six gets a return. It can reach 19 units while a sale has at most
            // 14, so returns larger than the sale are covered too.
            if (random.bounded(6) == 0)
                buy(product, random.bounded(1, 20), price, d + 1,
                    {{InOut::SKU_ID, sku}, {InOut::BACK_BUY_SELL_ID, 99}, {InOut::BACK_ATTACH_ID, sale}});
        }
    }

    // The tolerance grows with the expected value and does not fall below 1e-6, since the two ways
    // of costing round at different steps.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
    double expectedYear = 0;
    for (const QVariantList& r : DB::queryLists("SELECT in_out_id FROM in_out WHERE remove = 0 AND year = ?", {G::year()}))
        expectedYear = Common::sum2(expectedYear, Reference::benefit(r[0].toLongLong()));
    EXPECT_PRED2(near, Benefit().getYearBenefit(), expectedYear);

    QHash<qint64, double> streamed;
    Benefit().forEachYearProfit([](const Benefit::Row&) { return true; },
                                [&streamed](const Benefit::Row& row, double profit) { streamed.insert(row.in_out_id, profit); });
    // One engine answers for many rows here, while the exact check below compares with a new
    // Benefit for each sale.
    Benefit engine;
    // Sales of the next year are still compared with the plain walk, but they are missing from
    // streamed, which holds this year's rows.
    for (const qint64 sale : sales) {
        EXPECT_PRED2(near, engine.getOutputBenefit(sale), Reference::benefit(sale)) << sale;
        // A sale of the year costed in the one read as on its own, to the bit.
        if (streamed.contains(sale))
            EXPECT_EQ(streamed.value(sale), Benefit().getOutputBenefit(sale)) << sale;
    }
    for (const qint64 product : products)
        EXPECT_PRED2(near, engine.getProductFundInventory(Product::productKey(product)),
                     Reference::stock("product_id", product));
    for (const qint64 sku : skus)
        EXPECT_PRED2(near, engine.getProductFundInventory(Product::skuKey(sku)), Reference::stock("sku_id", sku));

    // All ledgers from one read give each key's figure to the bit.
    const QHash<QString, double> all = Benefit().getFundInventories();
    // A key without any rows: the hash gives its default of 0, which must equal the engine's
    // answer for an unknown product.
    QStringList keys{Product::productKey(999999)};
    for (const qint64 product : products)
        keys << Product::productKey(product);
    for (const qint64 sku : skus)
        keys << Product::skuKey(sku);
    for (const QString& key : keys)
        EXPECT_EQ(all.value(key), engine.getProductFundInventory(key)) << key.toStdString();

    // Profits and worth from the one read they share: each as when read alone, to the bit.
    QHash<qint64, double> together;
    const QHash<QString, double> worth = Benefit().forEachYearProfitAndInventory(
        [](const Benefit::Row&) { return true; },
        [&together](const Benefit::Row& row, double profit) { together.insert(row.in_out_id, profit); });
    // Whole hashes are compared, so a row or key present in only one of the two reads fails as
    // well as a differing figure.
    EXPECT_EQ(together, streamed);
    EXPECT_EQ(worth, all);
}

} // namespace
