/*
 * Checks the product reports of ProductHelper: stock movements, stock counts, expiry, low stock
 * and the product list. Each test seeds products, SKUs and dated lines, builds a ReportRun for
 * totals, for a list or for an export, and passes it to one report method, which fills it in
 * place. A totals run is judged by its numbers, a list run by its rows and their order, and an
 * export by its cells below a heading row. Quantities in sub-units are brought to main units
 * through the product's factor before they are added or compared.
 */
#include <gtest/gtest.h>

#include "core/MyDate.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/ProductHelper.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "support/AccountFixture.h"
#include "support/ReportRuns.h"
#include "support/StockSeed.h"

namespace {

using ReportRuns::day;
using ReportRuns::ids;
using ReportRuns::totalsRun;
using ReportRuns::listRun;

// The keys name products or single SKUs, and the two kinds are not interchangeable, as the list
// cases below show.
ReportSelection only(const QStringList& keys)
{
    return {.allProducts = false, .selectedProducts = keys};
}

// Today, in the settings' calendar or the Gregorian one, moved by some days.
QString today(qint64 days, bool gregorian = false)
{
    return MyDate::dateAddDay(gregorian ? MyDate::currentDateGerogios() : MyDate::currentDate(), days);
}

// Stock lines go to one store, as the stock documents put them.
class ProductHelperTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the store is inserted into the account it prepares.
        AccountFixture::SetUp();
        store_ = StockSeed::store(QStringLiteral("انبار"));
    }

    static qint64 product(const char* name, const KeyValues& extra = {})
    {
        return StockSeed::product(KeyValues{{Product::NAME, QString::fromUtf8(name)}} + extra);
    }

    static qint64 sku(qint64 productId, const KeyValues& extra = {})
    {
        return StockSeed::added(
            DB::insert(SKU::TABLE, KeyValues{{SKU::PRODUCT_ID, productId}, {SKU::NAME, "آبی"}} + extra, true));
    }

    qint64 line(const KeyValues& values) const
    {
        // Adds the store to each line, so the tests name only what differs.
        return StockSeed::move(KeyValues{{InOut::STORE_ID, store_}} + values);
    }

    qint64 input(qint64 productId, double quantity, const KeyValues& extra = {})
    {
        return line(KeyValues{{InOut::PRODUCT_ID, productId}, {InOut::INPUT, quantity}, {Tables::DATE_TIME, day(10)}}
                    + extra);
    }

    qint64 store_ = 0;
};

TEST_F(ProductHelperTest, QuantitiesInUnitAndSubUnit)
{
    struct Case {
        double main, sub, zarib;
        QString text;
    };
    // Whole multiples of the factor move from the sub quantity to the main one: 2 and 17 with
    // factor 12 give 2 + 1 = 3 and 17 - 12 = 5. A part that is zero is left out, except that a
    // quantity of nothing at all still shows 0 of the main unit.
    for (const Case& c : {
             Case{1, 5, 12, QStringLiteral("1 کارتن و 5 عدد")},
             Case{1, 14, 12, QStringLiteral("2 کارتن و 2 عدد")},
             Case{0, 24, 12, QStringLiteral("2 کارتن")},
             Case{0, 7, 12, QStringLiteral("7 عدد")},
             Case{0, 0, 12, QStringLiteral("0 کارتن")},
             Case{2, 17, 12, QStringLiteral("3 کارتن و 5 عدد")},
             Case{0, -7, 12, QStringLiteral("-7 عدد")},      // a shortage keeps its sign
             Case{-1, -5, 12, QStringLiteral("-1 کارتن و -5 عدد")},
             Case{3.5, 9, 0, QStringLiteral("3.5 کارتن")},               // no factor: the sub quantity is dropped
             Case{0, 0, 0, QStringLiteral("0 کارتن")},
         }) {
        EXPECT_EQ(ProductHelper::getproductInventoryAsString(QStringLiteral("کارتن"), QStringLiteral("عدد"), c.main, c.sub,
                                                             c.zarib),
                  c.text)
            << c.main << " " << c.sub << " " << c.zarib;
    }
}

