/*
 * Opens a stored sale in its edit page, changes it, saves, and reads the database to see what was
 * written. The fixture seeds the sale, its stock and its payment and then clears the product
 * flags, so later flags are not left over from seeding. Edits go straight into the list's rows or
 * through the page's fields. The save is waited for by watching the page disappear, except where
 * the database is made to refuse it and the page has to stay usable.
 */
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "data/product/Inventory.h"
#include "data/product/Store.h"
#include "kit/MyDateView.h"
#include "kit/list/MyList.h"
#include "pages/invoice/BuySellPageFixture.h"
#include "pages/list_maker/ListMaker.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/StockSeed.h"

namespace {

using InvoiceSeed::kCustomer;

const QString kDate = QStringLiteral("1403/02/02 - 10:00:00");
const QString kPayDate = QStringLiteral("1403/01/15 - 09:00:00");

// A saved sale to a customer: bread 2 on line 1, a cake produced from flour and sugar on
// line 2, and a payment of 500 on its own date.
class BuySellUpdateTest : public BuySellPageFixture {
protected:
    // The order matters: product ids go into the lines, and the cake line's id goes into the flour
    // row. The lines come to 2 x 1000 + 3 x 500 = 3500, against one payment of 500.
    void SetUp() override
    {
        BuySellPageFixture::SetUp();
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}}, true);
        bread_ = StockSeed::product({{"name", "نان"}});
        cake_ = StockSeed::product({{"name", "کیک"}});
        flour_ = StockSeed::product({{"name", "آرد"}});
        sale_ = InvoiceSeed::sale({{"date_time", kDate}});
        breadRow_ = InvoiceSeed::line(sale_, {{"invoice_row_id", 1}, {"product_id", bread_}, {"output", 2}, {"fee", "1000"},
                                              {"price", "1000"}, {"date_time", kDate}, {"person_id", kCustomer}});
        header_ = InvoiceSeed::line(sale_, {{"invoice_row_id", 2}, {"product_id", cake_}, {"output", 3}, {"fee", "500"},
                                            {"price", "500"}, {"production_inout_id", -1}, {"date_time", kDate}});
        // Ties the flour to the cake's line: 6 flour for 3 cakes, so 2 per cake.
        flourRow_ = StockSeed::move({{"product_id", flour_}, {"output", 6}, {"fee", "40"}, {"production_inout_id", header_}});
        payment_ = InvoiceSeed::payment(sale_, "500", {{"payer_id", kCustomer}, {"receiver_id", -1}, {"date_time", kPayDate}});
        for (const qint64 product : {bread_, cake_, flour_}) {
            StockSeed::move({{"product_id", product}, {"input", 100}, {"store_id", Store::defStore()}});
            Inventory::updateNormalProduct(product);
        }
        DB::exec("UPDATE product SET must_update = 0");
    }

    ActivityAddOrEditBuySell* openSale() { return openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = sale_}); }

    // The page is followed from its opening: a save may close and delete it before this looks.
    static bool saved(const QPointer<ActivityAddOrEditBuySell>& page)
    {
        // qWaitFor runs the event loop while it polls, which lets a pending close or delete
        // happen. A deleted page turns the QPointer null, and that is tested first so isVisible()
        // is not called on it.
        return QTest::qWaitFor([&page] { return page == nullptr || !page->isVisible(); }, 10000);
    }

    qint64 bread_ = 0, cake_ = 0, flour_ = 0, sale_ = 0, breadRow_ = 0, header_ = 0, flourRow_ = 0, payment_ = 0;
};

TEST_F(BuySellUpdateTest, AnEditRewritesRemovesAndAddsLinesAndFlagsTheirProducts)
{
    const double breadStock = Inventory::getProductInventorySlow(bread_).INVENTORY;
    QPointer<ActivityAddOrEditBuySell> page = openSale();
    // A reference into the page's own list, so the changes below reach the save. The cake's flour
    // is not a row here, hence two rows and not three.
    ListRows& rows = page->listMaker()->state().rows;
    ASSERT_EQ(rows.size(), 2);
    rows[0]->count = 5;
    rows[1]->is_remove = true;
    auto added = page->listMaker()->state().loadProductToListFast(QString("product%1").arg(flour_), 0);
    ASSERT_NE(added, nullptr);
    added->fee = 40;
    page->listMaker()->refresh();
    page->dateField()->setText("1403/03/03 - 11:00:00");
    page->save();
    ASSERT_TRUE(saved(page)) << DialogHelpers::texts().join(u'|').toStdString();

    struct Row {
        const char* name;
        qint64 id;
        QString expected;  // remove, output, invoice_row_id, date
    };
    // count() serves to fetch an id here. The flour consumed by the cake was given no buy_sell_id
    // when seeded, so the query is meant for the new line.
    const qint64 addedRow = count("SELECT in_out_id FROM in_out WHERE buy_sell_id = ? AND product_id = ?", {sale_, flour_});
    for (const Row& r : QList<Row>{{"rewritten", breadRow_, "0 5.0 1 1403/03/03 - 11:00:00"},
                                    {"removed production", header_, "1 3 2 " + kDate},
                                    {"its component", flourRow_, "1 6 0 "},
                                    {"added", addedRow, "0 1.0 3 1403/03/03 - 11:00:00"}}) {
        SCOPED_TRACE(r.name);
        // In SQL a null joined with || makes the whole text null, hence the COALESCE calls. The
        // number format matters too: the rewritten bread reads 5.0, while the removed cake still
        // shows the seeded 3.
        EXPECT_EQ(text("SELECT remove || ' ' || output || ' ' || COALESCE(invoice_row_id, 0) || ' ' || COALESCE(date_time, '') "
                       "FROM in_out WHERE in_out_id = ?",
                       {r.id}),
                  r.expected);
    }
    // The payment keeps its own date; stock waits for the deferred pass, its products flagged.
    EXPECT_EQ(text("SELECT date_time FROM pay_recive WHERE pay_recive_id = ?", {payment_}), kPayDate);
    EXPECT_EQ(Inventory::getProductInventorySlow(bread_).INVENTORY, breadStock);
    EXPECT_EQ(count("SELECT COUNT(*) FROM product WHERE must_update = 1 AND product_id IN (?, ?, ?)", {bread_, cake_, flour_}), 3);
    // 5 x 1000 for bread plus 1 x 40 for the new flour line; the removed cake's 1500 no longer
    // counts.
    EXPECT_EQ(text("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", {sale_}), "5040.0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {sale_}), 0);
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains("فروش با موفقیت"));
}

