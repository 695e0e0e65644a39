/*
 * Checks how the lines of chosen sales are summed into one entry per product or SKU and then laid
 * out as spreadsheet rows. The fixture seeds two sales; SoldItems::read takes their ids, and
 * exportRows turns its entries into a header and one row each, which the tests compare as plain
 * text. Entry order follows the order of the ids and of the lines within a sale, so both the
 * seeding order and the argument order matter.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/report/SoldItems.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/StockSeed.h"

namespace {

// Keeps the text of the cells alone, so a whole sheet can be compared with nested string lists.
QList<QStringList> texts(const QList<ExcelRow>& rows)
{
    QList<QStringList> all;
    for (const ExcelRow& row : rows) {
        QStringList cells;
        for (const ExcelCell& cell : row.cells)
            cells << cell.text;
        all << cells;
    }
    return all;
}

const QStringList kHeader{QStringLiteral("کالا"), QStringLiteral("مقدار"), QStringLiteral("تکرار در فروش")};

// Two sales: each with 3 of product A, the second also with 2 of SKU B1 of product B.
class SoldItemsTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        a_ = StockSeed::product({{Product::NAME, QStringLiteral("الف")}, {Product::UNIT, QStringLiteral("کیلو")}});
        b_ = StockSeed::product({{Product::NAME, QStringLiteral("ب")}});
        b1_ = StockSeed::sku(b_);
        first_ = StockSeed::added(InvoiceSeed::sale());
        second_ = StockSeed::added(InvoiceSeed::sale());
        line(first_, a_, 0, {{InOut::OUTPUT, 3}});
        // B1 goes in before A in the second sale, so that reading this sale first puts B1 at the
        // head of the entries.
        line(second_, b_, b1_, {{InOut::OUTPUT, 2}});
        line(second_, a_, 0, {{InOut::OUTPUT, 3}});
    }

    // The values are taken by copy and completed with the two ids; a sku of 0 stands for a product
    // without a SKU.
    static void line(qint64 sale, qint64 product, qint64 sku, KeyValues values)
    {
        values.append({InOut::PRODUCT_ID, product});
        values.append({InOut::SKU_ID, sku});
        StockSeed::added(InvoiceSeed::line(sale, values));
    }

    static QString amount(double total, const QString& unit) { return Formater::formater(total) + u' ' + unit; }

    qint64 a_ = 0, b_ = 0, b1_ = 0, first_ = 0, second_ = 0;
};

TEST_F(SoldItemsTest, TwoSalesGiveOneRowPerProductOrSkuInTheOrderFirstMet)
{
    const QList<StructTop> entries = SoldItems::read({first_, second_});
    // Fatal, because the entries are indexed below.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].total, 6);
    EXPECT_EQ(entries[1].sku_id, b1_);
    EXPECT_EQ(texts(SoldItems::exportRows(entries)),
              (QList<QStringList>{kHeader,
                                  {QStringLiteral("الف"), amount(6, QStringLiteral("کیلو")), Formater::formater(2)},
                                  {QStringLiteral("ب - قرمز"), amount(2, QStringLiteral("عدد")), Formater::formater(1)}}));
    // The other way round, B's SKU is met first.
    EXPECT_EQ(SoldItems::read({second_, first_}).value(0).sku_id, b1_);
}

TEST_F(SoldItemsTest, WhatCountsAndWhatIsLeftOut)
{
    const qint64 boxed = StockSeed::product({{Product::NAME, QStringLiteral("جعبه")}, {Product::ZARIB, 12}});
    const qint64 gone = StockSeed::product({{Tables::REMOVE, 1}});
    const qint64 store = StockSeed::store(QStringLiteral("انبار"));
    const qint64 old = StockSeed::added(InvoiceSeed::sale({{Tables::YEAR, G::year() + 1}}));
    line(old, boxed, 0, {{InOut::OUTPUT, 24}, {InOut::IS_SUB, 1}});
    line(old, a_, 0, {{InOut::OUTPUT, 5}, {InOut::FROM_STORE_ID, store}});
    line(old, a_, 0, {{InOut::OUTPUT, 0}});
    line(old, gone, 0, {{InOut::OUTPUT, 5}});
    line(old, a_, 0, {{InOut::OUTPUT, 1}, {Tables::YEAR, G::year() + 1}});
    // The removed SKU still counts under its name.
    DB::exec(QStringLiteral("UPDATE sku SET remove = 1 WHERE sku_id = ?"), {b1_});

    const QList<StructTop> entries = SoldItems::read({old, second_, second_});
    ASSERT_EQ(entries.size(), 3);
    // An earlier year's sale counts; 24 sub-units of 12 are 2.
    EXPECT_EQ(entries[0].id, boxed);
    EXPECT_EQ(entries[0].total, 2);
    EXPECT_EQ(entries[1].id, a_);
    // A's 7 is the 1 from the old sale plus 3 + 3 from the sale named twice, so its count is 3;
    // the 5 with a source store and the line of 0 add to neither.
    EXPECT_EQ(entries[1].total, 7);
    EXPECT_EQ(entries[1].count, 3);
    // The sale chosen twice counts twice.
    EXPECT_EQ(entries[2].name, QStringLiteral("ب - قرمز"));
    EXPECT_EQ(entries[2].total, 4);
    EXPECT_EQ(entries[2].count, 2);
}

TEST_F(SoldItemsTest, NoSaleGivesTheHeaderRowAlone)
{
    // An empty id list gives no entries, and the header comes from exportRows itself.
    EXPECT_EQ(texts(SoldItems::exportRows(SoldItems::read({}))), QList<QStringList>{kHeader});
}

} // namespace