// Input and output lines of a product with a sub-unit and of a SKU, beside lines that never
// count: a transfer, a service, an invoice cost, a removed product's.
class StockLinesTest : public ProductHelperTest {
protected:
    void SetUp() override
    {
        // The parent's set-up creates store_, which every line below needs.
        ProductHelperTest::SetUp();
        box_ = product("پیچ", {{Product::ZARIB, 12}, {Product::UNIT, "کارتن"}, {Product::UNIT_SUB, "عدد"}});
        shirt_ = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::UNIT, "دست"}});
        blue_ = sku(shirt_);
        const qint64 gone = product("حذف", {{Tables::REMOVE, 1}});
        in_ = input(box_, 10, {{InOut::PRICE, 100}});
        // Six single pieces, not boxes: the price of 1000 is per piece, so the line is worth 6000
        // while its quantity is 6 / 12 = 0.5 box.
        out_ = line({{InOut::PRODUCT_ID, box_}, {InOut::OUTPUT, 6}, {InOut::IS_SUB, 1}, {InOut::PRICE, 1000},
                     {Tables::DATE_TIME, day(11)}});
        const qint64 moved = product("جابجا");
        // The source store makes this a transfer between stores. Counting it would raise the input
        // from 13 to 17.
        line({{InOut::PRODUCT_ID, moved}, {InOut::INPUT, 4}, {InOut::FROM_STORE_ID, 77}, {Tables::DATE_TIME, day(11)}});
        const qint64 service = StockSeed::added(DB::insert(Service::TABLE, {{Service::NAME, "نصب"}}, true));
        line({{InOut::SERVICE_ID, service}, {InOut::OUTPUT, 1}, {InOut::PRICE, 50}, {Tables::DATE_TIME, day(11)}});
        const qint64 cost = StockSeed::added(DB::insert(InvoiceCost::TABLE, {{InvoiceCost::NAME, "حمل"}}, true));
        line({{InOut::INVOICE_COST_ID, cost}, {InOut::INPUT, 1}, {InOut::PRICE, 20}, {Tables::DATE_TIME, day(11)}});
        // This line itself is not removed, only its product, so the reports have to look at the
        // product's flag to leave it out.
        input(gone, 9, {{InOut::PRICE, 1}});
        skuIn_ = input(shirt_, 3, {{InOut::SKU_ID, blue_}, {InOut::PRICE, 50}, {Tables::DATE_TIME, day(12)}});
    }

    qint64 box_ = 0, shirt_ = 0, blue_ = 0, in_ = 0, out_ = 0, skuIn_ = 0;
};

TEST_F(StockLinesTest, TotalsCountMainUnitsAndTheLinesOwnAmounts)
{
    ReportRun run = totalsRun();
    ProductHelper::allPayForProduct(run);
    // 10 boxes and 3 shirts make 13, and 10 * 100 + 3 * 50 makes 1150.
    EXPECT_EQ(run.totals.inputCount, 13);
    EXPECT_EQ(run.totals.inputAmount, 1150);
    // Six of twelve to the box: half a box, at the sub-unit's own price.
    EXPECT_EQ(run.totals.outputCount, 0.5);
    EXPECT_EQ(run.totals.outputAmount, 6000);
}

TEST_F(StockLinesTest, ListsTakeTheirSideAndTheChoiceAndChangeNoTotal)
{
    // Both ends are the same day and the output line of day 11 must still be found, so the range
    // includes its ends.
    const ReportPeriod day11{.fromMilli = 1, .toMilli = 2, .fromDate = 14030111, .toDate = 14030111};
    const struct {
        const char* key;
        ReportSelection selection;
        ReportPeriod period;
        QList<qint64> expected;
    } cases[] = {
        {"input", {}, {}, {in_, skuIn_}},
        {"output", {}, {}, {out_}},
        {"input", only({Product::skuKey(blue_)}), {}, {skuIn_}},
        // A SKU's line goes by the SKU's key, not its product's.
        {"input", only({Product::productKey(shirt_)}), {}, {}},
        {"input", {}, day11, {}},
        {"output", {}, day11, {out_}},
    };
    for (const auto& c : cases) {
        ReportRun run = listRun(QString::fromLatin1(c.key), c.selection, c.period);
        ProductHelper::allPayForProduct(run);
        EXPECT_EQ(ids(run.rows), c.expected) << c.key;
        // A list run fills only the rows; its totals stay at zero.
        EXPECT_EQ(run.totals.inputCount + run.totals.outputCount, 0) << c.key;
    }
}

