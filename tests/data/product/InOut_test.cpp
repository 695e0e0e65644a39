/*
 * Seeds in_out rows and the rows they refer to straight through DB, runs InOut calls, and reads
 * the tables back with plain SQL or the InOut getters. The removal tests check two effects
 * together: which movements get their remove mark, and which dependent rows get must_update set.
 * Movements are mostly seeded as user changes and dependents as program writes, and a dependent
 * must be seeded before the call that should flag it. The remaining tests cover loading a row,
 * summing money per product or SKU, and finishing a line.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/InOut.h"
#include "support/AccountFixture.h"

namespace {

class InOutTest : public AccountFixture {
protected:
    // A dependent row written by the program: in step with the server, an old change time.
    static void seedDependent(const QString& table, qint64 id)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which runs on with the
        // row missing. ASSERT also needs the void return type.
        ASSERT_NE(DB::insert(table, {{table + "_id", id}, {"update_time_milli", "5"}}, false), 0) << table.toStdString();
    }

    static qint64 seedMovement(KeyValues values)
    {
        const qint64 id = DB::insert(InOut::TABLE, std::move(values), true);
        // EXPECT rather than ASSERT, because gtest's fatal checks do not compile in a function
        // that returns a value.
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }

    static qint64 flag(const QString& table, qint64 id)
    {
        // The table name goes in as text because SQL cannot bind an identifier. arg() replaces
        // both %1 marks, so "product" gives SELECT must_update FROM product WHERE product_id = ?.
        // A NULL flag reads as 0.
        return DB::value(QString("SELECT must_update FROM %1 WHERE %1_id = ?").arg(table), {id}).toLongLong();
    }

    // The flags never touch the dependent row's sync state or change time.
    static QVariantList syncState(const QString& table, qint64 id)
    {
        // value(0) gives an empty list when no row was found, so two reads of an unseeded row
        // would compare equal. Seed the row first.
        return DB::queryLists(QString("SELECT send_to_server, update_time_milli FROM %1 WHERE %1_id = ?").arg(table), {id})
            .value(0);
    }

    static qint64 removed(qint64 inOutId)
    {
        return DB::value("SELECT remove FROM in_out WHERE in_out_id = ?", {inOutId}).toLongLong();
    }
};

TEST_F(InOutTest, RemovingProductionHeaderTakesItsLiveIngredientsAndFlagsDependents)
{
    for (const qint64 product : {2001, 2002, 2003, 2004})
        seedDependent("product", product);
    seedDependent("buy_sell", 3001);
    seedDependent("person", 4001);
    const qint64 header = seedMovement({{"product_id", 2001}, {"buy_sell_id", 3001}, {"person_id", 4001},
                                        {"production_inout_id", InOut::PRODUCTION_HEADER}, {"output", "2"}});
    // Ingredients carry the header's id in production_inout_id, so the header has to be inserted
    // before them.
    const qint64 flour = seedMovement({{"product_id", 2002}, {"production_inout_id", header}, {"output", "4"}});
    const qint64 service = seedMovement({{"service_id", 77}, {"product_id", 0}, {"production_inout_id", header}});
    // Removed before the header goes, so the flag of product 2004 shows whether the cascade takes
    // in ingredients that are no longer live.
    const qint64 gone = seedMovement({{"product_id", 2004}, {"production_inout_id", header}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, gone}}, true));
    const qint64 other = seedMovement({{"product_id", 2003}});
    // Must be read before the removal, or the later comparison could not show that flagging left
    // both columns alone.
    const QVariantList productState = syncState("product", 2001);

    InOut::remove(header);

    EXPECT_EQ(removed(header), 1);
    EXPECT_EQ(removed(flour), 1);
    EXPECT_EQ(removed(service), 1);
    EXPECT_EQ(removed(other), 0);
    EXPECT_EQ(flag("product", 2001), 1);
    EXPECT_EQ(flag("product", 2002), 1);
    EXPECT_EQ(flag("product", 2003), 0);
    EXPECT_EQ(flag("product", 2004), 0) << "an ingredient removed earlier is left alone";
    EXPECT_EQ(flag("buy_sell", 3001), 1);
    EXPECT_EQ(flag("person", 4001), 1);
    EXPECT_EQ(syncState("product", 2001), productState);
    // The removals themselves are user changes.
    EXPECT_EQ(DB::queryLists("SELECT send_to_server, update_by_user FROM in_out WHERE in_out_id = ?", {flour}).value(0),
              (QVariantList{0LL, "testuser"}));
}

TEST_F(InOutTest, RemovingOneLineFlagsOnlyWhatItNames)
{
    seedDependent("product", 2001);
    seedDependent("product", 2002);
    seedDependent("buy_sell", 3001);
    seedDependent("back_buy_sell", 5001);
    seedDependent("person", 4001);
    const qint64 header = seedMovement({{"product_id", 2001}, {"production_inout_id", InOut::PRODUCTION_HEADER}});
    const qint64 ingredient = seedMovement({{"product_id", 2002}, {"production_inout_id", header}});
    const qint64 serviceLine = seedMovement({{"service_id", 9}, {"product_id", 0}, {"buy_sell_id", 3001}, {"person_id", 4001}});
    const qint64 returnLine = seedMovement({{"product_id", 0}, {"back_buy_sell_id", 5001}});

    // The cascade runs from header to ingredients and not back: the header stays live and its
    // product 2001 stays unflagged.
    InOut::remove(ingredient);
    EXPECT_EQ(removed(header), 0) << "an ingredient goes alone";
    EXPECT_EQ(flag("product", 2002), 1);
    EXPECT_EQ(flag("product", 2001), 0);

    InOut::remove(serviceLine);
    EXPECT_EQ(flag("buy_sell", 3001), 1);
    EXPECT_EQ(flag("person", 4001), 1);
    // This check still means something because the ingredient's removal left 2001 unflagged.
    EXPECT_EQ(flag("product", 2001), 0) << "a service line flags no product";

    InOut::remove(returnLine);
    EXPECT_EQ(flag("back_buy_sell", 5001), 1);
}

TEST_F(InOutTest, RemovingUnknownMovementChangesNothing)
{
    seedDependent("product", 2001);
    seedMovement({{"product_id", 2001}});
    // Selecting every column of both tables also catches a stray flag, sync mark or change time,
    // not just a remove mark.
    const auto snapshot = [] { return DB::queryLists("SELECT * FROM in_out") + DB::queryLists("SELECT * FROM product"); };
    const QList<QVariantList> before = snapshot();
    InOut::remove(999);
    InOut::remove(0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(InOutTest, RemoveInsideACallersSaveKeepsItCommittable)
{
    seedDependent("product", 2001);
    const qint64 line = seedMovement({{"product_id", 2001}});
    // Opened before the removals so that both run inside it. The unknown id 12345 must not make
    // the outer commit fail.
    DBTransaction save;
    InOut::remove(line);
    InOut::remove(12345);
    EXPECT_TRUE(save.commit());
    EXPECT_EQ(removed(line), 1);
}

TEST_F(InOutTest, GetInstanceReadsRemovedRowsAndToleratesBadText)
{
    // The fee is in Persian digits and must read as 1200. The price is no number at all and must
    // read as 0 without spoiling the fields around it.
    const qint64 id = seedMovement({{"product_id", 2001}, {"sku_id", 7001}, {"store_id", 1}, {"from_store_id", 2},
                                    {"buy_sell_id", 3001}, {"person_id", 4001}, {"name", "آرد"}, {"input", "1.5"},
                                    {"output", "0"}, {"fee", "۱۲۰۰"}, {"price", "abc"}, {"off", "10"}, {"off_percent", "2.5"},
                                    {"is_sub", 1}, {"is_finish", 1}, {"no_benefit", 1}, {"expiry_date", QVariant()},
                                    {"invoice_info", "شرح"}, {"expiry_date_type", 1}, {"service_id", 0},
                                    {"service_fix_price", "3.25"}, {"invoice_cost_id", 8}, {"back_buy_sell_id", 5001},
                                    {"production_inout_id", -1}, {"date_time", "1403/01/02 - 10:00:00"},
                                    {"info", QVariant()}, {"insert_time_milli", "1700000000000"}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, id}}, true));

    const InOut_i row = InOut::getInstance(id);
    EXPECT_EQ(row.ID, id);
    EXPECT_EQ(row.SKU_ID, 7001);
    EXPECT_EQ(row.FROM_STORE_ID, 2);
    EXPECT_EQ(row.NAME, "آرد");
    EXPECT_EQ(row.INPUT, 1.5);
    EXPECT_EQ(row.FEE, 1200.0);
    EXPECT_EQ(row.PRICE, 0.0) << "unreadable numbers read as 0";
    EXPECT_EQ(row.OFF_PERCENT, 2.5);
    EXPECT_EQ(row.NO_BENEFIT, 1);
    EXPECT_EQ(row.EXPIRY_DATE, "");
    EXPECT_EQ(row.INFO, "");
    EXPECT_EQ(row.SERVICE_FIX_PRICE, 3.25);
    EXPECT_EQ(row.PRODUCTION_INOUT_ID, -1);
    EXPECT_EQ(row.INSERT_TIME_MILLI, 1700000000000);
    EXPECT_EQ(row.INSERT_BY_USER, "testuser");

    // The row holds fee 1200 and store_id 1, so the zeros expected below mean that these fields
    // were not loaded, not that they were unset. Code that needs them has to use getInstance.
    const InOut_i benefit = InOut::getInOutInstancForBenefit(id);
    EXPECT_EQ(benefit.ID, id);
    EXPECT_EQ(benefit.FROM_STORE_ID, 2);
    EXPECT_EQ(benefit.BACK_BUY_SELL_ID, 5001);
    EXPECT_EQ(benefit.DATE_TIME, "1403/01/02 - 10:00:00");
    EXPECT_EQ(benefit.NAME, "") << "only the profit engine's fields";
    EXPECT_EQ(benefit.FEE, 0.0);
    EXPECT_EQ(benefit.STORE_ID, 0);

    // An unknown id yields an object with ID 0, which is how a caller can tell that no row was
    // found.
    const InOut_i none = InOut::getInstance(424242);
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(none.NAME, "");
    EXPECT_EQ(InOut::getInOutInstancForBenefit(424242).ID, 0);
}

TEST_F(InOutTest, IncomesAndPaysSumLiveRowsOfTheYearExactly)
{
    // Product 2001 with SKUs 7001 and 7002.
    seedMovement({{"product_id", 2001}, {"sku_id", 7001}, {"output", "1"}, {"price", "0.1"}, {"input", "0"}});
    // Output times price is income, input times price is pay. For product 2001 each is 1 x 0.1 + 1
    // x 0.2 and must be exactly 0.3, where adding doubles gives 0.30000000000000004.
    seedMovement({{"product_id", 2001}, {"sku_id", 7002}, {"output", "1"}, {"price", "0.2"}});
    seedMovement({{"product_id", 2001}, {"sku_id", 7001}, {"input", "1"}, {"price", "0.1"}});
    seedMovement({{"product_id", 2001}, {"sku_id", 7002}, {"input", "1"}, {"price", "0.2"}});
    // Would add 100 to the income if removed rows were counted.
    const qint64 gone = seedMovement({{"product_id", 2001}, {"sku_id", 7001}, {"output", "100"}, {"price", "1"}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, gone}}, true));
    // Would add 100 to both sums if next year were counted. The other rows name no year and count
    // as the current one.
    seedMovement({{"product_id", 2001}, {"sku_id", 7001}, {"output", "100"}, {"input", "100"}, {"price", "1"},
                  {"year", G::year() + 1}});
    // No input is given, so the income is 5 x 1 = 5 and the pay 0.
    seedMovement({{"product_id", 2002}, {"output", "5"}, {"price", "1"}});

    struct Case {
        qint64 id;
        const char* kind;
        double incomes;
        double pays;
    };
    for (const Case& c : {Case{2001, "product", 0.3, 0.3}, Case{7001, "sku", 0.1, 0.1}, Case{7002, "sku", 0.2, 0.2},
                          Case{2002, "", 5.0, 0.0}, Case{9999, "product", 0.0, 0.0}}) {
        // EXPECT_EQ compares doubles without tolerance, so an error in the last bit fails the
        // case.
        EXPECT_EQ(InOut::getProductAllIncomes(c.id, c.kind), c.incomes) << c.id;
        EXPECT_EQ(InOut::getProductAllPay(c.id, {.table_name = c.kind}), c.pays) << c.id;
    }
    // Without options the id is taken as a product's.
    EXPECT_EQ(InOut::getProductAllPay(2001), 0.3);
}

TEST_F(InOutTest, SetFinishIsAUserChangeAndTaxReads)
{
    // Inserted as a program write, so the user name read back below can only come from setFinish.
    const qint64 id = DB::insert(InOut::TABLE, {{"tax", "9"}}, false);
    InOut::setFinish(id, 1);
    EXPECT_EQ(DB::queryLists("SELECT is_finish, send_to_server, update_by_user FROM in_out WHERE in_out_id = ?", {id}).value(0),
              (QVariantList{1LL, 0LL, "testuser"}));
    InOut::setFinish(id, 0);
    EXPECT_EQ(InOut::getInstance(id).IS_FINISH, 0);
    EXPECT_EQ(InOut::getTax(id), 9.0);
    EXPECT_EQ(InOut::getTax(1), 0.0);
}

} // namespace
