#include "data/order/OrderLines.h"

#include <QSet>

#include "core/Common.h"
#include "core/Test.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/product/Inventory.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"

namespace {

// The product values a line is made of.
struct Source {
    qint64 id = 0;
    QString name;
    QString unit;
    QString unitSub;
    QString invoiceInfo;
    double zarib = 0;
    double tax = 0;
    QString priceColumn;
    double fee = 0;
};

std::shared_ptr<ListStruct> lineOf(const ListStruct& blank, const Source& product)
{
    auto line = std::make_shared<ListStruct>(blank);
    line->product_id = product.id;
    line->name = product.name;
    line->unit = product.unit;
    line->sub_unit = product.unitSub;
    line->invoice_info = product.invoiceInfo;
    line->haveSubProduct = product.zarib != 0;
    line->tax = product.tax;
    line->selectedPriceColumName = product.priceColumn;
    line->fee = product.fee;
    return line;
}

ListRows fromCatalog(const ListStruct& blank, qint64 catalogId)
{
    const Catalog_i catalog = Catalog::getInstance(catalogId);
    const QString column = catalog.PRICE_ID != 0 ? Product::SELL_PRICE2 : Product::SELL_PRICE;
    ListRows lines;
    for (const QString& key : Catalog::getKeys(catalog.CONTENT)) {
        if (key.contains(u"sku") || !key.contains(u"product"))
            continue;
        const qint64 id = Test::tInt(QString(key).remove(QStringLiteral("product")));
        if (id < 1)
            continue;
        // A negative stock counts as in stock.
        if (catalog.SHOW_ONLY_AVAILABLE_GOODS && Inventory::getProductInventorySlow(id).INVENTORY == 0)
            continue;
        const Product_i product = Product::getInstance(id);
        lines.append(lineOf(blank, {.id = id,
                                    .name = product.NAME,
                                    .unit = product.UNIT,
                                    .unitSub = product.UNIT_SUB,
                                    .invoiceInfo = product.INVOICE_INFO,
                                    .zarib = product.ZARIB,
                                    .tax = product.TAX,
                                    .priceColumn = column,
                                    .fee = catalog.PRICE_ID != 0 ? product.SELL_PRICE2 : product.SELL_PRICE}));
    }
    return lines;
}

// Every live product in one read, newest first; with `only`, those of its keys.
ListRows fromProducts(const ListStruct& blank, const QSet<QString>& only)
{
    LedgerQuery rows(nullptr, QStringLiteral("SELECT product_id, name, unit, unit_sub, invoice_info, zarib, tax, sell_price "
                                             "FROM product WHERE remove = 0 ORDER BY id DESC"));
    ListRows lines;
    while (rows.next()) {
        const qint64 id = rows.integer(0);
        if (!only.isEmpty() && !only.contains(Product::productKey(id)))
            continue;
        lines.append(lineOf(blank, {.id = id,
                                    .name = rows.string(1),
                                    .unit = rows.string(2),
                                    .unitSub = rows.string(3),
                                    .invoiceInfo = rows.string(4),
                                    .zarib = rows.amount(5),
                                    .tax = rows.amount(6),
                                    .priceColumn = Product::SELL_PRICE,
                                    .fee = rows.amount(7)}));
    }
    return lines;
}

} // namespace

ListRows OrderLines::build(qint64 catalogId, const QStringList& chosenKeys)
{
    // One line with the defaults (the default store among them), copied for each product:
    // the defaults are read once, not once a line.
    const ListStruct blank;
    if (catalogId >= 1)
        return fromCatalog(blank, catalogId);
    const QSet<QString> only(chosenKeys.cbegin(), chosenKeys.cend());
    return fromProducts(blank, only);
}

void OrderLines::restoreCounts(const ListRows& lines, const QString& content)
{
    QHash<qint64, double> counts;
    // SKU and service lines are kept apart by the saver: their counts are not a product's.
    for (const auto& stored : ListStruct::decode(content).rows) {
        if (isOffered(*stored))
            counts.insert(stored->product_id, stored->count);
    }
    for (const auto& line : lines) {
        if (const auto at = counts.constFind(line->product_id); at != counts.cend())
            line->count = *at;
    }
}

ListRows OrderLines::ofOrder(qint64 catalogId, const QStringList& chosenKeys, qint64 orderId)
{
    const ListRows lines = build(catalogId, chosenKeys);
    if (orderId > 0)
        restoreCounts(lines, Order::getInstance(orderId).CONTENT);
    return lines;
}

OrderTotals OrderLines::totals(const ListRows& lines)
{
    OrderTotals totals;
    for (const auto& line : lines) {
        if (line->count <= 0)
            continue;
        ++totals.lines;
        totals.count = Common::sum2(totals.count, line->count);
        totals.amount = Common::sum2(totals.amount, Common::multiply(line->count, line->fee));
    }
    return totals;
}

bool OrderLines::isOffered(const ListStruct& line)
{
    return line.product_id >= 1 && line.sku_id < 1;
}
