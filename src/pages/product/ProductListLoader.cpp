/*
 * Loads the product list, completes it with data from other queries, and orders, narrows and
 * scores it. load reads the stock, fetches the products, adds SKU texts, stock and, for the expiry
 * sort, dates, and then sorts. inStore, keeps and score work on products already loaded, so a
 * change of store, filter or search text needs no new product query. The query, the saved
 * preference and sort share the same sort numbers, so these must keep their meaning.
 */
#include "pages/product/ProductListLoader.h"

#include <QHash>

#include <algorithm>

#include "core/FarsiUtils.h"
#include "core/MyDate.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/product/Inventory.h"
#include "data/product/ProductListQuery.h"

namespace {

// Appended to the login name, so each user has a saved sort of their own.
const QString kSortKey = QStringLiteral("product_list_sort");

// The SKUs' bar codes and names of every product with variants, archived SKUs too.
struct SkuTexts {
    QString barcodes;
    QString names;
};

QHash<qint64, SkuTexts> skuTexts()
{
    QHash<qint64, SkuTexts> texts;
    for (const SKU_i& sku : ProductListQuery::skus({.archived = Archived::Included})) {
        // The first SKU of a product creates its empty entry here. Each text gets a blank in
        // front, so codes 111 and 222 can follow the product's own code without running into it.
        SkuTexts& text = texts[sku.PRODUCT_ID];
        text.barcodes += QLatin1Char(' ') + sku.BAR_CODE;
        text.names += QLatin1Char(' ') + sku.NAME;
    }
    return texts;
}

void setStock(Product_i& product, const inventory_i& stock)
{
    product.INVENTORY = stock.INVENTORY;
    product.SUB_INVENTORY = stock.SUB_INVENTORY;
    // ZARIB converts the sub stock into main units: with 3, 24 and a ZARIB of 12 the total is 3 +
    // 24 / 12 = 5. A ZARIB of 0 cannot divide, so the sub stock is then left out.
    product.TOTAL_INVENTORY = product.ZARIB == 0 ? stock.INVENTORY : stock.INVENTORY + stock.SUB_INVENTORY / product.ZARIB;
}

void setExpiries(QList<Product_i>& products)
{
    // Grouped once by product, so the loop below need not scan the whole list of movements for
    // each product.
    QHash<qint64, QList<InOut_i>> byProduct;
    for (const InOut_i& move : Product::getProductExpierArray())
        byProduct[move.PRODUCT_ID].append(move);
    for (Product_i& product : products) {
        for (const InOut_i& move : byProduct.value(product.ID)) {
            const qint64 key = ProductListLoader::expiryKey(move.EXPIRY_DATE, move.EXPIRY_DATE_TYPE);
            // Key 0 means no usable date. Only a smaller key replaces the current one, so the
            // earliest expiry wins, and the first among equals. A product's key must therefore
            // start above any real date.
            if (key == 0 || key >= product.EXPIRE_DATE_KEY)
                continue;
            product.EXPIRE_DATE_KEY = key;
            product.EXPIRE_TEXT = QStringLiteral("تاریخ انقضا: ") + QStringLiteral(" : ") + move.EXPIRY_DATE;
            if (move.EXPIRY_DATE_TYPE == 1)
                product.EXPIRE_TEXT += QStringLiteral(" (") + Test::small(move.INFO) + QStringLiteral(")");
        }
    }
}

// The key is a less-than comparison, not a value. The sort is stable, so products that compare
// equal keep the order they came in.
template <typename Key>
void sortBy(QList<Product_i>& products, Key key)
{
    std::stable_sort(products.begin(), products.end(), key);
}

} // namespace

// Falls back to sort 1 while the user has none saved.
int ProductListLoader::getLastSort()
{
    return int(MyPreferences::getPrefrences().getInt(Login::getLoginUserName() + kSortKey).value_or(1));
}

void ProductListLoader::setLastSort(int sort)
{
    MyPreferences::getPrefrences().setInt(Login::getLoginUserName() + kSortKey, sort);
}

// Turns a date into a year, month and day number in the Jalali calendar, so that dates of both
// types compare. Type 1 is Gregorian: 20240320 splits into 2024, 3 and 20, which is 1 Farvardin
// 1403, and returns 14030101. A date that cannot be converted gives 0.
qint64 ProductListLoader::expiryKey(const QString& date, qint64 type)
{
    const qint64 key = MyDate::convertOnlyDateToLongDate(date);
    if (key <= 0 || type != 1)
        return qMax<qint64>(key, 0);
    const auto gregorian = CalendarDate::gregorian(int(key / 10000), int(key / 100 % 100), int(key % 100));
    if (!gregorian)
        return 0;
    const CalendarDate jalali = gregorian->toJalali();
    return qint64(jalali.year()) * 10000 + jalali.month() * 100 + jalali.day();
}

