#include "data/product/Product.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "core/Test.h"
#include "data/DB.h"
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

Ingredient ingredient(qint64 skuId, qint64 productId, qint64 serviceId)
{
    const QString count = QStringLiteral("عدد");
    if (skuId >= 1) {
        return {SKU::getName(skuId), Product::getUnit(SKU::getProuctId(skuId), count),
                SKU::getPrice(skuId, SKU::SELL_PRICE)};
    }
    if (productId >= 1)
        return {Product::getName(productId), Product::getUnit(productId, count), Product::getPrice(productId, Product::SELL_PRICE)};
    if (serviceId >= 1)
        return {Service::getName(serviceId), Service::getUnit(serviceId, count), Service::getPrice(serviceId, Service::PRICE)};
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
    const QString text = DB::value(QStringLiteral("SELECT formula FROM product WHERE product_id = ?"), {id}).toString();
    QList<QStringList> lines;
    for (const std::shared_ptr<ListStruct>& line : ListStruct::decode4Production(text).rows) {
        const ListStruct& row = *line;
        const Ingredient item = ingredient(row.sku_id, row.product_id, row.service_id);
        const QString fee = row.fee == -1 ? Formater::formater(item.price) + Test::small(QStringLiteral(" (قیمت روز) "))
                                          : Formater::formater(row.fee);
        lines.append({item.name, withUnit(row.count, item.unit), fee});
    }
    return formulaTable(lines);
}

QWidget* Product::getFormulaAsWidgetForInOut(qint64 productionInOutId)
{
    const QList<QVariantList> ids = DB::queryLists(
        QStringLiteral("SELECT in_out_id FROM in_out WHERE remove = 0 AND production_inout_id = ?") + G::yearQuery(),
        {productionInOutId, G::year()});
    QList<QStringList> lines;
    for (const QVariantList& id : ids) {
        const InOut_i row = InOut::getInstance(id.value(0).toLongLong());
        const Ingredient item = ingredient(row.SKU_ID, row.PRODUCT_ID, row.SERVICE_ID);
        lines.append({item.name, withUnit(row.OUTPUT, item.unit), Formater::formater(row.FEE)});
    }
    return formulaTable(lines);
}
