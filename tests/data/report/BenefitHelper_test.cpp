/*
 * Checks the profit, discount and stock capital that BenefitHelper works out, against a small
 * ledger whose results can be traced by hand. SetUp writes the purchases and sales to the account
 * database; each test then builds a run, passes it through BenefitHelper and compares what was
 * left in it. A totals run is read through its totals, a list run through its rows or Excel rows.
 * The capital tests extend the same ledger, so a change to the shared seed shifts the expected
 * numbers of both fixtures.
 */
#include <gtest/gtest.h>

#include "core/Test.h"
#include "data/DB.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/product/Benefit.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/report/BenefitHelper.h"
#include "support/AccountFixture.h"
#include "support/ReportRuns.h"
#include "support/StockSeed.h"

namespace {

using ReportRuns::day;
using ReportRuns::days;
using ReportRuns::ids;
using ReportRuns::listRun;
using ReportRuns::totalsRun;

// Product P bought 10 at 100 and 10 at 120; invoice 1 to A (50 off) sells 15 of P at 150
// (profit 650) and 2 of a service at 100 costing 30 each (140), with an invoice-cost line;
// invoice 2 to B (10 % off) sells 3 of P at 200 (240); invoice 3 to B sells at 50 the one Q
// bought at 300 (a loss of 250).
class BenefitHelperTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        a_ = StockSeed::added(DB::insert(Person::TABLE, {{Person::NAME, QStringLiteral("علی")}}, true));
        b_ = StockSeed::added(DB::insert(Person::TABLE, {{Person::NAME, QStringLiteral("بهرام")}}, true));
        // Identifiers in the order the lists go by.
        p_ = StockSeed::product({{Product::ID, 101}, {Product::NAME, QStringLiteral("چای")}, {Product::UNIT, QStringLiteral("بسته")}});
        q_ = StockSeed::product({{Product::ID, 102}, {Product::NAME, QStringLiteral("قند")}});
        service_ = StockSeed::added(
            DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}, {Service::UNIT, QStringLiteral("بار")}}, true));
        // P is bought at two prices, so the cost of a sale depends on which batch it uses up. The
        // sales follow on days 3, 4 and 5, one day per invoice, which lets a period pick an
        // invoice.
        line({{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 10}, {InOut::PRICE, 100}}, 1);
        line({{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 10}, {InOut::PRICE, 120}}, 2);
        line({{InOut::PRODUCT_ID, q_}, {InOut::INPUT, 1}, {InOut::PRICE, 300}}, 1);
        first_ = invoice(a_, {{Buy_Sell::OFF, 50}});
        second_ = invoice(b_, {{Buy_Sell::OFF_PERCENT, 10}});
        third_ = invoice(b_, {});
        // Uses up the batch at 100 and 5 of the batch at 120: 15 × 150 − (1000 + 600) = 650.
        sold_ = line({{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 15}, {InOut::PRICE, 150}, {InOut::BUY_SELL_ID, first_},
                      {InOut::PERSON_ID, a_}}, 3);
        // A service has no purchase to cost it, so the cost stands on the line itself: 2 × (100 −
        // 30) = 140.
        served_ = line({{InOut::SERVICE_ID, service_}, {InOut::OUTPUT, 2}, {InOut::PRICE, 100},
                        {InOut::SERVICE_FIX_PRICE, 30}, {InOut::BUY_SELL_ID, first_}, {InOut::PERSON_ID, a_}}, 3);
        // The cost line belongs to invoice 1 but must reach neither the profit nor the lists:
        // person A's profit stays 650 + 140 = 790, without this 40.
        const qint64 freight = StockSeed::added(DB::insert(InvoiceCost::TABLE, {{InvoiceCost::NAME, "حمل"}}, true));
        line({{InOut::INVOICE_COST_ID, freight}, {InOut::OUTPUT, 1}, {InOut::PRICE, 40}, {InOut::BUY_SELL_ID, first_},
              {InOut::PERSON_ID, a_}}, 3);
        // Of P, 20 − 15 = 5 are left at 120, so the profit is 3 × (200 − 120) = 240, and 2 remain
        // for the capital tests.
        soldLater_ = line({{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 3}, {InOut::PRICE, 200}, {InOut::BUY_SELL_ID, second_},
                           {InOut::PERSON_ID, b_}}, 4);
        lost_ = line({{InOut::PRODUCT_ID, q_}, {InOut::OUTPUT, 1}, {InOut::PRICE, 50}, {InOut::BUY_SELL_ID, third_},
                      {InOut::PERSON_ID, b_}}, 5);
    }

    // Writes one movement in store 1 on day d and returns its id, by which the tests recognise it
    // in a list. Purchases and sales both go through here; the caller's INPUT or OUTPUT tells them
    // apart.
    static qint64 line(const KeyValues& values, int d)
    {
        return StockSeed::move(KeyValues{{InOut::STORE_ID, 1}, {Tables::DATE_TIME, day(d)}} + values);
    }

    // Writes a sale's header, with -1 as the business on the seller's side. It has to exist before
    // its lines, which refer to it by the returned id.
    static qint64 invoice(qint64 buyer, const KeyValues& extra)
    {
        return StockSeed::added(
            DB::insert(Buy_Sell::TABLE, KeyValues{{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, -1}} + extra, true));
    }

    static ReportTotals totals(const ReportSelection& selection = {}, const ReportPeriod& period = {})
    {
        ReportRun run = totalsRun(selection, period);
        BenefitHelper::benefit(run);
        BenefitHelper::sarmayeBuy(run);
        BenefitHelper::sarmayeSell(run);
        return run.totals;
    }

    // All three functions run although key names a single list, so the expected row counts hold
    // only if the other two add nothing. The whole run is returned, for callers to read rows,
    // Excel rows or totals.
    static ReportRun listed(const QString& key, const ReportSelection& selection = {}, bool isExcel = false)
    {
        ReportRun run = listRun(key, selection, {}, isExcel);
        BenefitHelper::benefit(run);
        BenefitHelper::sarmayeBuy(run);
        BenefitHelper::sarmayeSell(run);
        return run;
    }

    qint64 a_ = 0, b_ = 0, p_ = 0, q_ = 0, service_ = 0;
    qint64 first_ = 0, second_ = 0, third_ = 0;
    qint64 sold_ = 0, served_ = 0, soldLater_ = 0, lost_ = 0;
};