TEST_F(StockLinesTest, LineRowsNameTheItemAndItsUnit)
{
    ReportRun run = listRun(QStringLiteral("input"));
    ProductHelper::allPayForProduct(run);
    ASSERT_EQ(run.rows.size(), 2);
    EXPECT_EQ(run.rows.at(0).name, "پیچ - تعداد: " + Formater::formater(10) + " کارتن");
    EXPECT_EQ(run.rows.at(1).name, "پیراهن - آبی - تعداد: " + Formater::formater(3) + " دست");
    EXPECT_EQ(run.rows.at(1).line1, QStringLiteral("قیمت: ") + ReportRuns::money(50));
    EXPECT_EQ(run.rows.at(1).view, InOut::TABLE);
    EXPECT_EQ(run.rows.at(1).icon, ReportDetailStruct::Icon::Input);

    // The last argument asks for the export, whose first row holds the headings, so a single
    // output line gives two rows.
    ReportRun out = listRun(QStringLiteral("output"), {}, {}, true);
    ProductHelper::allPayForProduct(out);
    ASSERT_EQ(out.excel.size(), 2);
    EXPECT_EQ(out.excel.at(0).cells.size(), 10);
    EXPECT_EQ(out.excel.at(1).record_id, out_);
    // The line was entered in sub-units, so it shows the piece and not the box as its unit.
    EXPECT_EQ(out.excel.at(1).cells.at(4).text, QStringLiteral("عدد"));
}

TEST_F(StockLinesTest, MostInputAndOutputTakeAPlaceOnlyWhenStrictlyGreater)
{
    // As much input as the box, read after it.
    input(product("مهره"), 10);
    ReportRun run = totalsRun();
    ProductHelper::mostProdctInOut(run);
    EXPECT_EQ(run.totals.mostInput, 10);
    // The other product also has an input of 10, but an equal amount does not displace the one
    // that was read first.
    EXPECT_EQ(run.totals.mostInputProductId, box_);
    EXPECT_EQ(run.totals.mostOutput, 0.5);
    EXPECT_EQ(run.totals.mostOutputProductId, box_);
}

TEST_F(StockLinesTest, StockCountsBringSubUnitsToMainUnits)
{
    const qint64 empty = product("خالی");
    const qint64 short_ = product("کسری");
    // An output with no input before it leaves this product at -2.
    line({{InOut::PRODUCT_ID, short_}, {InOut::OUTPUT, 2}, {Tables::DATE_TIME, day(10)}});
    // Runs after the last line, so that the stock the report reads takes account of all of them.
    Inventory::updateAllInventory();
    const ReportSelection chosen = only({Product::productKey(box_), Product::productKey(shirt_),
                                         Product::productKey(empty), Product::productKey(short_)});
    ReportRun run = totalsRun(chosen);
    ProductHelper::getProductByInventory(run);
    // The box and the shirt have stock, the shirt through its SKU; the empty product and the one
    // at -2 both count as having none.
    EXPECT_EQ(run.totals.inStockCount, 2);
    EXPECT_EQ(run.totals.noStockCount, 2);
    // 10 boxes less 6 of 12 pieces, and the SKU's 3.
    EXPECT_EQ(run.totals.inventoryTotal, 12.5);

    ReportRun none = listRun(QStringLiteral("goods_by_no_inventory"), chosen);
    ProductHelper::getProductByInventory(none);
    EXPECT_EQ(ids(none.rows), (QList<qint64>{empty, short_}));
    ReportRun some = listRun(QStringLiteral("goods_by_inventory"), chosen);
    ProductHelper::getProductByInventory(some);
    // Stops the test on a wrong list, since first() below needs at least one row.
    ASSERT_EQ(ids(some.rows), (QList<qint64>{box_, shirt_}));
    // 9.5 boxes are shown as 9 boxes and 6 pieces, half of the factor of 12.
    EXPECT_EQ(some.rows.first().line1,
              "موجودی: " + Formater::formater(9) + " کارتن و " + Formater::formater(6) + " عدد");
}

