/*
 * Turns form records into column and value pairs and writes them through one gate:
 * ProductSave::write checks the right, opens a transaction, runs the caller's row writes and
 * commits only when they give a non-zero identifier. The inserts add opening-stock movements and
 * then recompute the stock inside that same transaction. Bulk repricing takes its own path, with
 * an administrator check and a count of written items in place of an identifier.
 */
#include "data/product/ProductSave.h"

#include "core/MyDate.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DBTransaction.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Records.h"
#include "data/product/Store.h"

namespace {

// The columns of the simple product form, in the order it writes them.
QStringList simpleColumns(bool subUnit)
{
    QStringList columns{Product::NAME,          Product::TYPE,           Product::FORMULA,         Product::PRODUCT_CODE,
                        Product::BAR_CODE,      Product::BUY_PRICE,      Product::BUY_PRICE_SUB,   Product::SELL_PRICE,
                        Product::SELL_PRICE_SUB, Product::SELL_PRICE2,   Product::SELL_PRICE_SUB2, Product::UNIT,
                        Product::UNIT_SUB,      Product::WEIGHT,         Product::WIDTH,           Product::HEIGHT,
                        Product::LENGTH,        Product::IS_ONLINE,      Product::ONLINE_OFF,      Product::ONLINE_INFO,
                        Product::ONLINE_KEY_VALUE};
    if (subUnit)
        columns << Product::ZARIB;
    return columns << Product::MAIN_GROUP << Product::SUB_GROUP << Product::TAGS << Product::INVOICE_INFO
                   << Product::MIN_INVENTORY << Product::MIN_EXPIRE << Product::TAX << Tables::INFO;
}

KeyValues productPairs(const Product_i& product, const ProductSaveOptions& options)
{
    if (!options.parent)
        return Product::columns().values(product, simpleColumns(options.subUnit));
    // Prices, codes and stock limits are not among a parent's columns, so updating a parent leaves
    // those stored values untouched. The tax is appended by hand because the column list would
    // take the record's own value instead of the typed text.
    return Product::columns().values(product, {Product::NAME, Product::UNIT, Product::VARIABLES, Product::MAIN_GROUP,
                                               Product::SUB_GROUP, Product::TAGS})
        << KeyValue{Product::TAX, options.typedTax};
}

// Shared by insert and update. PRODUCT_ID is left out, so an update cannot move a SKU to another
// product; the insert puts it in front itself. FORMULA is written by updateFormula only.
const QStringList& skuColumns()
{
    static const QStringList columns{SKU::NAME,       SKU::SKU_CODE,    SKU::BAR_CODE,      SKU::BUY_PRICE,
                                     SKU::SELL_PRICE, SKU::SELL_PRICE2, SKU::ATTRIBUTES,    SKU::IS_ONLINE,
                                     SKU::ONLINE_OFF, SKU::ONLINE_INFO, SKU::ONLINE_KEY_VALUE, SKU::INVOICE_INFO,
                                     SKU::MIN_INVENTORY, SKU::MIN_EXPIRE, Tables::INFO};
    return columns;
}

// One opening movement into the default store, now; `item` names the columns that tell
// what it is of (the product and its SKU, or the product and the unit).
bool insertOpening(InOut_i move, const QStringList& item)
{
    // No opening stock counts as success: false here would make the insert give 0 and drop the new
    // item as well.
    if (move.INPUT <= 0)
        return true;
    move.STORE_ID = Store::defStore();
    move.FEE = move.PRICE;
    move.DATE_TIME = MyDate::currentDateTime();
    move.INFO = QStringLiteral("موجودی اولیه");
    // Only the columns named here are written, so a SKU's movement sets no IS_SUB and a simple
    // product's sets no SKU_ID.
    const QStringList columns = item + QStringList{InOut::STORE_ID, InOut::INPUT,    InOut::PRICE,
                                                   InOut::FEE,      Tables::DATE_TIME, Tables::INFO};
    return DB::insert(InOut::TABLE, InOut::columns().values(move, columns), true) != 0;
}

// The one insert path of products and SKUs: the row under a fresh identifier, then what
// comes with it.
SaveResult insertItem(const QString& table, qint64 product, const KeyValues& pairs,
                      const std::function<bool(qint64 id)>& along)
{
    return ProductSave::write(false, product, [&] {
        const qint64 id = Records::insert(table, pairs);
        // `along` needs the new identifier for the rows that refer to it, and runs while the
        // transaction is open; its false becomes 0, which discards the item's row too.
        return id != 0 && along(id) ? id : 0;
    });
}

SaveResult updateItem(const QString& table, qint64 id, qint64 product, const KeyValues& pairs)
{
    return ProductSave::write(true, product, [&] { return Records::update(table, id, pairs) ? id : 0; });
}

bool differs(const PriceChange& change)
{
    // A SKU identifier takes precedence: with sku_id 7 and product_id 3 only the SKU's price is
    // compared, and subPrice is ignored. writePrices must choose the same way.
    if (change.sku_id > 0)
        return change.price != SKU::getPrice(change.sku_id, change.column);
    // One differing price is enough: with 100 and 10 stored, a change to 100 and 12 differs by its
    // sub-unit price, and writePrices then writes both.
    return change.price != Product::getPrice(change.product_id, change.column)
        || (!change.subColumn.isEmpty() && change.subPrice != Product::getPrice(change.product_id, change.subColumn));
}

bool writePrices(const PriceChange& change)
{
    if (change.sku_id > 0)
        return SKU::updatePrice(change.sku_id, change.column, change.price);
    return Product::updatePrice(change.product_id, change.column, change.price)
        && (change.subColumn.isEmpty() || Product::updatePrice(change.product_id, change.subColumn, change.subPrice));
}

} // namespace

