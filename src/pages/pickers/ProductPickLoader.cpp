#include "pages/pickers/ProductPickLoader.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "pages/pickers/ListRow.h"

namespace {

// A right at 2 allows every product, at 1 the user's own, at 0 none.
struct Right {
    int level = 0;
    QString user;

    static Right of(const QString& key, const QString& user) { return {Access::getValue(key), user}; }
    bool allows(const QString& insertedBy) const { return level == 2 || (level == 1 && insertedBy == user); }
};

// What a load reads once and every row uses.
struct LoadContext {
    ProductPickLoad options;
    Right product;
    Right stock;
    Right buyPrice;
    QString currency = G::currency();
    FormaterStyle style = Formater::style();
    QHash<qint64, inventory_i> productStock{};
    QHash<qint64, double> skuStock{};
};

// "موجودی: " and the amount, or "کسری: " and its magnitude; then the unit.
QString stockLine(double amount, const QString& unit, bool redDeficit, const FormaterStyle& style)
{
    const QString magnitude = Test::bold(Formater::formater(std::abs(amount), style));
    const QString line = amount >= 0 ? QStringLiteral("موجودی: ") + magnitude
                                     : QStringLiteral("کسری: ") + (redDeficit ? Test::red(magnitude) : magnitude);
    // No trailing blank without a unit: a right-to-left line would push its first letter out.
    return unit.isEmpty() ? line : line + QLatin1Char(' ') + unit;
}

// A price line: a line break, the caption and the price with the currency.
QString priceLine(const LoadContext& context, const QString& caption, double price, bool bold)
{
    const QString amount = Formater::formater(price, context.style);
    return QLatin1Char('\n') + caption + (bold ? Test::bold(amount) : amount) + QLatin1Char(' ') + context.currency;
}

bool typeAllowed(const QString& tableName, const QString& type)
{
    if (tableName == u"0" || tableName == u"1")
        return type == tableName;
    return true;
}

const QStringList kProductColumns{Product::ID,        Tables::INSERT_BY_USER, Product::NAME,       Product::TYPE,
                                  Product::MAIN_GROUP, Product::SUB_GROUP,     Product::UNIT,       Product::ZARIB,
                                  Product::PRODUCT_CODE, Product::BAR_CODE,    Product::TAGS,       Product::SELL_PRICE,
                                  Product::BUY_PRICE,  Product::IS_ADVANCED_PRODUCT};
const QStringList kSkuColumns{SKU::ID, SKU::PRODUCT_ID, SKU::NAME, SKU::TYPE, SKU::SELL_PRICE, SKU::BUY_PRICE};

// Who inserted each product with variants: its SKUs go by it.
using Owners = QHash<qint64, QString>;

void loadProducts(const LoadContext& context, QList<ProductPickRow>& rows, Owners& owners)
{
    const QHash<QString, int> at = ListRow::positions(kProductColumns);
    const QList<QVariantList> values = DB::queryLists(
        QStringLiteral("SELECT %1 FROM product WHERE remove = 0 AND archive = 0 ORDER BY id").arg(kProductColumns.join(u", ")));
    for (const QVariantList& value : values) {
        const ListRow row(value, at);
        if (!typeAllowed(context.options.table_name, row.text(Product::TYPE)))
            continue;
        const QString insertedBy = row.text(Tables::INSERT_BY_USER);
        if (!context.product.allows(insertedBy))
            continue;
        ProductPickRow item{.product_id = row.whole(Product::ID),
                            .type = row.whole(Product::TYPE),
                            .kind = ProductPickRow::Product,
                            .name = row.text(Product::NAME),
                            .code = row.text(Product::PRODUCT_CODE) + QLatin1Char(' ') + row.text(Product::BAR_CODE),
                            .unit = row.text(Product::UNIT),
                            .zarib = row.number(Product::ZARIB),
                            .main_group = row.whole(Product::MAIN_GROUP),
                            .sub_group = row.whole(Product::SUB_GROUP),
                            .tags = ProductCategory::tagsOf(row.text(Product::TAGS)),
                            .variants = row.whole(Product::IS_ADVANCED_PRODUCT) == 1};
        item.filter_main_group = item.main_group;
        item.filter_sub_group = item.sub_group;
        if (context.options.stockShown && context.stock.allows(insertedBy)) {
            const inventory_i stock = context.productStock.value(item.product_id);
            item.stock = item.variants || item.zarib == 0 ? stock.INVENTORY
                                                          : Common::sum({stock.INVENTORY, stock.SUB_INVENTORY / item.zarib});
            item.info = stockLine(item.stock, item.unit, true, context.style);
        }
        item.info += priceLine(context, QStringLiteral("قیمت فروش: "), row.number(Product::SELL_PRICE), true);
        if (context.options.buyPriceShown && context.buyPrice.allows(insertedBy))
            item.info += priceLine(context, QStringLiteral("قیمت خرید: "), row.number(Product::BUY_PRICE), true);
        if (item.variants) {
            item.kind = ProductPickRow::Variants;
            owners.insert(item.product_id, insertedBy);
        }
        rows.append(std::move(item));
    }
}

// The SKUs of the products with variants, in the products' order, each product's in insertion order.
void loadSkus(const LoadContext& context, QList<ProductPickRow>& rows, const Owners& owners)
{
    if (owners.isEmpty())
        return;
    const QHash<QString, int> at = ListRow::positions(kSkuColumns);
    const QList<QVariantList> values = DB::queryLists(
        QStringLiteral("SELECT %1 FROM sku WHERE remove = 0 AND archive = 0 ORDER BY id").arg(kSkuColumns.join(u", ")));
    QHash<qint64, QList<int>> byProduct;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const ListRow row(values[i], at);
        if (typeAllowed(context.options.table_name, row.text(SKU::TYPE)))
            byProduct[row.whole(SKU::PRODUCT_ID)].append(int(i));
    }
    const qsizetype products = rows.size();
    for (qsizetype p = 0; p < products; ++p) {
        if (rows[p].kind != ProductPickRow::Variants)
            continue;
        const ProductPickRow product = rows[p];
        const QString owner = owners.value(product.product_id);
        for (const int i : byProduct.value(product.product_id)) {
            const ListRow row(values[i], at);
            ProductPickRow item{.product_id = product.product_id,
                                .sku_id = row.whole(SKU::ID),
                                .kind = ProductPickRow::Sku,
                                .name = row.text(SKU::NAME),
                                .main_group = product.main_group,
                                .sub_group = product.sub_group};
            if (context.options.stockShown && context.stock.allows(owner)) {
                item.stock = context.skuStock.value(item.sku_id);
                item.info = stockLine(item.stock, product.unit, false, context.style);
            }
            item.info += priceLine(context, QStringLiteral("قیمت فروش: "), row.number(SKU::SELL_PRICE), false);
            // The buy-price setting leaves SKUs alone; only the right hides theirs.
            if (context.buyPrice.allows(owner))
                item.info += priceLine(context, QStringLiteral("قیمت خرید: "), row.number(SKU::BUY_PRICE), false);
            rows.append(std::move(item));
        }
    }
}