// Doubling the cakes from 3 to 6 must double the flour from 6 to 12, with the link between the two
// records unchanged.
TEST_F(BuySellUpdateTest, AStoredProductionFollowsItsNewCount)
{
    QPointer<ActivityAddOrEditBuySell> page = openSale();
    ListRows& rows = page->listMaker()->state().rows;
    ASSERT_EQ(rows.size(), 2);
    rows[1]->count = 6;
    page->save();
    ASSERT_TRUE(saved(page)) << DialogHelpers::texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT remove || ' ' || output || ' ' || production_inout_id FROM in_out WHERE in_out_id = ?", {header_}),
              "0 6.0 -1");
    EXPECT_EQ(text("SELECT remove || ' ' || output || ' ' || production_inout_id FROM in_out WHERE in_out_id = ?", {flourRow_}),
              QString("0 12.0 %1").arg(header_));
}

TEST_F(BuySellUpdateTest, ANewCustomerTakesThePaymentsAndBothBalancesFollow)
{
    const qint64 other = MoneySeed::person("مشتری دوم");
    QPointer<ActivityAddOrEditBuySell> page = openSale();
    click(page->findChild<QWidget*>("buyerField"));
    pick(other);
    ASSERT_EQ(top<ActivityAddOrEditBuySell>(), page);
    page->save();
    ASSERT_TRUE(saved(page)) << DialogHelpers::texts().join(u'|').toStdString();

    EXPECT_EQ(count("SELECT payer_id FROM pay_recive WHERE pay_recive_id = ?", {payment_}), other);
    EXPECT_EQ(count("SELECT person_id FROM in_out WHERE in_out_id = ?", {breadRow_}), other);
    EXPECT_EQ(text("SELECT name || ' ' || buyer_id FROM buy_sell WHERE buy_sell_id = ?", {sale_}),
              QString("مشتری دوم %1").arg(other));
    // The whole sale moves over: 3500 sold and 500 received now stand with the new customer, and
    // the old one drops to zero on both.
    EXPECT_EQ(text("SELECT sell || ' ' || receive FROM person WHERE person_id = ?", {other}), "3500.0 500.0");
    EXPECT_EQ(text("SELECT sell || ' ' || receive FROM person WHERE person_id = ?", {kCustomer}), "0.0 0.0");
}

TEST_F(BuySellUpdateTest, AFailedRewriteChangesNothing)
{
    QPointer<ActivityAddOrEditBuySell> page = openSale();
    page->listMaker()->state().rows[0]->count = 7;
    page->dateField()->setText("1403/03/03 - 11:00:00");
    // ABORT undoes only the statement that failed, not what the transaction did before it. The
    // unchanged sale date and the surviving draft payment below therefore check that the save as a
    // whole left nothing behind.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF output ON in_out BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    page->save();
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains("خطا")) << DialogHelpers::texts().join(u'|').toStdString();
    EXPECT_FALSE(page->isSaving());
    EXPECT_EQ(text("SELECT output || ' ' || date_time FROM in_out WHERE in_out_id = ?", {breadRow_}), "2 " + kDate);
    EXPECT_EQ(text("SELECT date_time FROM buy_sell WHERE buy_sell_id = ?", {sale_}), kDate);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {sale_}), 1);
    DialogHelpers::press("باشه");
    // The trigger would refuse the second save as well. That save repeats no edit: the 7 it writes
    // is the count the page kept through the failure.
    ASSERT_TRUE(DB::exec("DROP TRIGGER refuse"));
    page->save();
    ASSERT_TRUE(saved(page));
    EXPECT_EQ(text("SELECT output FROM in_out WHERE in_out_id = ?", {breadRow_}), "7.0");
}

} // namespace