TEST_F(BenefitHelperTest, ProfitOfEverythingIsTheEnginesYearProfit)
{
    const ReportTotals all = totals();
    EXPECT_EQ(all.benefitTotal, 650 + 140 + 240 - 250);
    // The report's figure is held against the one Benefit gives for the year, so the two
    // calculations have to change together.
    EXPECT_EQ(all.benefitTotal, Benefit().getYearBenefit());
    // 50 off invoice 1 once for its two lines, 10 % of invoice 2's 600.
    EXPECT_EQ(all.discountTotal, 110);
}

TEST_F(BenefitHelperTest, ChoicesAndThePeriodNarrowProfitAndDiscount)
{
    // Product Q with every service gives 140 − 250 = −110, and invoice 1 still counts its full 50
    // off though only its service line is kept. Without services the profit is 650 + 240 − 250 =
    // 640, and the discount stays 110 because invoice 1 keeps its product line.
    const struct {
        const char* what;
        ReportSelection selection;
        ReportPeriod period;
        double profit, discount;
        // In list order: services come before products, so served_ leads although it was entered
        // after sold_.
        QList<qint64> lines;
    } cases[] = {
        {"person A", {.allPersons = false, .selectedPersons = {a_}}, {}, 790, 50, {served_, sold_}},
        {"person B", {.allPersons = false, .selectedPersons = {b_}}, {}, -10, 60, {soldLater_, lost_}},
        {"product Q, every service", {.allProducts = false, .selectedProducts = {Product::productKey(q_)}}, {}, -110, 50,
         {served_, lost_}},
        {"no service", {.allServices = false}, {}, 640, 110, {sold_, soldLater_, lost_}},
        {"day 3", {}, days(3, 3), 790, 50, {served_, sold_}},
        {"days 4 and 5", {}, days(4, 5), -10, 60, {soldLater_, lost_}},
    };
    for (const auto& c : cases) {
        ReportRun run = totalsRun(c.selection, c.period);
        BenefitHelper::benefit(run);
        EXPECT_EQ(run.totals.benefitTotal, c.profit) << c.what;
        EXPECT_EQ(run.totals.discountTotal, c.discount) << c.what;
        ReportRun list = listRun(QStringLiteral("Benefit"), c.selection, c.period);
        BenefitHelper::benefit(list);
        EXPECT_EQ(ids(list.rows), c.lines) << c.what;
    }

    // A removed product's and a removed service's lines leave the profit.
    DB::exec(QStringLiteral("UPDATE product SET remove = 1 WHERE product_id = %1").arg(q_));
    DB::exec(QStringLiteral("UPDATE service SET remove = 1 WHERE service_id = %1").arg(service_));
    // The service's 140 and the loss of 250 on Q both fall out. The updates stand after the loop
    // because its cases still count both items.
    EXPECT_EQ(totals().benefitTotal, 650 + 240);
}

