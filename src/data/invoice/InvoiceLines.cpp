/*
 * Reads stored in_out rows back into the line structures an invoice page edits, and works out what
 * a line costs. The readers for invoices and returns share one row-to-line conversion, which takes
 * names, units and taxes from the catalogue and rebuilds a production's formula from its component
 * rows; the lines are then sorted by row number. The price functions work on such lines without
 * touching the database, and the total is built on the unit price, so both follow the same
 * discount and tax rules.
 */
#include "data/invoice/InvoiceLines.h"

#include <algorithm>

#include "core/Common.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"

namespace {

const QString kLineColumns = QStringLiteral(
    "in_out_id, invoice_row_id, store_id, product_id, sku_id, service_id, invoice_cost_id, name, fee, off, "
    "off_percent, service_fix_price, invoice_info, is_sub, input, output, expiry_date, expiry_date_type, unit, "
    "production_inout_id");

// The stored components of a production header in the formula's own text form.
QString formulaOf(qint64 headerId)
{
    ListRows components;
    // Components carry the in_out_id of their header in production_inout_id. The counts read here
    // stand for the whole produced amount, not for one unit of the made item.
    const QList<QVariantMap> rows = DB::query(
        QStringLiteral("SELECT %1 FROM in_out WHERE production_inout_id = ? AND remove = 0").arg(kLineColumns), {headerId});
    for (const QVariantMap& row : rows) {
        auto component = ListStruct::make();
        component->inout_id = Test::tInt(row, InOut::ID);
        component->product_id = Test::tInt(row, InOut::PRODUCT_ID);
        component->sku_id = Test::tInt(row, InOut::SKU_ID);
        component->service_id = Test::tInt(row, InOut::SERVICE_ID);
        component->count = Test::tDouble(row, InOut::OUTPUT);
        component->fee = Test::tDouble(row, InOut::FEE);
        component->isSub = Test::tInt(row, InOut::IS_SUB) == 1;
        component->service_fix_price = Test::tDouble(row, InOut::SERVICE_FIX_PRICE);
        component->store_id = Test::tInt(row, InOut::STORE_ID);
        components.append(component);
    }
    return ListStruct::encode4Production(components).value_or(QString());
}

// `countColumn` names the side the count is read from, and `buyPrices` the catalogue side the
// line's price belongs to. They are separate because a return crosses them.
std::shared_ptr<ListStruct> lineOf(const QVariantMap& row, const QString& countColumn, bool buyPrices)
{
    auto line = ListStruct::make();
    line->invoice_row_id = Test::tInt(row, InOut::INVOICE_ROW_ID);
    line->inout_id = Test::tInt(row, InOut::ID);
    line->store_id = Test::tInt(row, InOut::STORE_ID);
    line->product_id = Test::tInt(row, InOut::PRODUCT_ID);
    line->sku_id = Test::tInt(row, InOut::SKU_ID);
    line->service_id = Test::tInt(row, InOut::SERVICE_ID);
    line->invoice_cost_id = Test::tInt(row, InOut::INVOICE_COST_ID);
    line->fee = Test::tDouble(row, InOut::FEE);
    line->off = Test::tDouble(row, InOut::OFF);
    line->off_percent = Test::tDouble(row, InOut::OFF_PERCENT);
    line->service_fix_price = Test::tDouble(row, InOut::SERVICE_FIX_PRICE);
    line->invoice_info = Test::tString(row, InOut::INVOICE_INFO);
    line->isSub = Test::tInt(row, InOut::IS_SUB) == 1;
    line->haveSubProduct = Tables::getDoubleValue(Product::TABLE, Product::ZARIB, line->product_id) != 0;
    line->count = Test::tDouble(row, countColumn);
    line->expire_date = Test::tString(row, InOut::EXPIRY_DATE);
    line->expire_date_type = Test::tInt(row, InOut::EXPIRY_DATE_TYPE);
    // Emptied so that the test at the end can tell whether the catalogue gave a name; if it did
    // not, the one stored with the row is used.
    line->name.clear();
    line->tax = 0;
    if (Test::tInt(row, InOut::PRODUCTION_INOUT_ID) == InOut::PRODUCTION_HEADER)
        line->formula = formulaOf(line->inout_id);

    if (line->product_id > 0) {
        const Product_i product = Product::getInstance(line->product_id);
        line->name = product.NAME;
        line->unit = product.UNIT;
        line->sub_unit = product.UNIT_SUB;
        line->tax = product.TAX;
        if (line->sku_id > 0)
            line->name = product.NAME + u' ' + SKU::getName(line->sku_id);
        // A sale line in the sub unit gets sell_price_sub, a purchase line in the main unit
        // buy_price. InvoiceSave::updatePrice later writes the line's fee to the column named
        // here.
        const QString side = buyPrices ? QStringLiteral("buy_price") : QStringLiteral("sell_price");
        line->selectedPriceColumName = line->isSub ? side + QStringLiteral("_sub") : side;
    } else if (line->service_id > 0) {
        line->name = Service::getName(line->service_id);
        line->unit = Service::getUnit(line->service_id, QString());
        line->tax = Service::getTax(line->service_id);
    } else if (line->invoice_cost_id > 0) {
        line->name = InvoiceCost::getName(line->invoice_cost_id);
        line->unit = InvoiceCost::getUnit(line->invoice_cost_id, QString());
    } else {
        // A line tied to no item has just its stored unit to go by.
        line->unit = Test::tString(row, InOut::UNIT);
    }
    if (line->name.isEmpty())
        line->name = Test::tString(row, InOut::NAME);
    return line;
}

void sortByRow(ListRows& lines)
{
    // Stable, so lines with the same row number stay in the order the query gave them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a->invoice_row_id < b->invoice_row_id; });
}

} // namespace

