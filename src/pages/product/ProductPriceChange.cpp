/*
 * Computes and saves bulk price changes for simple products and SKUs. loadProducts turns both
 * kinds into PriceRow values, the page adds typed prices to them, and calculatePrice applies a
 * PriceRule to one row. hasNegative and saveList both go through calculatePrice, so the check sees
 * the same figures that are written, provided both get the same rows and rule.
 */
#include "pages/product/ProductPriceChange.h"

#include <QSet>

#include <cmath>

#include "core/Common.h"
#include "core/Test.h"
#include "data/product/ProductListQuery.h"
#include "data/product/ProductSave.h"

namespace {

// Cuts toward zero and never rounds up: "3" gives a step of 1000, so 12750 becomes 12000. "0"
// drops the fraction, and empty text leaves the value alone.
double truncated(double value, const QString& round)
{
    if (round.isEmpty())
        return value;
    // Has to come before the number test, which treats anything below 1 as no rounding.
    if (round == u"0")
        return std::trunc(value);
    const qint64 digits = Test::tInt(round);
    if (digits < 1)
        return value;
    const double step = std::pow(10.0, double(digits));
    return std::trunc(value / step) * step;
}

} // namespace

// Any field other than 2 or 3 reads the buy price. The cases must match those in column(), or a
// price worked out from one field would be written to another.
double PriceRow::stored(int field, bool sub) const
{
    switch (field) {
    case 2:
        return sub ? sell_price_sub : sell_price;
    case 3:
        return sub ? sell_price_sub2 : sell_price2;
    default:
        return sub ? buy_price_sub : buy_price;
    }
}

// No keys and an empty list differ: without keys everything is loaded, with an empty list nothing
// is.
QList<PriceRow> ProductPriceChange::loadProducts(const std::optional<QStringList>& keys)
{
    const QSet<QString> wanted = keys ? QSet<QString>(keys->begin(), keys->end()) : QSet<QString>{};
    QList<PriceRow> rows;
    QHash<qint64, QString> units;
    for (const Product_i& product : ProductListQuery::products({.archived = Archived::Included})) {
        // Recorded before the skip below, because products with variants get no row of their own
        // but their SKUs need the unit.
        units.insert(product.ID, product.UNIT);
        if (product.IS_ADVANCED_PRODUCT || (keys && !wanted.contains(Product::productKey(product.ID))))
            continue;
        rows.append({.product_id = product.ID,
                     .name = product.NAME,
                     .buy_price = product.BUY_PRICE,
                     .sell_price = product.SELL_PRICE,
                     .sell_price2 = product.SELL_PRICE2,
                     .buy_price_sub = product.BUY_PRICE_SUB,
                     .sell_price_sub = product.SELL_PRICE_SUB,
                     .sell_price_sub2 = product.SELL_PRICE_SUB2,
                     // The factor counts by its whole part.
                     .has_sub = std::trunc(product.ZARIB) != 0,
                     .unit = product.UNIT.isEmpty() ? QStringLiteral("عدد") : product.UNIT,
                     .unit_sub = product.UNIT_SUB});
    }
    for (const SKU_i& sku : ProductListQuery::skus({.archived = Archived::Included})) {
        if (keys && !wanted.contains(Product::skuKey(sku.ID)))
            continue;
        // Sub-unit prices stay 0 and has_sub stays false, so a SKU is priced in one unit. Its unit
        // is empty if its product was not among those read.
        rows.append({.product_id = sku.PRODUCT_ID,
                     .sku_id = sku.ID,
                     .name = sku.NAME,
                     .buy_price = sku.BUY_PRICE,
                     .sell_price = sku.SELL_PRICE,
                     .sell_price2 = sku.SELL_PRICE2,
                     .unit = units.value(sku.PRODUCT_ID)});
    }
    return rows;
}

QString ProductPriceChange::column(int field, bool sub)
{
    switch (field) {
    case 2:
        return sub ? Product::SELL_PRICE_SUB : Product::SELL_PRICE;
    case 3:
        return sub ? Product::SELL_PRICE_SUB2 : Product::SELL_PRICE2;
    default:
        return sub ? Product::BUY_PRICE_SUB : Product::BUY_PRICE;
    }
}

// With a stored price of 2000, kind 2 and "10" percent, the share is 0.1 and the change 200:
// direction 1 gives 2200, any other direction 1800.
double ProductPriceChange::calculatePrice(const PriceRow& row, bool sub, const PriceRule& rule)
{
    const double base = row.stored(rule.field, sub);
    const double sign = rule.direction == 1 ? 1 : -1;
    // Typed prices return from here, so neither direction nor rounding touches them.
    if (rule.kind == 0) {
        // A field left empty keeps its stored price rather than wiping it to 0.
        const std::optional<double>& typed = sub ? row.new_price_sub : row.new_price;
        return typed.value_or(base);
    }
    double result = base;
    if (rule.kind == 2) {
        const double share = Test::tDouble(rule.percent) / 100;
        result = Common::sum2(base, sign * (share * base));
    } else {
        result = Common::sum2(base, sign * Test::tDouble(rule.amount));
    }
    // Rounding applies to the finished price, not to the change: 12345 plus 10 percent is 13579.5,
    // and "2" makes it 13500.
    return truncated(result, rule.round);
}

// Tests the sub-unit price under the same condition as saveList, so an unused one cannot raise the
// alarm. saveList does not call this; a caller that wants to refuse negative prices asks here
// first.
bool ProductPriceChange::hasNegative(const QList<PriceRow>& rows, const PriceRule& rule)
{
    for (const PriceRow& row : rows) {
        if (calculatePrice(row, false, rule) < 0)
            return true;
        if (row.sku_id == 0 && row.has_sub && calculatePrice(row, true, rule) < 0)
            return true;
    }
    return false;
}

SaveResult ProductPriceChange::saveList(const QList<PriceRow>& rows, const PriceRule& rule)
{
    QList<PriceChange> changes;
    for (const PriceRow& row : rows) {
        // A row with nothing typed is left out. If just one of its two fields was typed, the row
        // goes on and the other price keeps its stored value.
        if (rule.kind == 0 && !row.new_price && !row.new_price_sub)
            continue;
        PriceChange change{.product_id = row.product_id,
                           .sku_id = row.sku_id,
                           .column = column(rule.field, false),
                           .price = calculatePrice(row, false, rule)};
        // Without a sub-unit the sub column is left unset, so the change names the main price
        // alone.
        if (row.sku_id == 0 && row.has_sub) {
            change.subColumn = column(rule.field, true);
            change.subPrice = calculatePrice(row, true, rule);
        }
        changes.append(change);
    }
    // All rows go down in a single call, which is what lets them be saved together or not at all.
    return ProductSave::updatePrices(changes);
}