// A loss shows as a positive amount behind a red label, while the Excel cell keeps the sign, −250.
TEST_F(BenefitHelperTest, RowsShowProfitOrLoss)
{
    const QList<ReportDetailStruct> rows = listed(QStringLiteral("Benefit")).rows;
    ASSERT_EQ(ids(rows), (QList<qint64>{served_, sold_, soldLater_, lost_}));
    EXPECT_EQ(rows.at(0).name, QStringLiteral("نصب"));
    EXPECT_EQ(rows.at(0).line1, QStringLiteral("قیمت: ") + ReportRuns::money(100) + QStringLiteral("  |  تعداد: 2 بار"));
    EXPECT_EQ(rows.at(1).line2, QStringLiteral("سود: 650 ") + G::currency());
    EXPECT_EQ(rows.at(3).line2, ::Test::red(QStringLiteral("ضرر: ")) + QStringLiteral("250 ") + G::currency());
    EXPECT_EQ(rows.at(3).view, InOut::TABLE);

    const QList<ExcelRow> excel = listed(QStringLiteral("Benefit"), {}, true).excel;
    // One heading row and four lines, so an Excel row sits one place after its list row:
    // excel.at(2) is rows.at(1).
    ASSERT_EQ(excel.size(), 5);
    EXPECT_EQ(excel.at(0).cells.first().text, QStringLiteral("شناسه خروج"));
    EXPECT_EQ(excel.at(2).cells.at(1).text, QStringLiteral("چای"));
    EXPECT_EQ(excel.at(2).cells.at(5).text, QStringLiteral("650"));
    EXPECT_EQ(excel.at(2).cells.at(6).text, QStringLiteral("علی"));
    EXPECT_EQ(excel.at(4).cells.at(5).text, QStringLiteral("-250"));
}

TEST_F(BenefitHelperTest, RowsGoByProductWhateverOrderTheLinesCameIn)
{
    // Read last, listed first: a product of a lower number, sold whole and by its sub-unit.
    const qint64 tea = StockSeed::product({{Product::ID, 100}, {Product::UNIT, QStringLiteral("جعبه")},
                                           {Product::UNIT_SUB, QStringLiteral("عدد")}, {Product::ZARIB, 12}});
    line({{InOut::PRODUCT_ID, tea}, {InOut::INPUT, 5}, {InOut::PRICE, 1200}}, 6);
    const qint64 box = line({{InOut::PRODUCT_ID, tea}, {InOut::OUTPUT, 1}, {InOut::PRICE, 1500}, {InOut::PERSON_ID, a_}}, 6);
    // IS_SUB makes the quantity and the price count in the sub-unit, 2 pieces out of a box of 12,
    // so the row must name the piece and not the box.
    const qint64 piece = line({{InOut::PRODUCT_ID, tea}, {InOut::OUTPUT, 2}, {InOut::IS_SUB, 1}, {InOut::PRICE, 130},
                               {InOut::PERSON_ID, a_}}, 6);

    const QList<ReportDetailStruct> rows = listed(QStringLiteral("Benefit")).rows;
    ASSERT_EQ(ids(rows), (QList<qint64>{served_, box, piece, sold_, soldLater_, lost_}));
    EXPECT_EQ(rows.at(1).line1, QStringLiteral("قیمت: ") + ReportRuns::money(1500) + QStringLiteral("  |  تعداد: 1 جعبه"));
    EXPECT_EQ(rows.at(2).line1, QStringLiteral("قیمت: ") + ReportRuns::money(130) + QStringLiteral("  |  تعداد: 2 عدد"));
    const QList<ExcelRow> excel = listed(QStringLiteral("Benefit"), {}, true).excel;
    ASSERT_EQ(excel.size(), 7);
    EXPECT_EQ(excel.at(2).cells.first().text, QString::number(box));
    EXPECT_EQ(excel.at(3).cells.at(3).text, QStringLiteral("عدد"));
}

