/*
 * Connects the product pages to the shared NaviPages table, so other code can open them by role
 * without including their headers. Each role is filled with a function that creates a page or menu
 * when called, so installing builds no widgets. A role that is already set stays as it is, which
 * makes a second call change nothing.
 */
#include "pages/product/ProductPages.h"

#include "data/product/Product.h"
#include "kit/NaviPages.h"
#include "pages/product/ActivityAddOrEditAttribute.h"
#include "pages/product/ActivityAddOrEditCategory.h"
#include "pages/product/ActivityAddOrEditProduct_advanced.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/ActivityAddOrEditTag.h"
#include "pages/product/ActivityArchiveProduct.h"
#include "pages/product/ActivityChangeProductPrice.h"
#include "pages/product/ActivityListProduct.h"
#include "pages/product/ActivityProduction.h"
#include "pages/product/ActivitySKUList.h"
#include "pages/product/ActivitySelectAttributes.h"
#include "pages/product/ActivitySelectProductCategory.h"
#include "pages/product/ActivityViewProduct_advanced.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/product/ProductMenu.h"

// Changes the table passed in. A new role needs the same emptiness check as the others, or it
// would overwrite a page put there earlier.
void ProductPages::install(NaviPages& pages)
{
    if (!pages.addOrEditTag)
        pages.addOrEditTag = [](qint64 tagId) { return new ActivityAddOrEditTag(tagId); };
    // The callback arrives by value and is moved on into the page, which saves a copy. The other
    // roles that take a callback do the same.
    if (!pages.selectProductCategory)
        pages.selectProductCategory = [](NaviPages::CategoryChoice onApply, qint64 group, qint64 subGroup,
                                         bool selectMode, const QList<qint64>& selectedTags) {
            return new ActivitySelectProductCategory(std::move(onApply), group, subGroup, selectMode, selectedTags);
        };
    if (!pages.addOrEditCategory)
        pages.addOrEditCategory = [](qint64 groupId) { return new ActivityAddOrEditCategory(groupId); };
    // Serves new, edited and copied simple products; the id and the copy flag tell the page which.
    if (!pages.addOrEditProduct)
        pages.addOrEditProduct = [](qint64 productId, bool copy, std::function<void(qint64)> onSaved) {
            return new ActivityAddOrEditProduct_normal(productId, copy, std::move(onSaved));
        };
    // Has no copy flag, unlike the role for simple products, so callers pass just the id and the
    // callback.
    if (!pages.addOrEditProductAdvanced)
        pages.addOrEditProductAdvanced = [](qint64 productId, std::function<void(qint64)> onSaved) {
            return new ActivityAddOrEditProduct_advanced(productId, std::move(onSaved));
        };
    if (!pages.selectAttributes)
        pages.selectAttributes = [](std::function<void(const QList<qint64>&)> onApply, const QList<qint64>& ids) {
            return new ActivitySelectAttributes(std::move(onApply), ids);
        };
    if (!pages.addOrEditAttribute)
        pages.addOrEditAttribute = [](qint64 attributeId, bool colour) {
            return new ActivityAddOrEditAttribute(attributeId, colour);
        };
    // Argument order matters, as product and SKU ids share a type and a swap would still compile.
    // ProductMenu passes (product, 0, false) for a new SKU and (0, sku, true) for a copy.
    if (!pages.addOrEditSku)
        pages.addOrEditSku = [](qint64 productId, qint64 skuId, bool copy) {
            return new ActivityAddOrEditSKU(productId, skuId, copy);
        };
    if (!pages.skuList)
        pages.skuList = [](qint64 productId) { return new ActivitySKUList(productId); };
    // Views and menus are looked up by a string key, so the test is whether the key exists. The
    // lambda names QWidget* as its result because its two branches return different page types.
    if (!pages.recordViews.contains(QStringLiteral("product"))) {
        // A product with variants has a page of its own.
        pages.recordViews.insert(QStringLiteral("product"), [](qint64 id) -> QWidget* {
            // Asked when a record is opened, not at install, so the page follows the product's
            // kind at that moment.
            if (Product::isAdvanced(id))
                return new ActivityViewProduct_advanced(id);
            return new ActivityViewProduct_normal(id);
        });
    }
    // Menus are plain static functions with the id and arguments as parameters, so their addresses
    // can be stored without a lambda.
    if (!pages.recordMenus.contains(QStringLiteral("product")))
        pages.recordMenus.insert(QStringLiteral("product"), &ProductMenu::open);
    if (!pages.recordMenus.contains(QStringLiteral("sku")))
        pages.recordMenus.insert(QStringLiteral("sku"), &ProductMenu::openSku);
    if (!pages.recordViews.contains(QStringLiteral("sku")))
        pages.recordViews.insert(QStringLiteral("sku"), [](qint64 id) { return new ActivityViewSKU(id); });
    // The rows to start from and the item key pass straight through; the result comes back through
    // onDone.
    if (!pages.production)
        pages.production = [](std::function<void(const QList<ListStruct>&)> onDone, const QList<ListStruct>& rows,
                              const QString& itemKey) { return new ActivityProduction(std::move(onDone), rows, itemKey); };
    // The tab's context is ignored: the list page is built without arguments, a new one per call.
    if (!pages.tabs[NaviPages::Products])
        pages.tabs[NaviPages::Products] = [](const MainTabContext&) { return new ActivityListProduct; };
    // This role points at a static function of the list page and does not itself construct a page
    // here.
    if (!pages.startCreateNewPoroduct)
        pages.startCreateNewPoroduct = &ActivityListProduct::startCreateNewPoroduct;
    if (!pages.archiveProduct)
        pages.archiveProduct = [] { return new ActivityArchiveProduct; };
    if (!pages.changeProductPrice)
        pages.changeProductPrice = [] { return new ActivityChangeProductPrice; };
}