TEST_F(ProductHelperTest, ExpiryCountsEachItemOnceByItsOwnCalendarAndLimit)
{
    const qint64 milk = product("شیر", {{Product::MIN_EXPIRE, 5}});
    const qint64 bread = product("نان");
    const qint64 imported = product("وارداتی", {{Product::MIN_EXPIRE, 5}});
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    // The SKU has a limit of its own, 2 days, while its product has none; the batch that expires
    // tomorrow counts only because of it.
    const qint64 blue = sku(shirt, {{SKU::MIN_EXPIRE, 2}});
    const auto batch = [this](qint64 productId, const QString& expiry, const KeyValues& extra = {}) {
        return input(productId, 5, KeyValues{{InOut::EXPIRY_DATE, expiry}} + extra);
    };
    // With a limit of 5 days, the batch due in 3 days counts and the one due in 10 does not.
    const qint64 soon = batch(milk, today(3));
    batch(milk, today(10));
    // The next three lines must not count: a finished batch, an output line that carries a past
    // expiry, and an input without an expiry.
    batch(milk, today(-3), {{InOut::IS_FINISH, 1}});
    line({{InOut::PRODUCT_ID, milk}, {InOut::OUTPUT, 1}, {InOut::EXPIRY_DATE, today(-3)}});
    input(milk, 5);
    // Without a limit: today counts, tomorrow does not.
    const qint64 stale = batch(bread, today(0));
    batch(bread, today(1));
    // A Gregorian expiry is measured against the Gregorian today.
    const qint64 foreign = batch(imported, today(2, true), {{InOut::EXPIRY_DATE_TYPE, 1}});
    const qint64 blue1 = batch(shirt, today(-1), {{InOut::SKU_ID, blue}});
    const qint64 blue2 = batch(shirt, today(1), {{InOut::SKU_ID, blue}});
    // Entered on the product itself with no SKU, so it is judged by the product, which has no
    // limit, and counts because it is already past.
    const qint64 shirtOwn = batch(shirt, today(-2));

    ReportRun run = totalsRun();
    ProductHelper::expireSoon(run);
    // milk, bread, imported, the SKU once for two batches, and the shirt's own batch.
    EXPECT_EQ(run.totals.expireSoonCount, 5);

    const struct {
        ReportSelection selection;
        QList<qint64> expected;
    } cases[] = {
        // The latest expiry first: a Gregorian year's digits outweigh the settings' calendar.
        {{}, {foreign, soon, blue2, stale, blue1, shirtOwn}},
        // A SKU's batch needs its product's key and its own.
        {only({Product::productKey(shirt)}), {shirtOwn}},
        {only({Product::skuKey(blue)}), {}},
        {only({Product::productKey(shirt), Product::skuKey(blue)}), {blue2, blue1, shirtOwn}},
    };
    for (const auto& c : cases) {
        ReportRun list = listRun(QStringLiteral("product_by_expire_soon"), c.selection);
        ProductHelper::expireSoon(list);
        EXPECT_EQ(ids(list.rows), c.expected) << c.selection.selectedProducts.join(',').toStdString();
        EXPECT_EQ(list.totals.expireSoonCount, 0);
    }
    // The heading is followed by the batches in list order: two of the SKU, then the shirt's own.
    ReportRun excel = listRun(QStringLiteral("product_by_expire_soon"),
                              only({Product::productKey(shirt), Product::skuKey(blue)}), {}, true);
    ProductHelper::expireSoon(excel);
    ASSERT_EQ(excel.excel.size(), 4);
    EXPECT_EQ(excel.excel.at(1).record_table, SKU::TABLE);
    EXPECT_EQ(excel.excel.at(1).cells.first().text, QStringLiteral("آبی"));
    // The last row is the batch without a SKU, and it names no record table.
    EXPECT_TRUE(excel.excel.at(3).record_table.isEmpty());
}