TEST_F(BenefitHelperTest, DiscountsByPercentHeldToTheLineSum)
{
    // Each sale of 2 at 250 on its own invoice and person: a line sum of 500.
    const struct {
        // With a line sum of 500, 20 % gives 100, and 150 % would give 750 but is held to 500. A
        // percentage of 0 leaves the fixed 30 in force.
        double offPercent, off, discount;
    } cases[] = {{20, 0, 100}, {0, 30, 30}, {100, 0, 500}, {150, 0, 500}};
    for (const auto& c : cases) {
        // A new buyer in each pass keeps the cases apart: the selection goes by id, so the sales
        // of earlier passes stay out of the total.
        const qint64 buyer = StockSeed::added(DB::insert(Person::TABLE, {{Person::NAME, QStringLiteral("خریدار")}}, true));
        const qint64 id = invoice(buyer, {{Buy_Sell::OFF_PERCENT, c.offPercent}, {Buy_Sell::OFF, c.off}});
        line({{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 2}, {InOut::PRICE, 250}, {InOut::BUY_SELL_ID, id},
              {InOut::PERSON_ID, buyer}}, 6);
        ReportRun run = totalsRun({.allPersons = false, .selectedPersons = {buyer}});
        BenefitHelper::benefit(run);
        EXPECT_EQ(run.totals.discountTotal, c.discount) << c.offPercent;
    }
}

// Beside P (2 left at 120, sell price 200) and Q (none left): a product with variants and
// two SKUs, one removed, and a product counted in boxes of 12.
class CapitalTest : public BenefitHelperTest {
protected:
    void SetUp() override
    {
        // Has to come first, because it creates P, whose sell price is set next.
        BenefitHelperTest::SetUp();
        DB::exec(QStringLiteral("UPDATE product SET sell_price = 200 WHERE product_id = %1").arg(p_));
        // The 999 must not reach a total: a product with variants is valued at its SKU's own
        // price, 25.
        shirt_ = StockSeed::product({{Product::ID, 103}, {Product::IS_ADVANCED_PRODUCT, 1}, {Product::SELL_PRICE, 999}});
        blue_ = StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shirt_}, {SKU::NAME, QStringLiteral("آبی")},
                                                         {SKU::SELL_PRICE, 25}}, true));
        // If the removed SKU were counted, its 5 units would add 50 to the buy capital and 125 to
        // the sell capital.
        const qint64 gone = StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shirt_}, {SKU::SELL_PRICE, 25},
                                                                     {Tables::REMOVE, 1}}, true));
        box_ = StockSeed::product({{Product::ID, 104}, {Product::ZARIB, 12}, {Product::SELL_PRICE, 120}});
        line({{InOut::PRODUCT_ID, shirt_}, {InOut::SKU_ID, blue_}, {InOut::INPUT, 4}, {InOut::PRICE, 10}}, 1);
        line({{InOut::PRODUCT_ID, shirt_}, {InOut::SKU_ID, blue_}, {InOut::OUTPUT, 1}, {InOut::PRICE, 25}}, 2);
        line({{InOut::PRODUCT_ID, shirt_}, {InOut::SKU_ID, gone}, {InOut::INPUT, 5}, {InOut::PRICE, 10}}, 1);
        line({{InOut::PRODUCT_ID, box_}, {InOut::INPUT, 3}, {InOut::PRICE, 1200}}, 1);
        line({{InOut::PRODUCT_ID, box_}, {InOut::INPUT, 6}, {InOut::IS_SUB, 1}, {InOut::PRICE, 100}}, 1);
        // The per-store stock: P in two stores and short in a third.
        stock(p_, 0, 1, 5, 3);
        stock(p_, 0, 2, 1, 0);
        // Store 3 holds 1 − 2 = −1. It is left out and not taken off the other stores, so P's sell
        // capital is (2 + 1) × 200 = 600 and not 400.
        stock(p_, 0, 3, 1, 2);
        stock(shirt_, blue_, 1, 4, 1);
        stock(shirt_, gone, 1, 5, 0);
        stock(box_, 0, 1, 3, 0, {{Inventory::SUB_INPUT, 6}});
    }

    // Writes the stock of one item in one store; a sku of 0 means a product without variants. The
    // figures are given by hand, not derived from the lines above, so a new movement in SetUp
    // changes nothing here by itself.
    static void stock(qint64 product, qint64 sku, qint64 store, double input, double output, const KeyValues& extra = {})
    {
        StockSeed::added(DB::insert(Inventory::TABLE,
                                    KeyValues{{Inventory::PRODUCT_ID, product}, {Inventory::SKU_ID, sku},
                                              {Inventory::STORE_ID, store}, {Inventory::INPUT, input},
                                              {Inventory::OUTPUT, output}}
                                        + extra,
                                    true));
    }

    qint64 shirt_ = 0, blue_ = 0, box_ = 0;
};