ListRows InvoiceLines::fromRecords(qint64 buySellId, bool isBuy)
{
    // Components of a production belong to their header's formula, not to the lines.
    const QList<QVariantMap> rows = DB::query(
        QStringLiteral("SELECT %1 FROM in_out WHERE buy_sell_id = ? AND remove = 0 AND production_inout_id <= 0")
            .arg(kLineColumns),
        {buySellId});
    ListRows lines;
    for (const QVariantMap& row : rows)
        lines.append(lineOf(row, isBuy ? InOut::INPUT : InOut::OUTPUT, isBuy));
    sortByRow(lines);
    return lines;
}

ListRows InvoiceLines::ofReturn(qint64 backBuySellId, bool isBackFromSell)
{
    const QList<QVariantMap> rows = DB::query(
        QStringLiteral("SELECT %1, back_attach_id FROM in_out WHERE back_buy_sell_id = ? AND remove = 0").arg(kLineColumns)
            + G::yearQuery(),
        {backBuySellId, G::year()});
    ListRows lines;
    for (const QVariantMap& row : rows) {
        // Goods back from a customer come in but were priced as a sale, so the count side and the
        // price side are opposite here, while fromRecords takes both from the same side.
        auto line = lineOf(row, isBackFromSell ? InOut::INPUT : InOut::OUTPUT, !isBackFromSell);
        // Saved lines keep their tie to the invoice line, so a changed count is checked too.
        line->back_attach_id = Test::tInt(row, InOut::BACK_ATTACH_ID);
        lines.append(line);
    }
    sortByRow(lines);
    return lines;
}

void InvoiceLines::renameItems(ListRows& rows)
{
    // A SKU row takes the SKU's name alone, where lineOf puts the product's name in front of it.
    for (const auto& row : rows)
        row->name = row->sku_id >= 1 ? SKU::getName(row->sku_id) : Product::getName(row->product_id);
}

QList<InOut_i> InvoiceLines::returnable(qint64 buySellId)
{
    QList<InOut_i> lines;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT in_out_id FROM in_out WHERE remove = 0 AND buy_sell_id = ?") + G::yearQuery(),
                        {buySellId, G::year()})) {
        const InOut_i line = InOut::getInstance(Test::tInt(row.value(0).toString()));
        // Service and cost lines have no product id and so are left out here.
        if (line.BACK_BUY_SELL_ID < 1 && line.PRODUCT_ID != 0)
            lines.append(line);
    }
    return lines;
}

std::optional<double> InvoiceLines::lastSalePrice(qint64 productId, bool isSub, std::optional<qint64> personId)
{
    // The values are bound by position, so the person, whose condition is added last, has to come
    // last here too.
    QVariantList params{isSub ? 1 : 0, productId};
    // The cast cuts off the fraction: an output of 0.5 becomes 0 and is passed over, 1.5 becomes 1
    // and counts. Newest means the highest row id, not the latest date.
    QString sql = QStringLiteral("SELECT price FROM in_out WHERE is_sub = ? AND product_id = ? AND "
                                 "CAST(output AS INTEGER) > 0 AND CAST(buy_sell_id AS INTEGER) > 0 AND remove = 0");
    if (personId) {
        sql += QStringLiteral(" AND person_id = ?");
        params << *personId;
    }
    const QVariant price = DB::value(sql + QStringLiteral(" ORDER BY id DESC LIMIT 1"), params);
    // No row gives nothing rather than 0, so a caller can tell a missing sale from one at price 0.
    if (!price.isValid())
        return std::nullopt;
    return Test::tDouble(price.toString());
}

double InvoiceLines::unitPrice(const ListStruct& row, bool haveTax)
{
    // The tax is taken on the price after the discount. A fee of 200 with 10 percent off and 9
    // percent tax gives a discount of 20, a net of 180, a tax of 16.2 and a unit price of 196.2.
    const double discount = row.off_percent > 0 ? Common::multiply(row.fee, row.off_percent / 100) : row.off;
    const double net = Common::sum2(row.fee, -discount);
    const double tax = haveTax && row.tax > 0 ? Common::multiply(net, row.tax / 100) : 0;
    return Common::sum2(net, tax);
}

double InvoiceLines::total(const ListRows& rows, bool haveTax)
{
    QList<double> totals;
    for (const auto& row : rows) {
        // A removed line stays in the list with its mark, since InvoiceSave::update needs it to
        // delete the stored row, and so has to be passed over here.
        if (!row->is_remove)
            totals.append(Common::multiply(unitPrice(*row, haveTax), row->count));
    }
    return Common::sum(totals);
}
