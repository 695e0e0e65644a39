/*
 * Assembles the bottom-sheet menus of a product and of a SKU. Both entry points load the record,
 * collect rows in a fixed order through the ItemMenu helpers and then show the sheet. Row actions
 * run later, after these functions have returned, so they capture ids and arguments by value.
 * Pages are reached through the roles in MyNavi::knownPages() instead of being built here.
 */
#include "pages/product/ProductMenu.h"

#include "core/Common.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ItemMenu.h"

namespace {

using Rows = QList<BottomSheetStruct>;

// Rows for a product with variants. Adding a SKU and listing the SKUs bring the menu back
// afterwards, while editing passes an empty callback and does not.
void advancedEntries(Rows& rows, qint64 id, const RecordMenuArgs& args)
{
    const QColor white = MyColors::text_always_white();
    // These two come back to the menu: a dialog would cover the page, so the menu closes
    // while the page is open and shows again when it closes.
    const auto reopen = [id, args] { ProductMenu::open(id, args); };
    // The role takes product, SKU and copy flag in that order: a SKU of 0 under this product asks
    // for a new one.
    ItemMenu::entry(rows, QStringLiteral("ثبت زیرشاخه جدید"), MyIcons::add(white), [reopen, id] {
        ItemMenu::openWith(MyNavi::knownPages().addOrEditSku, reopen, id, qint64(0), false);
    });
    // With no SKU list role set, the row is left out. The lambda keeps its own copy of the role,
    // since the reference ends with this block.
    if (const auto& list = MyNavi::knownPages().skuList)
        ItemMenu::entry(rows, QStringLiteral("لیست زیر شاخههای کالا"), MyIcons::list(white, 24),
                        [list, reopen, id] { Common::openActivity(list(id), reopen); });
    ItemMenu::entry(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [id] {
        ItemMenu::openWith(MyNavi::knownPages().addOrEditProductAdvanced, {}, id, std::function<void(qint64)>());
    });
}

// Rows for a product without variants. Edit and copy open the same page with the same id and
// differ in the copy flag alone.
void simpleEntries(Rows& rows, qint64 id)
{
    const QColor white = MyColors::text_always_white();
    ItemMenu::entry(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [id] {
        ItemMenu::openWith(MyNavi::knownPages().addOrEditProduct, {}, id, false, std::function<void(qint64)>());
    });
    ItemMenu::entry(rows, QStringLiteral("کپی کالا"), MyIcons::copy(white, 24), [id] {
        ItemMenu::openWith(MyNavi::knownPages().addOrEditProduct, {}, id, true, std::function<void(qint64)>());
    });
    // Sharing goes through a second list, whose picture entry pops the navigation before it starts
    // the share.
    ItemMenu::entry(rows, QStringLiteral("اشتراک گذاری"), MyIcons::share(white), [id, white] {
        MyPopup::listAlert({{.title = QStringLiteral("تصویر"), .icon = MyIcons::photo_square(white),
                             .onTap = [id] {
                                 MyNavi::navi()->pop();
                                 ActivityViewProduct_normal::shareProduct(id);
                             }}},
                           {.title = QStringLiteral("اشتراک گذاری بصورت: ")});
    });
}

} // namespace

// Reads the product anew on each call, so a menu that reopens after a SKU page takes its name and
// kind from the current record. The kind decides which middle rows appear, between the stock rows
// and the removal.
void ProductMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const Product_i product = Product::getInstance(id);
    Rows rows;
    ItemMenu::productStockEntries(rows, {}, id);
    if (product.IS_ADVANCED_PRODUCT)
        advancedEntries(rows, id, args);
    else
        simpleEntries(rows, id);
    ItemMenu::productRemoveEntry(rows, id, product.NAME, args.onRemoved);
    MyBottomSheet::show(rows);
}

// Works from the SKU's own id and takes the product id from the loaded record, as the caller
// passes just the SKU.
void ProductMenu::openSku(qint64 id, const RecordMenuArgs& args)
{
    const SKU_i sku = SKU::getInstance(id);
    const QColor white = MyColors::text_always_white();
    Rows rows;
    // The documents need both product and SKU, while the statement is tied to the SKU's table and
    // id.
    ItemMenu::stockEntries(rows, {}, {.product = sku.PRODUCT_ID, .sku = id, .statementTable = SKU::TABLE, .statementId = id});
    // Product 0 with a SKU id is the reverse of the new-SKU row: the page is given an existing SKU
    // to work from.
    ItemMenu::entry(rows, QStringLiteral("ویرایش"), MyIcons::edit(white),
                    [id] { ItemMenu::openWith(MyNavi::knownPages().addOrEditSku, {}, qint64(0), id, false); });
    ItemMenu::entry(rows, QStringLiteral("کپی زیرشاخه"), MyIcons::copy(white, 24),
                    [id] { ItemMenu::openWith(MyNavi::knownPages().addOrEditSku, {}, qint64(0), id, true); });
    // The removal is handed over as a function returning the save layer's result, so nothing is
    // deleted while the menu is being built.
    ItemMenu::removeEntry(rows, {.caption = QStringLiteral("حذف زیرشاخه کالا"),
                                 .product = sku.PRODUCT_ID,
                                 .title = QStringLiteral("حذف کالا") + u' ' + sku.NAME,
                                 .remove = [id] { return ProductSave::removeSku(id); },
                                 .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