TEST_F(ProductHelperTest, LowStockTakesEqualAndNegativeAndJudgesVariantsByTheirSkus)
{
    // The limit of 10.5 lies just above the stock of 10 + 5 / 12, about 10.417. Adding the pieces
    // as boxes would give 15 and drop this product from the report.
    const qint64 box = product("پیچ", {{Product::ZARIB, 12}, {Product::MIN_INVENTORY, 10.5}});
    input(box, 10);
    input(box, 5, {{InOut::IS_SUB, 1}});
    const qint64 equal = product("برابر", {{Product::MIN_INVENTORY, 4}});
    input(equal, 4);
    const qint64 negative = product("منفی", {{Product::MIN_INVENTORY, 1}});
    line({{InOut::PRODUCT_ID, negative}, {InOut::OUTPUT, 2}, {Tables::DATE_TIME, day(10)}});
    // Has no limit, so it is not reported although its stock is zero.
    product("بی‌حد");
    const qint64 plenty = product("فراوان", {{Product::MIN_INVENTORY, 2}});
    input(plenty, 5);
    // The limit of 100 on a product with SKUs must be ignored; otherwise the shirt would appear
    // beside its SKU.
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::MIN_INVENTORY, 100},
                                           {Product::UNIT, "دست"}});
    const qint64 blue = sku(shirt, {{SKU::MIN_INVENTORY, 5}});
    input(shirt, 3, {{InOut::SKU_ID, blue}});
    // A second SKU with neither stock nor limit, which must not be reported.
    sku(shirt);
    Inventory::updateAllInventory();

    // The selection is empty, yet four items are expected: the total does not follow the
    // selection, while the export further down does.
    ReportRun run = totalsRun(only({}));
    ProductHelper::lowInventory(run);
    EXPECT_EQ(run.totals.lowInventoryCount, 4);

    ReportRun list = listRun(QStringLiteral("product_by_low_inventory"));
    ProductHelper::lowInventory(list);
    // The lowest stock first; 10 boxes and 5 of 12 pieces are below 10.5.
    ASSERT_EQ(ids(list.rows), (QList<qint64>{negative, blue, equal, box}));
    // The SKU was given no unit, so the text shows its product's.
    EXPECT_EQ(list.rows.at(1).line1, "موجودی: " + Formater::formater(3) + " دست");
    EXPECT_EQ(list.rows.at(1).view, SKU::TABLE);
    EXPECT_DOUBLE_EQ(list.rows.at(3).value, 10 + 5.0 / 12);
    EXPECT_EQ(list.totals.lowInventoryCount, 0);

    ReportRun excel = listRun(QStringLiteral("product_by_low_inventory"), only({Product::skuKey(blue)}), {}, true);
    ProductHelper::lowInventory(excel);
    ASSERT_EQ(excel.excel.size(), 2);
    EXPECT_EQ(excel.excel.at(0).cells.first().text, QStringLiteral("نام کالا"));
    EXPECT_EQ(excel.excel.at(1).cells.at(1).text, Formater::formater(3));
}

TEST_F(ProductHelperTest, ProductListAndExportOfTheProductsAddedInThePeriod)
{
    // Insert times are set by hand so that the period below can separate the two products.
    const qint64 early = product("قدیمی", {{Tables::INSERT_TIME_MILLI, 1000}});
    const qint64 late = product("جدید", {{Tables::INSERT_TIME_MILLI, 2000}, {Product::UNIT, "عدد"}});
    // The upper end equals the insert time of the second product and must still include it, while
    // 1000 lies before the start. The date fields hold only 1, so the choice rests on the
    // milliseconds.
    const ReportPeriod added{.fromMilli = 1500, .toMilli = 2000, .fromDate = 1, .toDate = 1};
    ReportRun count = totalsRun({}, added);
    ProductHelper::numberOnProducts(count);
    EXPECT_EQ(count.totals.productCount, 1);

    // No period is given here, so both products are listed.
    ReportRun list = listRun(QStringLiteral("product_list"));
    ProductHelper::numberOnProducts(list);
    EXPECT_EQ(ids(list.rows), (QList<qint64>{early, late}));
    EXPECT_EQ(list.rows.at(1).line1, "موجودی: 0 عدد");

    ReportRun excel = listRun(QStringLiteral("product_list"), {}, added, true);
    ProductHelper::numberOnProducts(excel);
    // The heading row and the one product added within the period.
    ASSERT_EQ(excel.excel.size(), 2);
    EXPECT_EQ(excel.excel.at(0).cells.size(), 12);
    EXPECT_EQ(excel.excel.at(1).record_id, late);
    EXPECT_EQ(excel.excel.at(1).cells.first().text, QStringLiteral("جدید"));
}

} // namespace
