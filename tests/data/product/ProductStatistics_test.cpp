/*
 * Checks the figures that Product works out from SKU and stock movement rows: price ranges,
 * average prices, the expiry list and the sums between two dates. No test inserts a product row,
 * so the ids are bare numbers and the answers come from the sku and in_out rows alone. Amounts are
 * mostly seeded as text, as that is how odd values can get in. Rows that must be left out sit
 * among the rest with amounts that would visibly shift the expected result.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/DB.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"

namespace {

class ProductStatisticsTest : public AccountFixture {
protected:
    // Uses EXPECT because a GoogleTest ASSERT can stand only in a function returning void, and
    // this one returns the id.
    static qint64 insert(const QString& table, KeyValues values)
    {
        const qint64 id = DB::insert(table, std::move(values), true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }

    // Prices are passed as text so that a test can store words or Persian digits, which a number
    // parameter would rule out.
    static qint64 addSku(qint64 product, const QString& buy, const QString& sell = "0", const QString& sell2 = "0")
    {
        return insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::BUY_PRICE, buy}, {SKU::SELL_PRICE, sell},
                                   {SKU::SELL_PRICE2, sell2}});
    }
};

TEST_F(ProductStatisticsTest, PriceRangesCountOnlyPositiveMinimaOfLiveSkus)
{
    const qint64 product = 5001;
    // Neither the buy price of 0 nor the unreadable "abc" may become a minimum.
    addSku(product, "0", "200", "abc");
    addSku(product, "120", "150");
    // The highest sell price is written in Persian digits, so the expected maximum of 300 also
    // proves that they are parsed.
    addSku(product, "80", "۳۰۰");
    // Live, this SKU would pull the minima down to 10 and 5.
    const qint64 removed = addSku(product, "10", "5", "5");
    ASSERT_TRUE(DB::delete_(SKU::TABLE, {{SKU::ID, removed}}, true));

    const Prices prices = Product::getMinMaxBuyPrice(product);
    // The lowest positive price of 0, 120 and 80. Counting the zero would give 0.
    EXPECT_EQ(prices.min_buy_price, 80);
    EXPECT_EQ(prices.max_buy_price, 120);
    EXPECT_EQ(prices.min_sell_price, 150);
    EXPECT_EQ(prices.max_sell_price, 300);
    EXPECT_EQ(prices.min_sell_price2, 0) << "no positive value: 0, not infinity";
    EXPECT_EQ(prices.max_sell_price2, 0);

    // A product without SKUs answers with zeros, the same as one whose prices are all unusable.
    const Prices none = Product::getMinMaxBuyPrice(5002);
    EXPECT_EQ(none.min_buy_price, 0);
    EXPECT_EQ(none.max_sell_price2, 0);
}

TEST_F(ProductStatisticsTest, AveragesLeaveOutTransfersAndSupplierReturns)
{
    const qint64 product = 5001;
    const qint64 sku = 6001;
    // Adds the product and store to each row, so the calls below show just what sets one movement
    // apart from the next.
    const auto line = [&](KeyValues values) {
        values << KeyValue{InOut::PRODUCT_ID, product} << KeyValue{InOut::STORE_ID, 1};
        insert(InOut::TABLE, values);
    };
    line({{InOut::OUTPUT, "2"}, {InOut::PRICE, "100"}});
    line({{InOut::OUTPUT, "1"}, {InOut::PRICE, "90"}, {InOut::BACK_BUY_SELL_ID, 7001}}); // back to the supplier
    line({{InOut::INPUT, "2"}, {InOut::PRICE, "100"}});
    line({{InOut::INPUT, "1"}, {InOut::PRICE, "130"}, {InOut::BACK_BUY_SELL_ID, 7002}}); // back from a customer
    // Both an input and an output, so it would enter both averages with its price of 999 if
    // transfers were counted.
    line({{InOut::INPUT, "5"}, {InOut::OUTPUT, "5"}, {InOut::PRICE, "999"}, {InOut::FROM_STORE_ID, 2}});
    line({{InOut::SKU_ID, sku}, {InOut::INPUT, "4"}, {InOut::PRICE, "50"}});
    // Removed here, and dated next year in the row after: either one would drag the selling
    // average from 100 to (200 + 9) / 11 = 19.
    const qint64 removed = insert(InOut::TABLE, {{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, "9"}, {InOut::PRICE, "1"}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, removed}}, true));
    insert(InOut::TABLE, {{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, "9"}, {InOut::PRICE, "1"}, {InOut::YEAR, G::year() + 1}});

    // Just the sale of 2 at 100 is left. With the supplier return it would be 290 / 3, about 96.7.
    EXPECT_EQ(Product::getProductAvarageSellPrice(product, "product"), 100);
    // (2×100 + 1×130 + 4×50) / 7: the SKU's rows carry the product too.
    EXPECT_DOUBLE_EQ(Product::getProductAvarageBuyPrice(product, "product"), 530.0 / 7);
    // The SKU has one purchase, 4 at 50, so its average is that price and the product's other rows
    // play no part.
    EXPECT_EQ(Product::getProductAvarageBuyPrice(sku, "sku"), 50);
    EXPECT_EQ(Product::getProductAvarageSellPrice(sku, "sku"), 0) << "no sale: 0, not a division by zero";
    EXPECT_EQ(Product::getProductAvarageBuyPrice(sku, "SKU"), 0) << "only \"sku\" names a SKU";
}

TEST_F(ProductStatisticsTest, ExpiryListRewritesGregorianDatesAndSkipsFinishedRows)
{
    struct Case {
        const char* stored;
        int type;
        const char* listed;
    };
    // Type 1 marks a date to be rewritten with two-digit month and day, dropping blanks and the
    // time. Type 0 is passed through even where its month and day have one digit.
    const Case cases[] = {
        {"2025/3/7", 1, "2025/03/07"},
        {" 2025/12/31 - 10:00:00", 1, "2025/12/31"},
        {"1404/1/5", 0, "1404/1/5"},
        {"2025/2/30", 1, "2025/2/30"}, // no such date: listed as stored
    };
    for (const Case& c : cases)
        insert(InOut::TABLE, {{InOut::PRODUCT_ID, 5001}, {InOut::EXPIRY_DATE, c.stored}, {InOut::EXPIRY_DATE_TYPE, c.type},
                              {InOut::DATE_TIME, "1404/01/01 - 10:00:00"}});
    // Neither an empty expiry date nor a finished row may appear in the list, hence the two other
    // products.
    insert(InOut::TABLE, {{InOut::PRODUCT_ID, 5002}, {InOut::EXPIRY_DATE, ""}});
    const qint64 finished = insert(InOut::TABLE, {{InOut::PRODUCT_ID, 5003}, {InOut::EXPIRY_DATE, "1404/02/02"}});
    InOut::setFinish(finished, 1);

    const QList<InOut_i> list = Product::getProductExpierArray();
    // Sizes must match before the loop, which uses one index for both lists and so also expects
    // the rows in insertion order.
    ASSERT_EQ(list.size(), std::size(cases));
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].EXPIRY_DATE, QString::fromUtf8(cases[i].listed)) << i;
        // INFO repeats the stored text, so the original can still be seen where EXPIRY_DATE was
        // rewritten.
        EXPECT_EQ(list[i].INFO, QString::fromUtf8(cases[i].stored)) << i;
        EXPECT_EQ(list[i].EXPIRY_DATE_TYPE, cases[i].type);
        EXPECT_EQ(list[i].PRODUCT_ID, 5001);
        EXPECT_EQ(list[i].DATE_TIME, "1404/01/01 - 10:00:00");
        // The list leaves ID at 0, so an entry cannot be traced back to its row by it.
        EXPECT_EQ(list[i].ID, 0);
    }
}

TEST_F(ProductStatisticsTest, MovementsBetweenDatesSplitUnitsAndSkipTransfers)
{
    const qint64 product = 5001;
    const auto line = [&](const char* date, KeyValues values) {
        values << KeyValue{InOut::PRODUCT_ID, product} << KeyValue{InOut::DATE_TIME, date};
        insert(InOut::TABLE, values);
    };
    // Together with the 0.2 below this must give exactly 0.3. Added as doubles the two make
    // 0.30000000000000004, which EXPECT_EQ would reject.
    line("1404/01/10 - 09:00:00", {{InOut::INPUT, "0.1"}});
    line("1404/01/20 - 09:00:00", {{InOut::INPUT, "0.2"}, {InOut::OUTPUT, "1"}});
    line("1404/02/01 - 09:00:00", {{InOut::OUTPUT, "4"}});
    // A sub-unit row feeds the sub sums alone: its 12 and 3 must not appear in the main ones.
    line("1404/01/15 - 09:00:00", {{InOut::IS_SUB, 1}, {InOut::INPUT, "12"}, {InOut::OUTPUT, "3"}});
    line("1404/01/15 - 09:00:00", {{InOut::INPUT, "50"}, {InOut::FROM_STORE_ID, 2}});

    struct Case {
        qint64 from, to;
        double input, output, subInput, subOutput;
    };
    // Bounds are dates written as one number, so 1404/01/10 is 14040110. The last case starts
    // after the 10th and the 15th: it keeps the input of 0.2 and the outputs 1 + 4 = 5, the 4
    // falling on the closing day itself.
    const Case cases[] = {
        {14040110, 14040131, 0.3, 1, 12, 3}, // bounds included, exact sum
        {0, 0, 0.3, 5, 12, 3},               // the whole year
        {14040110, 0, 0, 0, 0, 0},           // a positive from with to 0 counts nothing
        {14040116, 14040201, 0.2, 5, 0, 0},
    };
    for (const Case& c : cases) {
        const inventory_i got = Product::getProductInputOutputByLongDate(product, c.from, c.to);
        EXPECT_EQ(got.INPUT, c.input) << c.from << "-" << c.to;
        EXPECT_EQ(got.OUTPUT, c.output) << c.from << "-" << c.to;
        EXPECT_EQ(got.SUB_INPUT, c.subInput) << c.from << "-" << c.to;
        EXPECT_EQ(got.SUB_OUTPUT, c.subOutput) << c.from << "-" << c.to;
        // Just the four sums are filled in; the other fields keep their zero.
        EXPECT_EQ(got.INVENTORY, 0);
        EXPECT_EQ(got.PRODUCT_ID, 0);
    }
}

} // namespace