bool alphabetical(const ProductPickRow& a, const ProductPickRow& b)
{
    return FarsiUtils::comparePersianSmart(a.name, b.name) < 0;
}

} // namespace

QList<ProductPickRow> ProductPickLoader::load(const ProductPickLoad& options)
{
    const QString user = Login::getLoginUserName();
    LoadContext context{.options = options,
                        .product = Right::of(QStringLiteral("view_product"), user),
                        .stock = Right::of(QStringLiteral("view_inventory"), user),
                        .buyPrice = Right::of(QStringLiteral("view_buy_price"), user)};
    QList<ProductPickRow> rows;
    if (context.product.level == 0)
        return rows;
    if (options.stockShown) {
        for (const inventory_i& stock : Inventory::getAllProductInventory())
            context.productStock.insert(stock.PRODUCT_ID, stock);
        context.skuStock = Inventory::getAllSkuInventory();
    }
    Owners owners;
    loadProducts(context, rows, owners);
    loadSkus(context, rows, owners);
    if (options.groupView)
        addHeaders(rows);
    return rows;
}

void ProductPickLoader::addHeaders(QList<ProductPickRow>& rows)
{
    QSet<qint64> seen;
    const qsizetype count = rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 main = rows[i].main_group;
        const qint64 sub = rows[i].sub_group;
        if (main == 0 || seen.contains(sub))
            continue;
        if (sub > 0) {
            rows.append({.kind = ProductPickRow::SubGroup, .name = ProductCategory::getName(sub), .main_group = main, .sub_group = sub});
            seen.insert(sub);
        }
        if (!seen.contains(main)) {
            rows.append({.kind = ProductPickRow::MainGroup, .name = ProductCategory::getName(main), .main_group = main});
            seen.insert(main);
        }
    }
}

QList<int> ProductPickLoader::finalizeGrouping(QList<ProductPickRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProductPickRow& a, const ProductPickRow& b) { return a.main_group < b.main_group; });
    QList<int> top;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProductPickRow& row = rows[i];
        if (row.kind == ProductPickRow::MainGroup
            || (row.main_group <= 0 && row.kind != ProductPickRow::SubGroup && row.kind != ProductPickRow::Sku))
            top.append(int(i));
    }
    std::stable_sort(top.begin(), top.end(), [&rows](int a, int b) { return rows[a].main_group > rows[b].main_group; });
    return top;
}

QList<int> ProductPickLoader::flatTopLevel(const QList<ProductPickRow>& rows)
{
    QList<int> top;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != ProductPickRow::Sku)
            top.append(int(i));
    }
    sortByListOrder(top, rows);
    return top;
}

void ProductPickLoader::sortByListOrder(QList<int>& indices, const QList<ProductPickRow>& rows)
{
    const QString order = Settings::getString(SORT_SETTING, QStringLiteral("inventory"));
    if (order == u"inventory") {
        std::stable_sort(indices.begin(), indices.end(), [&rows](int a, int b) { return rows[a].stock > rows[b].stock; });
    } else if (order == u"newest") {
        std::reverse(indices.begin(), indices.end());
    } else {
        std::stable_sort(indices.begin(), indices.end(), [&rows](int a, int b) { return alphabetical(rows[a], rows[b]); });
    }
}
