/*
 * Drives the pass that takes a list of chosen product and SKU keys and brings the is_online marks
 * of both tables in line with it. The fixture seeds rows with known marks and sets them all as
 * sent, so the tests can tell from is_online and send_to_server which rows a save touched. A
 * successful save reports the number of changed rows and starts one sync. A refused write or a
 * missing right must leave the marks as seeded.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/online/OnlineProductSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/sync/Sync.h"
#include "support/AccountFixture.h"

namespace {

// Simple products, products with variants and their SKUs, a removed row and a mark the
// pass does not know, every row sent.
class OnlineProductSaveTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        offline = product(0);
        online = product(1);
        stays = product(1);
        odd = product(2);
        removed = product(1);
        // The row keeps its online mark of 1, so it shows whether the pass passes over dead rows.
        DB::exec("UPDATE product SET remove = 1 WHERE product_id = ?", {removed});
        offParent = product(0, true);
        offFirst = sku(offParent, 0);
        offSecond = sku(offParent, 0);
        onParent = product(1, true);
        onOnly = sku(onParent, 1);
        // Comes after the inserts and the removal, so a 0 found later means that the save rewrote
        // the row.
        DB::exec("UPDATE product SET send_to_server = 1");
        DB::exec("UPDATE sku SET send_to_server = 1");
    }

    static qint64 product(int online, bool advanced = false)
    {
        return DB::insert(Product::TABLE, {{Product::NAME, QStringLiteral("کالا")}, {Product::IS_ONLINE, online},
                                           {Product::IS_ADVANCED_PRODUCT, advanced ? 1 : 0}}, true);
    }
    static qint64 sku(qint64 parent, int online)
    {
        return DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, parent}, {SKU::NAME, QStringLiteral("مدل")}, {SKU::IS_ONLINE, online}}, true);
    }
    // Reads one column for the given ids, in their order. The table name also forms the key
    // column: product gives product_id, sku gives sku_id.
    static QList<int> marks(const QString& table, const QString& column, const QList<qint64>& ids)
    {
        QList<int> values;
        for (qint64 id : ids)
            values << DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %2_id = ?").arg(column, table), {id}).toInt();
        return values;
    }
    // The expected lists follow this order of ids. As seeded, is_online reads 0, 1, 1, 2, 1, 0, 1.
    QList<int> productMarks(const QString& column = Product::IS_ONLINE) const
    {
        return marks(Product::TABLE, column, {offline, online, stays, odd, removed, offParent, onParent});
    }
    QList<int> skuMarks(const QString& column = SKU::IS_ONLINE) const
    {
        return marks(SKU::TABLE, column, {offFirst, offSecond, onOnly});
    }

    qint64 offline = 0, online = 0, stays = 0, odd = 0, removed = 0, offParent = 0, onParent = 0;
    qint64 offFirst = 0, offSecond = 0, onOnly = 0;
};

TEST_F(OnlineProductSaveTest, TheSelectionIsTheLiveOnlineProductsThenSkus)
{
    // The row marked 2 and the removed row are left out, while onParent is listed beside its own
    // SKU.
    EXPECT_EQ(OnlineProductSave::selection(), (QStringList{Product::productKey(online), Product::productKey(stays),
                                                           Product::productKey(onParent), Product::skuKey(onOnly)}));
}

TEST_F(OnlineProductSaveTest, TheChoiceSetsTheMarksAndParentsFollowTheirVariantsAsUnsentChanges)
{
    const int starts = Sync::startCount();
    const SaveResult saved = OnlineProductSave::save({Product::productKey(offline), Product::productKey(stays),
                                                      Product::productKey(odd), Product::skuKey(offSecond)});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    // offline on, online off, the odd mark and the removed row untouched; a variant brings
    // its parent online, a parent without a chosen variant goes offline.
    EXPECT_EQ(productMarks(), (QList<int>{1, 0, 1, 2, 1, 1, 0}));
    EXPECT_EQ(skuMarks(), (QList<int>{0, 1, 0}));
    // Four products change (offline, online, offParent, onParent) and two SKUs (offSecond,
    // onOnly), which makes 6.
    EXPECT_EQ(saved.id, 6);
    // Only the changed rows wait to be sent.
    EXPECT_EQ(productMarks(QStringLiteral("send_to_server")), (QList<int>{0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(skuMarks(QStringLiteral("send_to_server")), (QList<int>{1, 0, 0}));
    EXPECT_EQ(Sync::startCount(), starts + 1);
}

TEST_F(OnlineProductSaveTest, AFailedWriteOrAMissingRightChangesNothing)
{
    // The trigger stops SKU updates but not product updates, so unchanged product marks show that
    // the two tables are written as one unit.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF is_online ON sku BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const SaveResult failed = OnlineProductSave::save({Product::productKey(offline), Product::skuKey(offSecond)});
    EXPECT_EQ(failed.title, "خطا");
    EXPECT_EQ(productMarks(), (QList<int>{0, 1, 1, 2, 1, 0, 1}));
    EXPECT_EQ(productMarks(QStringLiteral("send_to_server")), QList<int>(7, 1));
    // With the trigger gone, the next refusal can come from the rights alone.
    DB::exec("DROP TRIGGER refuse");

    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    const SaveResult refused = OnlineProductSave::save({Product::productKey(offline)});
    Login::setLogAsMarketer(false);
    EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.");
    EXPECT_EQ(productMarks(), (QList<int>{0, 1, 1, 2, 1, 0, 1}));
}

} // namespace
