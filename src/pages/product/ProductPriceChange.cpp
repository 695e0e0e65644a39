#include "pages/product/ProductPriceChange.h"

#include <QSet>

#include <cmath>

#include "core/Common.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "pages/pickers/ListRow.h"

namespace {

const QStringList kProductColumns{Product::ID,        Product::NAME,          Product::IS_ADVANCED_PRODUCT, Product::BUY_PRICE,
                                  Product::SELL_PRICE, Product::SELL_PRICE2,  Product::BUY_PRICE_SUB,       Product::SELL_PRICE_SUB,
                                  Product::SELL_PRICE_SUB2, Product::ZARIB,   Product::UNIT,                Product::UNIT_SUB};
const QStringList kSkuColumns{SKU::ID, SKU::PRODUCT_ID, SKU::NAME, SKU::BUY_PRICE, SKU::SELL_PRICE, SKU::SELL_PRICE2};

double truncated(double value, const QString& round)
{
    if (round.isEmpty())
        return value;
    if (round == u"0")
        return std::trunc(value);
    const qint64 digits = Test::tInt(round);
    if (digits < 1)
        return value;
    const double step = std::pow(10.0, double(digits));
    return std::trunc(value / step) * step;
}

} // namespace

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

QList<PriceRow> ProductPriceChange::loadProducts(const std::optional<QStringList>& keys)
{
    const QSet<QString> wanted = keys ? QSet<QString>(keys->begin(), keys->end()) : QSet<QString>{};
    QList<PriceRow> rows;
    const QHash<QString, int> productAt = ListRow::positions(kProductColumns);
    QHash<qint64, QString> units;
    for (const QVariantList& values :
         DB::queryLists(QStringLiteral("SELECT %1 FROM product WHERE remove = 0 ORDER BY id").arg(kProductColumns.join(u", ")))) {
        const ListRow row(values, productAt);
        const qint64 id = row.whole(Product::ID);
        units.insert(id, row.text(Product::UNIT));
        if (row.whole(Product::IS_ADVANCED_PRODUCT) == 1 || (keys && !wanted.contains(Product::productKey(id))))
            continue;
        const QString unit = row.text(Product::UNIT);
        rows.append({.product_id = id,
                     .name = row.text(Product::NAME),
                     .buy_price = row.number(Product::BUY_PRICE),
                     .sell_price = row.number(Product::SELL_PRICE),
                     .sell_price2 = row.number(Product::SELL_PRICE2),
                     .buy_price_sub = row.number(Product::BUY_PRICE_SUB),
                     .sell_price_sub = row.number(Product::SELL_PRICE_SUB),
                     .sell_price_sub2 = row.number(Product::SELL_PRICE_SUB2),
                     .has_sub = row.whole(Product::ZARIB) != 0,
                     .unit = unit.isEmpty() ? QStringLiteral("عدد") : unit,
                     .unit_sub = row.text(Product::UNIT_SUB)});
    }
    const QHash<QString, int> skuAt = ListRow::positions(kSkuColumns);
    for (const QVariantList& values :
         DB::queryLists(QStringLiteral("SELECT %1 FROM sku WHERE remove = 0 ORDER BY id").arg(kSkuColumns.join(u", ")))) {
        const ListRow row(values, skuAt);
        const qint64 id = row.whole(SKU::ID);
        if (keys && !wanted.contains(Product::skuKey(id)))
            continue;
        const qint64 product = row.whole(SKU::PRODUCT_ID);
        rows.append({.product_id = product,
                     .sku_id = id,
                     .name = row.text(SKU::NAME),
                     .buy_price = row.number(SKU::BUY_PRICE),
                     .sell_price = row.number(SKU::SELL_PRICE),
                     .sell_price2 = row.number(SKU::SELL_PRICE2),
                     .unit = units.value(product)});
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

double ProductPriceChange::calculatePrice(const PriceRow& row, bool sub, const PriceRule& rule)
{
    const double base = row.stored(rule.field, sub);
    const double sign = rule.direction == 1 ? 1 : -1;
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
    return truncated(result, rule.round);
}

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

int ProductPriceChange::saveList(const QList<PriceRow>& rows, const PriceRule& rule)
{
    int count = 0;
    DBTransaction transaction;
    for (const PriceRow& row : rows) {
        if (rule.kind == 0 && !row.new_price && !row.new_price_sub)
            continue;
        const QString main = column(rule.field, false);
        const double price = calculatePrice(row, false, rule);
        if (row.sku_id > 0) {
            if (price == SKU::getPrice(row.sku_id, main))
                continue;
            SKU::updatePrice(row.sku_id, main, price);
            ++count;
            continue;
        }
        if (row.product_id <= 0)
            continue;
        const bool mainSame = price == Product::getPrice(row.product_id, main);
        const QString sub = column(rule.field, true);
        const double subPrice = row.has_sub ? calculatePrice(row, true, rule) : 0;
        if (mainSame && (!row.has_sub || subPrice == Product::getPrice(row.product_id, sub)))
            continue;
        Product::updatePrice(row.product_id, main, price);
        if (row.has_sub)
            Product::updatePrice(row.product_id, sub, subPrice);
        ++count;
    }
    return transaction.commit() ? count : -1;
}