bool ProductSave::refuses(bool edit, qint64 product)
{
    return Access::isDeny(edit ? QStringLiteral("edit_product") : QStringLiteral("add_product"), product);
}

SaveResult ProductSave::write(bool edit, qint64 product, const std::function<qint64()>& rows)
{
    // Checked before the transaction opens, so a refused save runs none of the callback's writes.
    if (refuses(edit, product))
        return SaveResult::refused();
    DBTransaction transaction;
    const qint64 id = rows();
    if (id == 0 || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult ProductSave::remove(qint64 product)
{
    // write() reads 0 as failure, so the callback turns the removal's true into the product's
    // identifier.
    return write(true, product, [product] { return Product::remove(product) ? product : 0; });
}

SaveResult ProductSave::removeSku(qint64 sku)
{
    // The product is looked up before the removal, since the right is judged on it.
    return write(true, SKU::getProuctId(sku), [sku] { return SKU::remove(sku) ? sku : 0; });
}

QString ProductSave::numberText(double value)
{
    return DB::doubleText(value);
}

SaveResult ProductSave::insert(const Product_i& product, const ProductSaveOptions& options)
{
    Product_i row = product;
    // The kind comes from the options, whatever the caller's record says. It is added to the pairs
    // only here, so update() never rewrites it.
    row.IS_ADVANCED_PRODUCT = options.parent;
    const KeyValues pairs = productPairs(row, options) + Product::columns().values(row, {Product::IS_ADVANCED_PRODUCT});
    return insertItem(Product::TABLE, 0, pairs, [&](qint64 id) {
        // A parent gets no opening movement of its own; stock comes in with its SKUs, through the
        // SKU overload.
        if (options.parent)
            return true;
        const QStringList item{InOut::PRODUCT_ID, InOut::IS_SUB};
        // With 5 main units at 200 and 3 sub-units at 20 this writes two movements: 5 at 200, then
        // 3 at 20 with IS_SUB 1.
        const bool opened = insertOpening({.PRODUCT_ID = id, .INPUT = options.opening, .PRICE = row.BUY_PRICE}, item)
            && (!options.subUnit
                || insertOpening({.PRODUCT_ID = id, .INPUT = options.openingSub, .PRICE = row.BUY_PRICE_SUB, .IS_SUB = 1},
                                 item));
        // The recomputation has to follow both movements, or it would miss the opening stock.
        if (opened)
            Inventory::updateNormalProduct(id);
        return opened;
    });
}

SaveResult ProductSave::update(const Product_i& product, const ProductSaveOptions& options)
{
    return updateItem(Product::TABLE, product.ID, product.ID, productPairs(product, options));
}

SaveResult ProductSave::insert(const SKU_i& sku, const ProductSaveOptions& options)
{
    const KeyValues pairs = SKU::columns().values(sku, QStringList{SKU::PRODUCT_ID} + skuColumns());
    return insertItem(SKU::TABLE, sku.PRODUCT_ID, pairs, [&](qint64 id) {
        if (!insertOpening({.PRODUCT_ID = sku.PRODUCT_ID, .SKU_ID = id, .INPUT = options.opening, .PRICE = sku.BUY_PRICE},
                           {InOut::PRODUCT_ID, InOut::SKU_ID}))
            return false;
        // Runs for the whole parent product, and also when the opening stock is 0 and no movement
        // was written.
        Inventory::updateAdvancedProduct(sku.PRODUCT_ID);
        return true;
    });
}

SaveResult ProductSave::update(const SKU_i& sku)
{
    return updateItem(SKU::TABLE, sku.ID, sku.PRODUCT_ID, SKU::columns().values(sku, skuColumns()));
}

SaveResult ProductSave::updateFormula(const QString& key, const QString& formula)
{
    // The number alone does not tell a SKU from a product; the key's kind picks the table, and a
    // SKU's right is checked on its product.
    const qint64 id = Product::keyId(key);
    if (Product::isSkuKey(key))
        return updateItem(SKU::TABLE, id, SKU::getProuctId(id), {{SKU::FORMULA, formula}});
    return updateItem(Product::TABLE, id, id, {{Product::FORMULA, formula}});
}

SaveResult ProductSave::updatePrices(const QList<PriceChange>& changes)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    qint64 written = 0;
    DBTransaction transaction;
    for (const PriceChange& change : changes) {
        // Skipped entries are not counted: three changes of which one equals the stored price give
        // 2. When nothing differs the save still succeeds, with 0, unlike in write(), where 0
        // means failure.
        if ((change.sku_id <= 0 && change.product_id <= 0) || !differs(change))
            continue;
        // Leaving before the commit also gives up the prices already written in this loop.
        if (!writePrices(change))
            return SaveResult::failed();
        ++written;
    }
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written);
}
