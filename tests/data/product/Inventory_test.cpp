/*
 * Checks how the stock rows in inventory are computed from the movements in in_out. A test seeds
 * stores, products, SKUs and movements, which alone add no inventory rows, then runs a
 * recomputation and compares the stored rows or the getters' totals with sums worked out by hand.
 * Three routes are exercised: one product at a time, the products flagged must_update, and a full
 * pass over all of them. A recomputation has to come between seeding and reading, since stored
 * rows do not follow new movements by themselves.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <array>
#include <map>
#include <stdexcept>

#include "data/G.h"
#include "data/DB.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

constexpr qint64 kStoreA = 1; // the initial store every account has

class InventoryTest : public AccountFixture {
protected:




    // (store, input, output, sub_input, sub_output) of every row of the product, by store.
    static QList<QVariantList> rowsOf(qint64 product)
    {
        // The order matters because whole lists are compared. sku_id settles it where a product
        // has several rows in one store.
        return DB::queryLists("SELECT store_id, input, output, sub_input, sub_output FROM inventory "
                              "WHERE product_id = ? ORDER BY store_id, sku_id",
                              {product});
    }

    static QVariantList row(qint64 store, double input, double output, double subInput = 0, double subOutput = 0)
    {
        // Builds an expected row with the same types that numbers() produces: an integer store id
        // followed by four doubles.
        return {store, input, output, subInput, subOutput};
    }

    // Stored values read back as numbers, whatever their storage class.
    static QList<QVariantList> numbers(const QList<QVariantList>& rows)
    {
        QList<QVariantList> out;
        for (const QVariantList& r : rows) {
            // Column 0 is the store id and stays an integer; the loop starts at 1 so that only the
            // quantities become doubles.
            QVariantList n{r.value(0).toLongLong()};
            for (int i = 1; i < r.size(); ++i)
                n << r.value(i).toDouble();
            out << n;
        }
        return out;
    }
};

TEST_F(InventoryTest, TransferMovesStockBetweenStoresAndKeepsTheTotal)
{
    const qint64 storeB = StockSeed::store("انبار ب");
    const qint64 product = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "12"}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::OUTPUT, "2"}});
    // A transfer names its source in FROM_STORE_ID. The 5 is added to B's input and taken off A's
    // input, so A ends with 12 - 5 = 7 in and its real output of 2.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::FROM_STORE_ID, kStoreA},
          {InOut::INPUT, "5"}, {InOut::OUTPUT, "5"}});

    EXPECT_TRUE(Inventory::updateNormalProduct(product));
    EXPECT_EQ(numbers(rowsOf(product)), (QList<QVariantList>{row(kStoreA, 7, 2), row(storeB, 5, 0)}))
        << "the transfer's output is not a sale";
    // The two halves of the transfer cancel out in the total: input 7 + 5 = 12, output 2, stock
    // 10.
    const inventory_i total = Inventory::getProductInventorySlow(product);
    EXPECT_EQ(total.INPUT, 12);
    EXPECT_EQ(total.INVENTORY, 10);
    EXPECT_EQ(Inventory::getProductInventorySlow(product, {.store_id = storeB}).INVENTORY, 5);
    // The return value says whether a stored row was added or changed, not whether the run
    // succeeded.
    EXPECT_FALSE(Inventory::updateNormalProduct(product)) << "nothing changed since the last run";
    EXPECT_EQ(rowsOf(product).size(), 2) << "rows are updated in place";
}

TEST_F(InventoryTest, SubUnitAndExactDecimalQuantities)
{
    const qint64 product = StockSeed::product();
    // IS_SUB sends the quantity to the sub-unit columns, which are kept apart from the main unit:
    // this 24 never enters INPUT.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::IS_SUB, 1}, {InOut::INPUT, "24"}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "0.1"}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "0.2"}});
    // Persian digits with a slash as the decimal mark; this has to count as 0.1.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::OUTPUT, "۰/۱"}});

    Inventory::update(product);

    const inventory_i stock = Inventory::getProductInventoryInStore(product, kStoreA);
    EXPECT_EQ(stock.SUB_INPUT, 24);
    EXPECT_EQ(stock.SUB_INVENTORY, 24);
    EXPECT_EQ(stock.INPUT, 0.3) << "sums are exact, not 0.30000000000000004";
    // 0.3 - 0.1 in doubles gives 0.19999999999999998, so the subtraction has to be exact as well
    // as the sums.
    EXPECT_EQ(stock.INVENTORY, 0.2);
    EXPECT_EQ(stock.STORE_ID, kStoreA);
    // This getter fills in the store but leaves the product id at 0, so callers must keep the id
    // they asked with.
    EXPECT_EQ(stock.PRODUCT_ID, 0);
}

// Sums past what a double holds exactly, whole and fractional quantities mixed, and a
// product with more SKU rows than one statement takes: the rebuild of all products
// stores the very cells, in the same order, that the one-product recomputation stores.
TEST_F(InventoryTest, RebuildOfAllStoresTheCellsOfTheOneProductRecomputation)
{
    const qint64 storeB = StockSeed::store("انبار ب");
    const qint64 product = StockSeed::product();
    // The exact sum is 13510798882111487.75. Above 2^53 = 9007199254740992 neighbouring doubles
    // are at least 2 apart, so a plain double sum would lose the fractions and depend on the order
    // of adding.
    for (const char* input : {"9007199254740990", "3", "0.5", "4503599627370496", "-2", "0.25"})
        StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, input}});
    // The first value is 2^53 + 1, which no double can hold. The exact sum is 9007199254741005.25.
    for (const char* output : {"9007199254740993", "1", "-0.75", "12"})
        StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::OUTPUT, output}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::IS_SUB, 1}, {InOut::INPUT, "7"}});
    const qint64 withSkus = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    for (int i = 0; i < 40; ++i) {
        const qint64 sku = StockSeed::sku(withSkus);
        // Even steps go to store A and odd ones to store B, so i = 3 puts 4.5 into B. Each SKU has
        // movements in one store only, yet gets a row in both.
        StockSeed::move({{InOut::PRODUCT_ID, withSkus}, {InOut::SKU_ID, sku}, {InOut::STORE_ID, i % 2 ? storeB : kStoreA},
                         {InOut::INPUT, QString::number(i * 1.5)}});
    }
    // typeof is compared too, because an integer 7 and a real 7.0 would otherwise pass as equal.
    // The id only sets the order and is not selected, so the rebuilt rows may have other ids.
    const auto cells = [] {
        return DB::queryLists("SELECT product_id, sku_id, store_id, typeof(input), input, typeof(output), output, "
                              "typeof(sub_input), sub_input, typeof(sub_output), sub_output FROM inventory ORDER BY id");
    };

    // The two products are recomputed in the order they were created. That fixes the row order
    // which the full pass has to reproduce.
    ASSERT_TRUE(Inventory::updateNormalProduct(product));
    Inventory::updateAdvancedProduct(withSkus);
    const QList<QVariantList> recomputed = cells();
    // Empties the table so that the full pass has to write each cell anew instead of finding it
    // already right.
    DB::exec("DELETE FROM inventory");
    Inventory::updateAllInventory();

    EXPECT_EQ(cells(), recomputed);
    // The simple product has one row for each of the two stores; the other has 40 SKUs in two
    // stores, which makes 82 rows in all.
    EXPECT_EQ(recomputed.size(), 2 + 40 * 2);
}

TEST_F(InventoryTest, LedgerFilterSkipsHeadersRemovedRowsOtherYearsAndDeadStores)
{
    const qint64 produced = StockSeed::product();
    const qint64 flour = StockSeed::product();
    const qint64 header = StockSeed::move({{InOut::PRODUCT_ID, produced}, {InOut::STORE_ID, kStoreA},
                                {InOut::PRODUCTION_INOUT_ID, InOut::PRODUCTION_HEADER}, {InOut::OUTPUT, "2"}});
    // Linked to the header but not a header itself, so its output of 4 counts.
    StockSeed::move({{InOut::PRODUCT_ID, flour}, {InOut::STORE_ID, kStoreA}, {InOut::PRODUCTION_INOUT_ID, header},
          {InOut::OUTPUT, "4"}});
    const qint64 gone = StockSeed::move({{InOut::PRODUCT_ID, flour}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "100"}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, gone}}, true));
    // Each of the next inputs would show up in the sum if its rule failed: 50 for the wrong year,
    // 7 for a store that does not exist. The removed row above would add 100.
    StockSeed::move({{InOut::PRODUCT_ID, flour}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "50"}, {InOut::YEAR, G::year() + 1}});
    StockSeed::move({{InOut::PRODUCT_ID, flour}, {InOut::STORE_ID, 999}, {InOut::INPUT, "7"}});

    Inventory::update(produced);
    Inventory::update(flour);

    // The header's output of 2 is left out, but the product still gets its row of zeros.
    EXPECT_EQ(numbers(rowsOf(produced)), (QList<QVariantList>{row(kStoreA, 0, 0)}))
        << "a product made at the moment of sale keeps its stock";
    EXPECT_EQ(numbers(rowsOf(flour)), (QList<QVariantList>{row(kStoreA, 0, 4)}));
}

TEST_F(InventoryTest, RemovedStoreKeepsItsRowUntilTheFullPass)
{
    const qint64 storeB = StockSeed::store("انبار ب");
    const qint64 product = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::INPUT, "3"}});
    Inventory::update(product);
    ASSERT_TRUE(DB::delete_(Store::TABLE, {{Store::ID, storeB}}, true));
    // If the removed store were still recomputed, its row would go from 3 to 7.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::INPUT, "4"}});

    Inventory::update(product);
    EXPECT_EQ(numbers(rowsOf(product)), (QList<QVariantList>{row(kStoreA, 0, 0), row(storeB, 3, 0)}))
        << "a removed store's row is no longer updated";
    EXPECT_EQ(Inventory::getProductInventorySlow(product).INVENTORY, 3) << "but still counts";

    // Only the full pass drops the rows of removed stores, so totals can change here without a new
    // movement.
    Inventory::updateAllInventory();
    EXPECT_EQ(numbers(rowsOf(product)), (QList<QVariantList>{row(kStoreA, 0, 0)}));
}

TEST_F(InventoryTest, AllRowsRemovedWritesZerosAndReportsAChangeOnlyFromNonZero)
{
    const qint64 product = StockSeed::product();
    // Id 0 stands for no product and reports no change.
    EXPECT_FALSE(Inventory::updateNormalProduct(0));
    EXPECT_TRUE(Inventory::updateNormalProduct(product)) << "the first run adds the store's row";
    EXPECT_FALSE(Inventory::updateNormalProduct(product)) << "zeros stay zeros";

    const qint64 line = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "5"}});
    EXPECT_TRUE(Inventory::updateNormalProduct(product));
    InOut::remove(line);
    // Going from 5 back to 0 is a change. The row is kept and set to zero, not deleted.
    EXPECT_TRUE(Inventory::updateNormalProduct(product));
    EXPECT_EQ(numbers(rowsOf(product)), (QList<QVariantList>{row(kStoreA, 0, 0)}));
}

TEST_F(InventoryTest, ProductWithSkusKeepsOneRowPerSkuAndStore)
{
    const qint64 storeB = StockSeed::store("انبار ب");
    const qint64 product = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 red = StockSeed::sku(product);
    const qint64 blue = StockSeed::sku(product);
    const qint64 removed = StockSeed::sku(product);
    // The SKU is removed before the recomputation, so its input of 9 below must reach neither a
    // row nor a total.
    ASSERT_TRUE(DB::delete_(SKU::TABLE, {{SKU::ID, removed}}, true));
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, red}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "10"}});
    // This transfer gives no output, yet red still drops to 10 - 4 = 6 in store A: the source
    // loses the input quantity.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, red}, {InOut::STORE_ID, storeB}, {InOut::FROM_STORE_ID, kStoreA},
          {InOut::INPUT, "4"}});
    // A SKU counts in the main unit only, whatever the line says.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, blue}, {InOut::STORE_ID, kStoreA}, {InOut::IS_SUB, 1},
          {InOut::INPUT, "3"}, {InOut::OUTPUT, "1"}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, removed}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "9"}});

    Inventory::update(product);

    EXPECT_EQ(DB::value("SELECT count(*) FROM inventory WHERE product_id = ?", {product}).toInt(), 4)
        << "two live SKUs in two stores, no row of the product itself";
    // Input is 6 + 4 for red plus 3 for blue = 13. The sub-unit total stays 0 although blue's line
    // is marked IS_SUB.
    const inventory_i all = Inventory::getProductInventorySlow(product);
    EXPECT_EQ(all.INPUT, 13);
    EXPECT_EQ(all.OUTPUT, 1);
    EXPECT_EQ(all.SUB_INPUT, 0);
    EXPECT_EQ(all.PRODUCT_ID, product);
    EXPECT_EQ(Inventory::getSkuInventory(red).INVENTORY, 10);
    EXPECT_EQ(Inventory::getSkuInventory(blue).INVENTORY, 2);
    EXPECT_EQ(Inventory::getSkuInevntorySlow(red, kStoreA), 6);
    // Store 0 means all stores: 6 in A plus 4 in B.
    EXPECT_EQ(Inventory::getSkuInevntorySlow(red, 0), 10);
    const QHash<qint64, double> skus = Inventory::getAllSkuInventory();
    EXPECT_EQ(skus.value(red), Inventory::getSkuInevntorySlow(red, 0));
    EXPECT_EQ(skus.value(blue), Inventory::getSkuInevntorySlow(blue, 0));
    // contains() is needed because value() gives 0 for a missing key, which looks the same as a
    // SKU with no stock.
    EXPECT_FALSE(skus.contains(removed)) << "a removed SKU has no rows";
    EXPECT_FALSE(skus.contains(0)) << "the rows of simple products are no SKU's";

    // Gives one entry per store, not per SKU. Store A holds 6 of red and 3 - 1 = 2 of blue,
    // together 8.
    const QList<inventory_i> details = Inventory::getProductInventoryDetails(product, 0);
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details[0].STORE_ID, kStoreA);
    EXPECT_EQ(details[0].INVENTORY, 8) << "both SKUs of store A";
    EXPECT_EQ(details[1].STORE_ID, storeB);
    EXPECT_EQ(details[1].INVENTORY, 4);
    // Ask by product or by SKU and pass 0 for the other; with both set the result is empty, as the
    // next check shows.
    EXPECT_EQ(Inventory::getProductInventoryDetails(0, red).size(), 2);
    EXPECT_TRUE(Inventory::getProductInventoryDetails(product, red).isEmpty());
}

TEST_F(InventoryTest, MustUpdateRecomputesFlaggedProductsWithoutTouchingSyncState)
{
    const qint64 flagged = StockSeed::product();
    const qint64 quiet = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, flagged}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "2"}});
    StockSeed::move({{InOut::PRODUCT_ID, quiet}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "2"}});
    // Only this product is flagged. The other has a movement as well, but must get no inventory
    // row from the flagged pass.
    Tables::mustUpdate(Product::TABLE, flagged);
    // Read after the flag is set and before the pass, so the later comparison covers the
    // recomputation and the clearing of the flag.
    const QVariantList before =
        DB::queryLists("SELECT send_to_server, update_time_milli FROM product WHERE product_id = ?", {flagged}).value(0);

    Inventory::mustUpdate();

    EXPECT_EQ(Inventory::getProductInputOutput(flagged).INPUT, 2);
    EXPECT_TRUE(rowsOf(quiet).isEmpty());
    EXPECT_EQ(Tables::getIntValue(Product::TABLE, Tables::MUST_UPDATE, flagged), 0);
    EXPECT_EQ(DB::queryLists("SELECT send_to_server, update_time_milli FROM product WHERE product_id = ?", {flagged})
                  .value(0),
              before);
}

TEST_F(InventoryTest, PassesCoverEveryProductAcrossCommitBatches)
{
    QList<qint64> products;
    for (int i = 0; i < 205; ++i) {
        products << StockSeed::product();
        // Each product gets a different input, from 1 to 205, so a skipped or mixed-up product
        // changes the sums checked below.
        StockSeed::move({{InOut::PRODUCT_ID, products.last()}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, QString::number(i + 1)}});
        Tables::mustUpdate(Product::TABLE, products.last());
    }

    Inventory::mustUpdate();
    EXPECT_EQ(DB::value("SELECT count(*) FROM inventory").toInt(), 205);
    EXPECT_EQ(DB::value("SELECT count(*) FROM product WHERE must_update = 1").toInt(), 0);

    // Spoils the stored inputs so that the full pass has to repair each row; one it missed would
    // stay at 0.
    DB::exec("UPDATE inventory SET input = 0");
    Inventory::updateAllInventory();
    EXPECT_EQ(DB::value("SELECT count(*) FROM inventory").toInt(), 205);
    EXPECT_EQ(Inventory::getProductInputOutput(products.last()).INPUT, 205);
    // 1 + 2 + ... + 205 = 21115.
    EXPECT_EQ(DB::value("SELECT sum(input) FROM inventory").toInt(), 205 * 206 / 2);
}

TEST_F(InventoryTest, AllProductInventoryGroupsByProduct)
{
    // With no stock rows the result is one entry of zeros, not an empty list, so its size must not
    // be taken as a product count.
    const QList<inventory_i> empty = Inventory::getAllProductInventory();
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].PRODUCT_ID, 0);
    EXPECT_EQ(empty[0].INVENTORY, 0);

    const qint64 storeB = StockSeed::store("انبار ب");
    const qint64 first = StockSeed::product();
    const qint64 second = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, first}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "2"}});
    StockSeed::move({{InOut::PRODUCT_ID, first}, {InOut::STORE_ID, storeB}, {InOut::INPUT, "3"}});
    StockSeed::move({{InOut::PRODUCT_ID, second}, {InOut::STORE_ID, storeB}, {InOut::IS_SUB, 1}, {InOut::OUTPUT, "1"}});
    Inventory::updateAllInventory();

    const QList<inventory_i> all = Inventory::getAllProductInventory();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].PRODUCT_ID, std::min(first, second));
    EXPECT_EQ(all[1].PRODUCT_ID, std::max(first, second));
    // Picks the entries by id, so the checks do not rely on which product got the smaller one.
    const inventory_i& one = all[0].PRODUCT_ID == first ? all[0] : all[1];
    const inventory_i& two = all[0].PRODUCT_ID == first ? all[1] : all[0];
    EXPECT_EQ(one.INVENTORY, 5);
    // Output without input gives 0 - 1 = -1: stock may go negative and is not cut off at 0.
    EXPECT_EQ(two.SUB_INVENTORY, -1);
    // The store filter also fills in STORE_ID on each entry.
    const QList<inventory_i> inB = Inventory::getAllProductInventory({.store_id = storeB});
    ASSERT_EQ(inB.size(), 2);
    for (const inventory_i& item : inB)
        EXPECT_EQ(item.STORE_ID, storeB);
}

TEST_F(InventoryTest, WorkerThreadRecomputesOnItsOwnConnection)
{
    const qint64 product = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, "6"}});

    EXPECT_FALSE(Inventory::updateNormalProduct_by_thread(-1).result());
    // result() waits for the worker, so the read after it sees the finished rows. The last call
    // finds nothing to change and gives false.
    EXPECT_TRUE(Inventory::updateNormalProduct_by_thread(product).result());
    EXPECT_EQ(Inventory::getProductInventorySlow(product).INVENTORY, 6);
    EXPECT_FALSE(Inventory::updateNormalProduct_by_thread(product).result());
}

// After a random history of inserts, edits and removals, every live store's row equals
// the sum of that store's live movements.
TEST_F(InventoryTest, RecomputedStockEqualsSumOfMovementsAfterRandomHistory)
{
    // The test's own copy of a movement. Quantities are whole tenths, so the expected sums are
    // exact integers; from is 0 when the movement is not a transfer.
    struct Movement {
        qint64 product, store, from;
        bool sub;
        int inputTenths, outputTenths;
    };
    const QList<qint64> stores{kStoreA, StockSeed::store("انبار ب"), StockSeed::store("انبار ج")};
    const QList<qint64> products{StockSeed::product(), StockSeed::product(), StockSeed::product()};
    // Keyed by row id and therefore ordered, so the same random position picks the same movement
    // on each run.
    std::map<qint64, Movement> live;
    // A fixed seed replays the same history, so a failure can be repeated.
    QRandomGenerator random(20260214);
    const auto pick = [&](const QList<qint64>& list) { return list.at(random.bounded(int(list.size()))); };

    for (int step = 0; step < 300; ++step) {
        // Out of 0 to 9, values 0-5 insert, 6-7 edit and 8-9 remove. With nothing live an insert
        // is forced, because the other two need a movement to work on.
        const int action = live.empty() ? 0 : random.bounded(10);
        if (action < 6) {
            const bool transfer = random.bounded(5) == 0;
            Movement m{pick(products), pick(stores), 0, random.bounded(4) == 0, random.bounded(100), 0};
            // Draws again until source and target differ, which ends only because there is more
            // than one store. A transfer keeps its output at 0.
            if (transfer)
                while ((m.from = pick(stores)) == m.store) {}
            else
                m.outputTenths = random.bounded(3) == 0 ? random.bounded(50) : 0;
            const qint64 id = StockSeed::move({{InOut::PRODUCT_ID, m.product}, {InOut::STORE_ID, m.store},
                                    {InOut::FROM_STORE_ID, m.from}, {InOut::IS_SUB, m.sub ? 1 : 0},
                                    {InOut::INPUT, QString::number(m.inputTenths / 10.0)},
                                    {InOut::OUTPUT, QString::number(m.outputTenths / 10.0)}});
            live[id] = m;
            // The flagged pass skips products that are not marked, so the test marks the product
            // after its insert.
            Tables::mustUpdate(Product::TABLE, m.product);
        } else {
            auto it = live.begin();
            std::advance(it, random.bounded(int(live.size())));
            // Done before the branches, because erase() leaves the iterator unusable. The edit
            // goes straight through DB::update and depends on this mark.
            Tables::mustUpdate(Product::TABLE, it->second.product);
            if (action < 8) {
                // An edit changes the input only, in the copy and in the database alike; the two
                // must stay in step for the final comparison.
                it->second.inputTenths = random.bounded(100);
                ASSERT_TRUE(DB::update(InOut::TABLE, {{InOut::INPUT, QString::number(it->second.inputTenths / 10.0)}},
                                       {{InOut::ID, it->first}}, true));
            } else {
                InOut::remove(it->first);
                live.erase(it);
            }
        }
        // Runs after steps 49, 99 and so on up to 299, so later passes update rows that already
        // hold earlier totals.
        if (step % 50 == 49)
            Inventory::mustUpdate();
    }
    Inventory::mustUpdate();

    for (const qint64 product : products) {
        std::map<qint64, std::array<int, 4>> expected; // store -> in, out, sub in, sub out (tenths)
        for (const auto& [id, m] : live) {
            if (m.product != product)
                continue;
            // Slots 0 and 1 are main-unit input and output, slots 2 and 3 the same for the
            // sub-unit.
            const int offset = m.sub ? 2 : 0;
            expected[m.store][offset] += m.inputTenths;
            // The same transfer rule worked out independently: moving 5.0 adds 50 tenths to the
            // target's input and takes 50 off the source's, so a source's input can fall below
            // zero.
            if (m.from != 0)
                expected[m.from][offset] -= m.inputTenths;
            else
                expected[m.store][offset + 1] += m.outputTenths;
        }
        for (const qint64 store : stores) {
            const inventory_i got = Inventory::getProductInventoryInStore(product, store);
            // operator[] adds four zeros for a store without movements, so such a store is checked
            // against zero stock instead of being skipped.
            const std::array<int, 4> want = expected[store];
            // Dividing whole tenths by 10.0 gives the double nearest to the decimal, such as 3 /
            // 10.0 == 0.3. The exact comparison therefore fails if rounding errors pile up in the
            // stored sum.
            EXPECT_EQ(got.INPUT, want[0] / 10.0) << product << "/" << store;
            EXPECT_EQ(got.OUTPUT, want[1] / 10.0) << product << "/" << store;
            EXPECT_EQ(got.SUB_INPUT, want[2] / 10.0) << product << "/" << store;
            EXPECT_EQ(got.SUB_OUTPUT, want[3] / 10.0) << product << "/" << store;
        }
    }
}

} // namespace
