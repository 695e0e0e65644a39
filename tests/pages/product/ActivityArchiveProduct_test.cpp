/*
 * Checks the archive of products and SKUs: which items it lists and in what order, and how items
 * enter and leave it. Some tests call the static loader and setter directly, where sort,
 * permission level and user are plain arguments; others go through the page, its dialogs and the
 * product picker. The page reads its items in the background, so a test waits for loading to end
 * or for the list to change before it looks at what is shown. The archive column is read straight
 * from the product and sku tables to confirm each write.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/DB.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/pickers/PickTile.h"
#include "pages/product/ActivityArchiveProduct.h"
#include "pages/product/ProductListLoader.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "pages/product/CatalogueSeed.h"
#include "pages/product/ProductDriver.h"

namespace D = ProductDriver;

namespace {

using CatalogueSeed::product;
using CatalogueSeed::sku;

// The helpers reduce items to names, so an expected list checks membership and order at once.
class ActivityArchiveProductTest : public CataloguePageTest {
protected:

    static QStringList names(const QList<ArchiveItem>& items)
    {
        QStringList found;
        for (const ArchiveItem& item : items)
            found << item.name;
        return found;
    }
    static QString archiveOf(const QString& table, const QString& idColumn, qint64 id)
    {
        // Table and column names cannot be bound as parameters, so they are put into the SQL text
        // and only the id is bound. The value comes back as text, hence the comparisons with "0"
        // and "1".
        return DB::value(QStringLiteral("SELECT archive FROM %1 WHERE %2 = ?").arg(table, idColumn), {id}).toString();
    }
    // The archive's page, once its items are read.
    ActivityArchiveProduct* open()
    {
        auto* page = D::push<ActivityArchiveProduct>(MyNavi::knownPages().archiveProduct());
        // EXPECT is used because ASSERT needs a function that returns void. A page that failed to
        // open is returned as null without waiting for it.
        if (page != nullptr)
            EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }, 5000));
        return page;
    }
};

} // namespace

TEST_F(ActivityArchiveProductTest, OnlyArchivedItemsProductsBeforeSkusInTheSharedSort)
{
    // The seeding order matters, since sort 2 is expected to give products and SKUs in the order
    // they were inserted here, and sort 1 the reverse within each group. "live", "removed" and the
    // SKU "قرمز" must not turn up under any sort.
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::ARCHIVE, 1}});
    product("live");
    product("Zebra", {{Product::ARCHIVE, 1}, {Product::TYPE, 1}});
    product("removed", {{Product::ARCHIVE, 1}, {Tables::REMOVE, 1}});
    product("apple", {{Product::ARCHIVE, 1}});
    sku(shirt, "آبی", {{SKU::ARCHIVE, 1}});
    sku(shirt, "banana", {{SKU::ARCHIVE, 1}});
    sku(shirt, "قرمز");

    const QString user = Login::getLoginUserName();
    const struct {
        int sort;
        QStringList order;
    } cases[] = {
        {1, {"apple", "Zebra", "پیراهن", "banana", "آبی"}},
        {2, {"پیراهن", "Zebra", "apple", "آبی", "banana"}},
        // Character codes after lower-casing: Latin before Persian, SKUs mixed in.
        {3, {"apple", "banana", "Zebra", "آبی", "پیراهن"}},
        {11, {"apple", "Zebra", "پیراهن", "banana", "آبی"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(ActivityArchiveProduct::loadItems(c.sort, 2, user)), c.order) << c.sort;

    // The page takes no sort of its own but uses the last one stored, so it is set before opening.
    // With sort 2 the three products fill places 0 to 2, and place 3 is the first SKU, "آبی".
    ProductListLoader::setLastSort(2);
    ActivityArchiveProduct* page = open();
    ASSERT_EQ(page->shown().size(), 5);
    EXPECT_EQ(page->shown()[3].sku_id > 0, true);
    EXPECT_EQ(page->shown()[3].type, 0);
    EXPECT_TRUE(DialogHelpers::hasText("تعداد کالاهای آرشیو شده: 5 مورد ", page));
    Screenshots::save(window().window(), QStringLiteral("product_archive"));

    // The count stays while a search narrows the list.
    auto* bar = page->findChild<MyAppBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
    DialogHelpers::type(bar->searchField(), "apple");
    TestWindow::settle();
    EXPECT_EQ(names(page->shown()), (QStringList{"apple"}));
    EXPECT_TRUE(DialogHelpers::hasText("تعداد کالاهای آرشیو شده: 5 مورد ", page));
}

TEST_F(ActivityArchiveProductTest, LevelOneGoesByTheProductsInserterForSkusToo)
{
    const qint64 mine = product("مال من", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::ARCHIVE, 1}});
    const qint64 theirs = product("مال دیگری", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::ARCHIVE, 1}});
    // The seeded products belong to the logged-in user, so one of them is handed to someone else
    // to make the two differ.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'other' WHERE product_id = ?"), {theirs});
    sku(mine, "زیر من", {{SKU::ARCHIVE, 1}});
    sku(theirs, "زیر دیگری", {{SKU::ARCHIVE, 1}});
    // A SKU row written by this user under another's product still goes by its product.
    DB::exec(QStringLiteral("UPDATE sku SET insert_by_user = ?"), {Login::getLoginUserName()});
    // The second argument is the permission level: 2 lists everything, 1 the items under the
    // user's own products, and 0 nothing at all.
    EXPECT_EQ(names(ActivityArchiveProduct::loadItems(1, 1, Login::getLoginUserName())), (QStringList{"مال من", "زیر من"}));
    EXPECT_TRUE(ActivityArchiveProduct::loadItems(1, 0, Login::getLoginUserName()).isEmpty());
}

TEST_F(ActivityArchiveProductTest, UnarchiveIsTheUsersChangeAndRefusedWithoutTheEditRight)
{
    const qint64 bread = product("نان", {{Product::ARCHIVE, 1}});
    // Marks the row as already sent, so that the 0 expected below can only come from the
    // unarchiving. A user's change must clear the mark, or it would pass for a row the server
    // already has.
    DB::exec(QStringLiteral("UPDATE product SET send_to_server = 1"));
    ActivityArchiveProduct* page = open();
    page->askUnarchive(page->shown()[0]);
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای خروج کالا از آرشیو مطمئن هستید؟"));
    ASSERT_TRUE(DialogHelpers::press("بله"));
    EXPECT_EQ(archiveOf("product", "product_id", bread), "0");
    EXPECT_EQ(DB::value(QStringLiteral("SELECT send_to_server FROM product WHERE product_id = ?"), {bread}).toInt(), 0);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT remove FROM product WHERE product_id = ?"), {bread}).toInt(), 0);
    // The list reads again after the change.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->shown().isEmpty(); }, 5000));

    // A staff member without edit_product: nothing written, the no-permission message.
    DB::exec(QStringLiteral("UPDATE product SET archive = 1"));
    D::staff({{"view_product", 2}, {"edit_product", 0}});
    // The setter returns how many items it changed: 0 when refused, 1 for the single SKU in the
    // last test.
    EXPECT_EQ(ActivityArchiveProduct::setArchive({Product::productKey(bread)}, false), 0);
    EXPECT_EQ(archiveOf("product", "product_id", bread), "1");
    EXPECT_FALSE(DialogHelpers::takeMessage().isEmpty());
}

TEST_F(ActivityArchiveProductTest, ArchiveMoreThroughThePickerAndASkuAlone)
{
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 blue = sku(shirt, "آبی");
    const qint64 red = sku(shirt, "قرمز");
    const qint64 bread = product("نان");
    ActivityArchiveProduct* page = open();
    EXPECT_TRUE(page->shown().isEmpty());
    D::click(page->addButton());
    auto* picker = qobject_cast<ActivitySelectProduct*>(MyNavi::navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    PickTile* breadTile = nullptr;
    // Tiles are found by their visible title with any formatting stripped, and tiles without a
    // title are skipped.
    for (PickTile* tile : picker->findChildren<PickTile*>())
        if (tile->title() != nullptr && DialogHelpers::plain(tile->title()->text()) == QStringLiteral("نان"))
            breadTile = tile;
    ASSERT_NE(breadTile, nullptr);
    QTest::mouseClick(breadTile, Qt::LeftButton, {}, breadTile->rect().center());
    TestWindow::settle();
    // Confirming closes the picker, archives the chosen product and makes the archive page read
    // again. The database is checked at once, but the list needs a wait.
    D::click(picker->confirmButton());
    EXPECT_EQ(MyNavi::navi()->currentPage(), page);
    EXPECT_EQ(archiveOf("product", "product_id", bread), "1");
    EXPECT_TRUE(QTest::qWaitFor([page] { return names(page->shown()) == QStringList{"نان"}; }, 5000))
        << names(page->shown()).join(u',').toStdString();

    // Archiving one SKU by its key must touch neither its sister nor the product above it.
    EXPECT_EQ(ActivityArchiveProduct::setArchive({Product::skuKey(blue)}, true), 1);
    EXPECT_EQ(archiveOf("sku", "sku_id", blue), "1");
    EXPECT_EQ(archiveOf("sku", "sku_id", red), "0");
    EXPECT_EQ(archiveOf("product", "product_id", shirt), "0");
}
