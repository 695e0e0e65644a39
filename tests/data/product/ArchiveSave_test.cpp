/*
 * Checks that products and SKUs can be put in and out of the archive in one call, under the user's
 * rights and as one unit. ArchiveSave::setArchive takes a list of item keys, and its result
 * carries the number of items written in id and the text of a refusal. The fixture has a product
 * of the user's own, a product inserted by somebody else and a SKU of the latter, so the rules on
 * ownership can be told apart.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/ArchiveSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"

namespace {

QString archiveOf(const QString& table, qint64 id)
{
    return DB::value(QStringLiteral("SELECT archive FROM %1 WHERE %1_id = ?").arg(table), {id}).toString();
}

class ArchiveSaveTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        mine = DB::insert(Product::TABLE, {{Product::NAME, QStringLiteral("نان")}}, true);
        theirs = DB::insert(Product::TABLE, {{Product::NAME, QStringLiteral("شیر")}, {Product::IS_ADVANCED_PRODUCT, 1}}, true);
        sku = DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, theirs}, {SKU::NAME, QStringLiteral("کم‌چرب")}}, true);
        // Set by SQL after the inserts, to make the product, and through it its SKU, belong to
        // another user.
        DB::exec("UPDATE product SET insert_by_user = 'owner' WHERE product_id = ?", {theirs});
    }

    qint64 mine = 0;
    qint64 theirs = 0;
    qint64 sku = 0;
};

TEST_F(ArchiveSaveTest, ItemsGoInAndOutOfTheArchiveAsTheUsersChange)
{
    // Starts from 1, so that a 0 afterwards shows the archived product was marked as a change
    // still to send.
    DB::exec("UPDATE product SET send_to_server = 1");
    const SaveResult in = ArchiveSave::setArchive({Product::productKey(mine), Product::skuKey(sku), QStringLiteral("product0")}, true);
    ASSERT_TRUE(in.ok());
    // Three keys go in and two are counted: product0 names no row and is passed over without
    // failing the call.
    EXPECT_EQ(in.id, 2);
    EXPECT_EQ(archiveOf(Product::TABLE, mine), "1");
    EXPECT_EQ(archiveOf(SKU::TABLE, sku), "1");
    // Archiving a SKU does not archive its product.
    EXPECT_EQ(archiveOf(Product::TABLE, theirs), "0");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM product WHERE product_id = ?", {mine}).toInt(), 0);
    EXPECT_EQ(ArchiveSave::setArchive({Product::productKey(mine)}, false).id, 1);
    EXPECT_EQ(archiveOf(Product::TABLE, mine), "0");
}

TEST_F(ArchiveSaveTest, RefusedItemsAreLeftOutAndAFailureWritesNothing)
{
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    // At this level the user may change the product they inserted but not the SKU of another's
    // product. The allowed item is still written, so a refusal text can come with an id of 1.
    Access::setValue(QStringLiteral("edit_product"), 1);
    const SaveResult partly = ArchiveSave::setArchive({Product::productKey(mine), Product::skuKey(sku)}, true);
    // Set back before the checks, so the failing call below is stopped by the trigger and not by
    // missing rights.
    Login::setLogAsMarketer(false);
    EXPECT_EQ(partly.text, "دسترسی به این بخش محدود میباشد.");
    EXPECT_EQ(partly.id, 1);
    EXPECT_EQ(archiveOf(Product::TABLE, mine), "1");
    EXPECT_EQ(archiveOf(SKU::TABLE, sku), "0") << "the SKU goes by its product, inserted by another";

    // Stops the SKU's update alone. The product comes first in the list and could be written, so
    // its archive value staying at "1" shows that the whole call was undone.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF archive ON sku BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const SaveResult failed = ArchiveSave::setArchive({Product::productKey(mine), Product::skuKey(sku)}, false);
    EXPECT_EQ(failed.title, "خطا");
    EXPECT_EQ(archiveOf(Product::TABLE, mine), "1");
}

} // namespace
