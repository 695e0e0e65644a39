/*
 * Builds the product picker's rows as one list and puts them in order. load() reads the rights
 * and, when wanted, the stock into a LoadContext; loadProducts() appends the product rows and
 * remembers the parents with variants, loadSkus() appends the SKUs of those parents, and
 * addHeaders() adds the groups that the rows carry. The ordering functions hand out positions in
 * that list, so finalizeGrouping(), which moves the rows themselves, makes positions taken before
 * it stale.
 */
#include "pages/pickers/ProductPickLoader.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "data/Settings.h"
#include "data/product/Inventory.h"
#include "data/product/ProductCategory.h"
#include "data/product/ProductListQuery.h"

namespace {

// What a load reads once and every row uses.
struct LoadContext {
    ProductPickLoad options;
    ProductListRights rights;
    QHash<qint64, inventory_i> productStock{};
    QHash<qint64, double> skuStock{};
};

// Only "0" and "1" narrow the load, by comparing the number as text; any other table name lets
// every type through.
bool typeAllowed(const QString& tableName, qint64 type)
{
    if (tableName == u"0" || tableName == u"1")
        return QString::number(type) == tableName;
    return true;
}

// The products with variants by identifier: their SKUs go by them.
using Parents = QHash<qint64, Product_i>;

void loadProducts(const LoadContext& context, QList<ProductPickRow>& rows, Parents& parents)
{
    const QList<Product_i> products = ProductListQuery::products({.rights = context.rights});
    rows.reserve(products.size());
    for (const Product_i& product : products) {
        if (!typeAllowed(context.options.table_name, product.TYPE))
            continue;
        ProductPickRow item{.product_id = product.ID,
                            .type = product.TYPE,
                            .kind = ProductPickRow::Product,
                            .name = product.NAME,
                            .code = product.PRODUCT_CODE + QLatin1Char(' ') + product.BAR_CODE,
                            .unit = product.UNIT,
                            .zarib = product.ZARIB,
                            .main_group = product.MAIN_GROUP,
                            .sub_group = product.SUB_GROUP,
                            .tags = product.TAGS,
                            .variants = product.IS_ADVANCED_PRODUCT};
        // Set on product rows alone; SKU and header rows keep 0 in both filter fields.
        item.filter_main_group = item.main_group;
        item.filter_sub_group = item.sub_group;
        if (context.options.stockShown && context.rights.showsStock(product)) {
            // A product without a stock record gets a default inventory_i here, not an error.
            const inventory_i stock = context.productStock.value(item.product_id);
            // The sub-unit stock is turned into whole units by zarib: 4 units, 6 sub-units and a
            // zarib of 12 give 4 + 6 / 12 = 4.5. A zarib of 0 cannot divide, so INVENTORY then
            // stands alone, as it does for a product with variants.
            item.stock = item.variants || item.zarib == 0 ? stock.INVENTORY
                                                          : Common::sum({stock.INVENTORY, stock.SUB_INVENTORY / item.zarib});
            item.stockShown = true;
        }
        item.sell_price = product.SELL_PRICE;
        // When the setting or the right withholds the price it stays unset rather than 0, and
        // info() then leaves the whole line out.
        if (context.options.buyPriceShown && context.rights.showsBuyPrice(product))
            item.buy_price = product.BUY_PRICE;
        if (item.variants) {
            item.kind = ProductPickRow::Variants;
            // loadSkus() checks the rights of a SKU against its product, so the full product is
            // kept for each row marked Variants.
            parents.insert(item.product_id, product);
        }
        rows.append(std::move(item));
    }
}

// The SKUs of the products with variants, in the products' order, each product's in insertion order.
void loadSkus(const LoadContext& context, QList<ProductPickRow>& rows, const Parents& parents)
{
    if (parents.isEmpty())
        return;
    QHash<qint64, QList<SKU_i>> byProduct;
    for (const SKU_i& sku : ProductListQuery::skus()) {
        // A SKU is tested by its own type, besides its product's: if the product was left out, its
        // SKUs find no row to go by.
        if (typeAllowed(context.options.table_name, sku.TYPE))
            byProduct[sku.PRODUCT_ID].append(sku);
    }
    // Taken before the appends, so the loop below walks the product rows and not the SKUs added
    // behind them.
    const qsizetype products = rows.size();
    qsizetype skus = 0;
    // SKUs whose product was not loaded are counted too, so this is an upper bound for the
    // reserve.
    for (const QList<SKU_i>& of : std::as_const(byProduct))
        skus += of.size();
    rows.reserve(products + skus);
    for (qsizetype p = 0; p < products; ++p) {
        if (rows[p].kind != ProductPickRow::Variants)
            continue;
        const auto found = byProduct.constFind(rows[p].product_id);
        if (found == byProduct.constEnd())
            continue;
        // By value: the rows grow below. The parent and its SKUs are read in place.
        const qint64 productId = rows[p].product_id;
        const qint64 mainGroup = rows[p].main_group;
        const qint64 subGroup = rows[p].sub_group;
        const QString unit = rows[p].unit;
        // Read without a check: loadProducts() stored a parent for every row it marked Variants.
        const Product_i& parent = *parents.constFind(productId);
        for (const SKU_i& sku : *found) {
            ProductPickRow item{.product_id = productId,
                                .sku_id = sku.ID,
                                .kind = ProductPickRow::Sku,
                                .name = sku.NAME,
                                .unit = unit,
                                .main_group = mainGroup,
                                .sub_group = subGroup,
                                .sell_price = sku.SELL_PRICE};
            if (context.options.stockShown && context.rights.showsStock(parent)) {
                item.stock = context.skuStock.value(item.sku_id);
                item.stockShown = true;
            }
            // The buy-price setting leaves SKUs alone; only the right hides theirs.
            if (context.rights.showsBuyPrice(parent))
                item.buy_price = sku.BUY_PRICE;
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
    LoadContext context{.options = options, .rights = ProductListRights::current()};
    QList<ProductPickRow> rows;
    // Without the product right the list is empty, and neither stock nor products are read.
    if (context.rights.product == 0)
        return rows;
    if (options.stockShown) {
        for (const inventory_i& stock : Inventory::getAllProductInventory())
            context.productStock.insert(stock.PRODUCT_ID, stock);
        context.skuStock = Inventory::getAllSkuInventory();
    }
    Parents parents;
    // The order matters: loadProducts() fills parents, loadSkus() needs them and the product rows,
    // and addHeaders() reads the groups from the finished rows.
    loadProducts(context, rows, parents);
    loadSkus(context, rows, parents);
    if (options.groupView)
        addHeaders(rows);
    return rows;
}

void ProductPickLoader::addHeaders(QList<ProductPickRow>& rows)
{
    // Holds main groups and sub-groups together, since both are identifiers that
    // ProductCategory::getName() resolves. For rows with (main, sub) of (5, 0), (5, 8) and (5, 8),
    // the first adds header 5, the second header 8, and the third is skipped.
    QSet<qint64> seen;
    // The headers are appended to the list being walked; the fixed count keeps the loop off them.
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
    // Brings each main group's rows together; being stable, it keeps the load order within a
    // group.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProductPickRow& a, const ProductPickRow& b) { return a.main_group < b.main_group; });
    QList<int> top;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProductPickRow& row = rows[i];
        if (row.kind == ProductPickRow::MainGroup
            || (row.main_group <= 0 && row.kind != ProductPickRow::SubGroup && row.kind != ProductPickRow::Sku))
            top.append(int(i));
    }
    // Turns the ascending order round for the top level alone: groups 0, 3 and 7 show as 7, 3,
    // then the products of 0. The positions stay valid because the rows no longer move.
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
        // Rows without a stock line count as 0, so they stand between positive stock and deficits;
        // equal stocks keep their incoming order.
        std::stable_sort(indices.begin(), indices.end(), [&rows](int a, int b) { return rows[a].stock > rows[b].stock; });
    } else if (order == u"newest") {
        // This gives newest first only if the positions arrive in insertion order, as
        // flatTopLevel() passes them.
        std::reverse(indices.begin(), indices.end());
    } else {
        std::stable_sort(indices.begin(), indices.end(), [&rows](int a, int b) { return alphabetical(rows[a], rows[b]); });
    }
}