TEST_F(CapitalTest, CapitalsAtBuyAndSellPrices)
{
    const ReportTotals all = totals();
    // At buy prices: 2 of P at 120, 3 of the blue SKU at 10, 3.5 boxes at 1200.
    EXPECT_EQ(all.sarmayeBuyTotal, 240 + 30 + 3600 + 600);
    // At sell prices: 2 and 1 of P at 200, 3 of the SKU at 25, 3.5 boxes at 120.
    EXPECT_EQ(all.sarmayeSellTotal, 400 + 200 + 75 + 420);

    // The variants' product shows where the two capitals differ. Chosen by its product key, it has
    // a buy capital of 0, which is found under the SKU's key alone, but its sell capital takes in
    // the SKU: 3 × 25 = 75.
    const struct {
        const char* what;
        QStringList keys;
        double buy, sell;
    } cases[] = {
        {"the SKU's key", {Product::skuKey(blue_)}, 30, 75},
        {"the variants' product", {Product::productKey(shirt_)}, 0, 75},
        {"P", {Product::productKey(p_)}, 240, 600},
    };
    for (const auto& c : cases) {
        const ReportTotals chosen = totals({.allProducts = false, .selectedProducts = c.keys});
        EXPECT_EQ(chosen.sarmayeBuyTotal, c.buy) << c.what;
        EXPECT_EQ(chosen.sarmayeSellTotal, c.sell) << c.what;
    }

    // The period leaves the capitals alone.
    const ReportTotals day3 = totals({}, days(3, 3));
    EXPECT_EQ(day3.sarmayeBuyTotal, all.sarmayeBuyTotal);
    EXPECT_EQ(day3.sarmayeSellTotal, all.sarmayeSellTotal);
}

// The buy list has one row per item, plain products before SKUs. The sell list has one row per
// store with stock, so P appears twice, and the blue SKU takes the place of its product 103,
// between 101 and 104.
TEST_F(CapitalTest, CapitalRowsPerItemAndPerStore)
{
    const QList<ReportDetailStruct> buy = listed(QStringLiteral("sarmayeBuy")).rows;
    EXPECT_EQ(ids(buy), (QList<qint64>{p_, box_, blue_}));
    // The id of this row is a SKU's, so the view has to name the SKU table for the id to point at
    // the right record.
    EXPECT_EQ(buy.at(2).view, SKU::TABLE);
    EXPECT_EQ(buy.at(0).line1, QStringLiteral("سرمایه: 240 ") + G::currency());

    const QList<ReportDetailStruct> sell = listed(QStringLiteral("sarmayeSell")).rows;
    EXPECT_EQ(ids(sell), (QList<qint64>{p_, p_, blue_, box_}));

    const QList<ExcelRow> excel = listed(QStringLiteral("sarmayeSell"), {}, true).excel;
    ASSERT_EQ(excel.size(), 5);
    EXPECT_EQ(excel.at(0).cells.at(2).text, QStringLiteral("سرمایه ") + G::currency());
    EXPECT_EQ(excel.at(3).cells.at(1).text, QStringLiteral("آبی"));
}

// After a list or an export run the totals must still equal a newly made ReportTotals, so totals
// need a run of their own.
TEST_F(CapitalTest, AListOrAnExportChangesNoTotal)
{
    for (const char* key : {"Benefit", "sarmayeBuy", "sarmayeSell"}) {
        for (const bool isExcel : {false, true}) {
            const ReportRun run = listed(QString::fromUtf8(key), {}, isExcel);
            EXPECT_EQ(run.totals, ReportTotals{}) << key;
        }
    }
}

} // namespace