QList<Product_i> ProductListLoader::load(int sort, const ProductListRights& rights)
{
    if (rights.product == 0)
        return {};
    const QList<inventory_i> records = Inventory::getAllProductInventoryUpToDate();
    QHash<qint64, inventory_i> stock;
    stock.reserve(records.size());
    // The first record of a product wins; later ones are passed over.
    for (const inventory_i& record : records)
        if (!stock.contains(record.PRODUCT_ID))
            stock.insert(record.PRODUCT_ID, record);
    QList<Product_i> products = ProductListQuery::products({.sort = sort, .rights = rights});
    QHash<qint64, SkuTexts> skus;
    bool skusRead = false;
    for (Product_i& product : products) {
        if (product.IS_ADVANCED_PRODUCT) {
            // The SKUs are read once, when the first product with variants turns up, so a list
            // without any saves the query.
            if (!skusRead) {
                skus = skuTexts();
                skusRead = true;
            }
            if (const auto texts = skus.constFind(product.ID); texts != skus.constEnd()) {
                // The SKU codes join the product's own, so score can match the product by either.
                product.BAR_CODE += texts->barcodes;
                product.SKU_NAMES = texts->names;
            } else {
                product.SKU_NAMES.clear();
            }
        }
        if (rights.showsStock(product)) {
            // A product without a stock record gets an empty one. Where the rights hide the stock,
            // the fields stay as the query gave them.
            const auto found = stock.constFind(product.ID);
            setStock(product, found != stock.constEnd() ? *found : inventory_i{});
        }
    }
    // Must come before the sort, which compares the keys set here.
    if (sort == 5)
        setExpiries(products);
    ProductListLoader::sort(products, sort);
    return products;
}

void ProductListLoader::sort(QList<Product_i>& products, int sort)
{
    switch (sort) {
    case 3:
        sortBy(products, [](const Product_i& a, const Product_i& b) { return FarsiUtils::comparePersianSmart(a.NAME, b.NAME) < 0; });
        break;
    case 4:
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.TOTAL_INVENTORY > b.TOTAL_INVENTORY; });
        break;
    case 5:
        // Nearest expiry first; products without one keep their order at the end.
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.EXPIRE_DATE_KEY < b.EXPIRE_DATE_KEY; });
        break;
    case 6:
        // The codes are compared as text, in descending order, so "9" comes before "10".
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.PRODUCT_CODE > b.PRODUCT_CODE; });
        break;
    case 7:
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.TOTAL_INVENTORY < b.TOTAL_INVENTORY; });
        break;
    case 11:
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.SELL_PRICE > b.SELL_PRICE; });
        break;
    case 12:
        sortBy(products, [](const Product_i& a, const Product_i& b) { return a.SELL_PRICE < b.SELL_PRICE; });
        break;
    // Any other number leaves the products in the order they came in.
    default:
        break;
    }
}

QList<Product_i> ProductListLoader::inStore(const QList<Product_i>& loaded, qint64 store, const ProductListRights& rights)
{
    if (store == 0)
        return loaded;
    QHash<qint64, inventory_i> stock;
    for (const inventory_i& record : Inventory::getAllProductInventory({.store_id = store})) {
        // Records with nothing in either field are left out, and their products with them;
        // negative stock stays.
        if (record.INVENTORY != 0 || record.SUB_INVENTORY != 0)
            stock.insert(record.PRODUCT_ID, record);
    }
    // The list keeps the sort's order.
    QList<Product_i> kept;
    for (const Product_i& product : loaded) {
        const auto found = stock.constFind(product.ID);
        if (found == stock.constEnd())
            continue;
        // The store's figures go into this copy, so the loaded list keeps its own stock for the
        // next choice of store.
        kept.append(product);
        // The store's stock, and its sign, stand for the product while the store is chosen.
        if (rights.showsStock(product))
            setStock(kept.last(), *found);
    }
    return kept;
}

// A group or subgroup of 0 sets no limit, and neither does a kind other than 0 or 1. A product
// must pass all the tests, but among the tags one match is enough: with 3 and 7 chosen, a product
// tagged 7 passes.
bool ProductListLoader::keeps(const Product_i& product, const ProductListFilter& filter, int kind)
{
    if ((filter.group != 0 && product.MAIN_GROUP != filter.group) || (filter.subGroup != 0 && product.SUB_GROUP != filter.subGroup))
        return false;
    if ((kind == 0 || kind == 1) && product.TYPE != kind)
        return false;
    const std::optional<QList<qint64>>& tags = filter.selected_tags;
    return !tags || tags->isEmpty() || std::any_of(tags->begin(), tags->end(), [&](qint64 tag) { return product.TAGS.contains(tag); });
}

// Relies on the SKU names and codes that load has added. The score is written into the product as
// well as returned.
int ProductListLoader::score(const SearchEngin::Query& query, Product_i& product)
{
    const QString details = product.INFO + QLatin1Char(' ') + product.INVOICE_INFO + QLatin1Char(' ') + product.PRODUCT_CODE
                            + QLatin1Char(' ') + product.SKU_NAMES;
    product.SCORE = query.score(product.NAME, {.barcode = product.BAR_CODE, .details = details});
    return product.SCORE;
}
