#include "data/order/OrderLines.h"

#include <QSet>

#include "core/Common.h"
#include "core/Test.h"
#include "data/IdList.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/product/Inventory.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"

namespace {

// The product values a full line is made of besides its fee.
struct Source {
    QString name;
    QString unit;
    QString unitSub;
    QString invoiceInfo;
    double zarib = 0;
    double tax = 0;
};

// The values of the product's local row `row`, read as the one read of every product reads them.
Source rowSource(qint64 row)
{
    LedgerQuery rows(nullptr, QStringLiteral("SELECT name, unit, unit_sub, invoice_info, zarib, tax FROM product WHERE id = ?"),
                     {row});
    if (!rows.next())
        return {};
    return {.name = rows.string(0),
            .unit = rows.string(1),
            .unitSub = rows.string(2),
            .invoiceInfo = rows.string(3),
            .zarib = rows.amount(4),
            .tax = rows.amount(5)};
}

Source productSource(qint64 id)
{
    const Product_i product = Product::getInstance(id);
    return {.name = product.NAME,
            .unit = product.UNIT,
            .unitSub = product.UNIT_SUB,
            .invoiceInfo = product.INVOICE_INFO,
            .zarib = product.ZARIB,
            .tax = product.TAX};
}

// The price in `column` of each product in one read, from the product's first local row,
// removed or not, as Product::getInstance reads it; a product without a row has none.
QHash<qint64, double> catalogFees(const QList<qint64>& ids, const QString& column)
{
    QHash<qint64, double> fees;
    if (ids.isEmpty())
        return fees;
    LedgerQuery rows(nullptr,
                     QStringLiteral("SELECT product_id, %1 FROM product WHERE product_id IN (SELECT value FROM json_each(?)) ORDER BY id DESC")
                         .arg(column),
                     QVariantList{IdList::json(ids)});
    // Newest row first: the first row of a product is written last.
    while (rows.next())
        fees.insert(rows.integer(0), rows.amount(1));
    return fees;
}

} // namespace

OrderLines OrderLines::build(qint64 catalogId, const QStringList& chosenKeys)
{
    OrderLines built;
    // The defaults are read once, not once a line.
    built.blank_ = std::make_shared<const ListStruct>();
    if (catalogId >= 1) {
        const Catalog_i catalog = Catalog::getInstance(catalogId);
        built.priceColumn_ = Catalog::priceColume(catalog.PRICE_ID);
        QList<qint64> ids;
        for (const QString& key : Catalog::getKeys(catalog.CONTENT)) {
            if (key.contains(u"sku") || !key.contains(u"product"))
                continue;
            const qint64 id = Test::tInt(QString(key).remove(QStringLiteral("product")));
            if (id < 1)
                continue;
            // A negative stock counts as in stock.
            if (catalog.SHOW_ONLY_AVAILABLE_GOODS && Inventory::getProductInventorySlow(id).INVENTORY == 0)
                continue;
            ids.append(id);
        }
        const QHash<qint64, double> fees = catalogFees(ids, built.priceColumn_);
        for (const qint64 id : ids)
            built.lines_.append({.productId = id, .fee = fees.value(id)});
        return built;
    }
    built.priceColumn_ = Product::SELL_PRICE;
    // A key is taken only in the exact form productKey gives.
    QSet<qint64> only;
    for (const QString& key : chosenKeys) {
        if (const qint64 id = Product::keyId(key); Product::productKey(id) == key)
            only.insert(id);
    }
    const bool chosen = !chosenKeys.isEmpty();
    LedgerQuery rows(nullptr, QStringLiteral("SELECT id, product_id, sell_price FROM product WHERE remove = 0 ORDER BY id DESC"));
    while (rows.next()) {
        const qint64 id = rows.integer(1);
        if (chosen && !only.contains(id))
            continue;
        built.lines_.append({.row = rows.integer(0), .productId = id, .fee = rows.amount(2)});
    }
    return built;
}

OrderLines OrderLines::ofOrder(qint64 catalogId, const QStringList& chosenKeys, qint64 orderId)
{
    OrderLines lines = build(catalogId, chosenKeys);
    if (orderId > 0)
        lines.restoreCounts(Order::getInstance(orderId).CONTENT);
    return lines;
}

const std::shared_ptr<ListStruct>& OrderLines::full(qsizetype index) const
{
    std::shared_ptr<ListStruct>& made = made_[index];
    if (made)
        return made;
    const Line& at = lines_.at(index);
    const Source product = at.row != 0 ? rowSource(at.row) : productSource(at.productId);
    made = std::make_shared<ListStruct>(*blank_);
    made->product_id = at.productId;
    made->name = product.name;
    made->unit = product.unit;
    made->sub_unit = product.unitSub;
    made->invoice_info = product.invoiceInfo;
    made->haveSubProduct = product.zarib != 0;
    made->tax = product.tax;
    made->selectedPriceColumName = priceColumn_;
    made->fee = at.fee;
    made->count = at.count;
    return made;
}

void OrderLines::setCount(qsizetype index, double count)
{
    lines_[index].count = count;
    full(index)->count = count;
}

void OrderLines::restoreCounts(const QString& content)
{
    QHash<qint64, double> counts;
    // SKU and service lines are kept apart by the saver: their counts are not a product's.
    for (const auto& stored : ListStruct::decode(content).rows) {
        if (isOffered(*stored))
            counts.insert(stored->product_id, stored->count);
    }
    if (counts.isEmpty())
        return;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (const auto at = counts.constFind(lines_.at(i).productId); at != counts.cend())
            setCount(i, *at);
    }
}

OrderTotals OrderLines::totals() const
{
    OrderTotals totals;
    for (const Line& line : lines_) {
        if (line.count <= 0)
            continue;
        ++totals.lines;
        totals.count = Common::sum2(totals.count, line.count);
        totals.amount = Common::sum2(totals.amount, Common::multiply(line.count, line.fee));
    }
    return totals;
}

ListRows OrderLines::counted() const
{
    ListRows kept;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_.at(i).count > 0)
            kept.append(full(i));
    }
    return kept;
}

bool OrderLines::isOffered(const ListStruct& line)
{
    return line.product_id >= 1 && line.sku_id < 1;
}
