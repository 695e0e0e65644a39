/*
 * Shows what a product is made of as a table of ingredient, count and unit price. One path decodes
 * the product's stored formula, the other reads the ingredient rows of a production already
 * booked; both name their rows through ingredient() and end in formulaTable(). The record view of
 * a product is opened from here as well.
 */
#include "data/product/Product.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/ListStruct.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "kit/table/MyTable.h"
#include "pages/product/ProductUi.h"

namespace {

// An ingredient's name, unit and current price, by whichever of SKU, product or service it names.
struct Ingredient {
    QString name;
    QString unit;
    double price{};
};

// The ids are tried in a fixed order, so a row with both a SKU and a product id is named by its
// SKU. An id below 1 counts as not set; with none set the result is an empty name and unit and a
// price of 0.
Ingredient ingredient(qint64 skuId, qint64 productId, qint64 serviceId)
{
    const QString count = QStringLiteral("عدد");
    const auto unitOr = [&count](const QString& unit) { return unit.isEmpty() ? count : unit; };
    if (skuId >= 1) {
        const SKU_i sku = SKU::getInstance(skuId);
        // The unit is looked up on the product the SKU belongs to, while name and price are the
        // SKU's own.
        return {sku.NAME, Product::getUnit(sku.PRODUCT_ID, count), sku.SELL_PRICE};
    }
    if (productId >= 1) {
        const Product_i product = Product::getInstance(productId);
        return {product.NAME, unitOr(product.UNIT), product.SELL_PRICE};
    }
    if (serviceId >= 1) {
        const Service_i service = Service::getInstance(serviceId);
        return {service.NAME, unitOr(service.UNIT), service.PRICE};
    }
    return {};
}

QString withUnit(double count, const QString& unit)
{
    return Formater::formater(count) + u' ' + (unit.isEmpty() ? unit : Test::small(unit));
}

// The table inside a sideways scroll that starts at its right-hand end.
QWidget* formulaTable(const QList<QStringList>& lines)
{
    QList<QStringList> rows{{QStringLiteral("مواد اولیه یا خدمت"), QStringLiteral("تعداد"),
                             QStringLiteral("فی ") + G::currencyParantez()}};
    rows += lines;
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("formula"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLayoutDirection(Qt::RightToLeft);
    auto* table = new MyTable(rows);
    area->setWidget(table);
    // Vertical scrolling is off, so the height must hold the whole table; the scroll bar's height
    // is added so that it does not cover the last row.
    area->setFixedHeight(table->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
    return area;
}

} // namespace

void Product::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}

QWidget* Product::getFormulaAsWidget(qint64 id)
{
    QList<QStringList> lines;
    for (const std::shared_ptr<ListStruct>& line : ListStruct::decode4Production(getInstance(id).FORMULA).rows) {
        const ListStruct& row = *line;
        const Ingredient item = ingredient(row.sku_id, row.product_id, row.service_id);
        // A fee of -1 marks a line without a fixed price: it shows the ingredient's current price
        // with a note saying so. Any other fee, 0 included, is shown as stored.
        const QString fee = row.fee == -1 ? Formater::formater(item.price) + Test::small(QStringLiteral(" (قیمت روز) "))
                                          : Formater::formater(row.fee);
        lines.append({item.name, withUnit(row.count, item.unit), fee});
    }
    return formulaTable(lines);
}

QWidget* Product::getFormulaAsWidgetForInOut(qint64 productionInOutId)
{
    QList<QStringList> lines;
    for (const InOut_i& row : InOut::ingredientsOf(productionInOutId)) {
        const Ingredient item = ingredient(row.SKU_ID, row.PRODUCT_ID, row.SERVICE_ID);
        // The count is what the row took out, its OUTPUT, and the fee is the one stored on the
        // row; the ingredient's current price is not used here.
        lines.append({item.name, withUnit(row.OUTPUT, item.unit), Formater::formater(row.FEE)});
    }
    return formulaTable(lines);
}
