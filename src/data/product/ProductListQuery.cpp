#include "data/product/ProductListQuery.h"

#include "data/DB.h"
#include "data/product/LedgerQuery.h"
#include "data/product/ProductCategory.h"

namespace {

// The columns productOf and skuOf read, in their order; after a product's, who inserted
// it, and after a SKU's, who inserted its product.
const QStringList kProductColumns{
    Product::ID,       Product::PRODUCT_CODE, Product::BAR_CODE,      Product::NAME,           Product::TYPE,
    Product::IS_ADVANCED_PRODUCT, Product::MAIN_GROUP, Product::SUB_GROUP, Product::TAGS,  Product::UNIT,
    Product::UNIT_SUB, Product::BUY_PRICE,    Product::ZARIB,         Product::SELL_PRICE,     Product::SELL_PRICE2,
    Product::BUY_PRICE_SUB, Product::SELL_PRICE_SUB, Product::SELL_PRICE_SUB2, Product::INVOICE_INFO, Tables::INFO,
    Tables::UPDATE_TIME_MILLI, Tables::INSERT_BY_USER};
const QStringList kSkuColumns{SKU::ID,         SKU::PRODUCT_ID, SKU::NAME,     SKU::BUY_PRICE,
                              SKU::SELL_PRICE, SKU::SELL_PRICE2, SKU::BAR_CODE, SKU::TYPE};

// The condition of a read, the columns named after `alias`.
QString where(const ProductRowsOptions& options, const QString& alias)
{
    QString sql = QStringLiteral(" WHERE %1remove = 0").arg(alias);
    if (options.archived != Archived::Included)
        sql += QStringLiteral(" AND %1archive = %2").arg(alias).arg(options.archived == Archived::Only ? 1 : 0);
    return sql;
}

QString order(const ProductRowsOptions& options, const QString& alias)
{
    if (options.sort == 10)
        return QStringLiteral(" ORDER BY %1update_time_milli DESC").arg(alias);
    return QStringLiteral(" ORDER BY %1id %2").arg(alias, options.sort == 2 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// The rows a read may give, counted first: the list is allocated once instead of moving
// its records as it grows.
template <typename Record>
QList<Record> sized(const QString& from, const QString& condition)
{
    QList<Record> records;
    records.reserve(DB::value(QStringLiteral("SELECT COUNT(*) FROM ") + from + condition).toLongLong());
    return records;
}

// Fills a record made in its place in the list: a record built aside and moved in would
// touch each of its many fields twice.
void readProduct(const LedgerQuery& row, Product_i& product)
{
    product.ID = row.integer(0);
    product.PRODUCT_CODE = row.string(1);
    product.BAR_CODE = row.string(2);
    product.NAME = row.string(3);
    product.TYPE = int(row.integer(4));
    product.IS_ADVANCED_PRODUCT = row.integer(5) == 1;
    product.MAIN_GROUP = row.integer(6);
    product.SUB_GROUP = row.integer(7);
    product.TAGS = ProductCategory::tagsOf(row.string(8));
    product.UNIT = row.string(9);
    product.UNIT_SUB = row.string(10);
    product.BUY_PRICE = row.amount(11);
    product.ZARIB = row.amount(12);
    product.SELL_PRICE = row.amount(13);
    product.SELL_PRICE2 = row.amount(14);
    product.BUY_PRICE_SUB = row.amount(15);
    product.SELL_PRICE_SUB = row.amount(16);
    product.SELL_PRICE_SUB2 = row.amount(17);
    product.INVOICE_INFO = row.string(18);
    product.INFO = row.string(19);
    product.UPDATE_TIME_MILLI = row.integer(20);
    product.INSERT_BY_USER = row.string(21);
}

SKU_i skuOf(const LedgerQuery& row)
{
    return {.ID = row.integer(0),
            .PRODUCT_ID = row.integer(1),
            .NAME = row.string(2),
            .BUY_PRICE = row.amount(3),
            .SELL_PRICE = row.amount(4),
            .SELL_PRICE2 = row.amount(5),
            .BAR_CODE = row.string(6),
            .TYPE = row.integer(7)};
}

} // namespace

QList<Product_i> ProductListQuery::products(const ProductRowsOptions& options)
{
    const QString condition = where(options, QString());
    LedgerQuery row(nullptr, QStringLiteral("SELECT %1 FROM product").arg(kProductColumns.join(u", ")) + condition
                                 + order(options, QString()));
    QList<Product_i> products = sized<Product_i>(QStringLiteral("product"), condition);
    while (row.next()) {
        if (options.rights.showsProduct(row.string(int(kProductColumns.size()) - 1)))
            readProduct(row, products.emplace_back());
    }
    return products;
}

QList<SKU_i> ProductListQuery::skus(const ProductRowsOptions& options)
{
    QStringList select;
    for (const QString& column : kSkuColumns)
        select << QStringLiteral("s.") + column;
    const QString condition = where(options, QStringLiteral("s."));
    // The oldest row of a product stands for it, as in every read by identifier.
    LedgerQuery row(nullptr,
                    QStringLiteral("SELECT %1, (SELECT insert_by_user FROM product p WHERE p.product_id = s.product_id "
                                   "ORDER BY p.id LIMIT 1) FROM sku s")
                            .arg(select.join(u", "))
                        + condition + order(options, QStringLiteral("s.")));
    QList<SKU_i> skus = sized<SKU_i>(QStringLiteral("sku s"), condition);
    while (row.next()) {
        if (options.rights.showsProduct(row.string(int(kSkuColumns.size()))))
            skus.append(skuOf(row));
    }
    return skus;
}
