#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "data/SaveResult.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

// What a product form hands over besides its record.
struct ProductSaveOptions {
    // A parent of variants (the advanced form) writes only its name, unit, attributes,
    // groups, tags and tax, the tax as typed: readers parse it.
    bool parent{};
    QString typedTax{};
    // A simple product with a sub-unit writes its factor; without one the stored factor
    // stays as it is (empty on a new product).
    bool subUnit{};
    // The opening stock of a new simple product or SKU, in the main unit and in the
    // sub-unit (with subUnit only), each at its buy price; nothing for 0 or less.
    double opening{};
    double openingSub{};
};

// The new prices of one simple product or SKU in a bulk repricing.
struct PriceChange {
    qint64 product_id{};
    qint64 sku_id{};      // 0: the product's own prices
    QString column{};     // a price column of the item's table
    double price{};
    QString subColumn{};  // a product's sub-unit price column; empty without a sub-unit
    double subPrice{};
};

// What saving a product, a SKU, a production formula or a bulk repricing writes. The
// user's right to add or edit products is checked here, on the product (a SKU's: its
// product), so every opener of the forms gets it.
class ProductSave {
public:
    // Whether the user may not add (edit false) or edit products; `product` 0 for the
    // rows every product shares (groups, tags, attributes), which belong to no staff member.
    static bool refuses(bool edit, qint64 product);
    // The path of every save of the product domain: the right checked, then `rows` in one
    // transaction. `rows` gives the record identifier written, 0 when a write failed; then
    // nothing is stored.
    static SaveResult write(bool edit, qint64 product, const std::function<qint64()>& rows);
    // A number in the form a save stores it ("9.0" for 9): a parent's tax field starts from
    // it, since that tax is written as typed.
    static QString numberText(double value);

    // A new product under a fresh record identifier, with its opening stock and its stock
    // recomputed: all or nothing.
    static SaveResult insert(const Product_i& product, const ProductSaveOptions& options = {});
    // The form's columns of an existing product; its kind and stock stay as they are.
    static SaveResult update(const Product_i& product, const ProductSaveOptions& options = {});
    // A new SKU of sku.PRODUCT_ID with its opening stock (options.opening) and the product's
    // stock recomputed: all or nothing.
    static SaveResult insert(const SKU_i& sku, const ProductSaveOptions& options = {});
    static SaveResult update(const SKU_i& sku);
    // The production formula of the product or SKU of a product key.
    static SaveResult updateFormula(const QString& key, const QString& formula);
    // The prices that differ from the stored ones, as the user's change, all or none; `id`
    // carries the number of items written. Only owners and staff administrators reprice.
    static SaveResult updatePrices(const QList<PriceChange>& changes);
    // Soft removal of the product with its SKUs, under "edit_product" on the product; the
    // documents keep their lines of it.
    static SaveResult remove(qint64 product);
    // Soft removal of one SKU, under "edit_product" on its product.
    static SaveResult removeSku(qint64 sku);
};
