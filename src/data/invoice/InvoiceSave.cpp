#include "data/invoice/InvoiceSave.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/Tables.h"
#include "data/draft/InvoiceDrafts.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceLines.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/PriceSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"

namespace {

// Stock over all stores in main units.
double stockOf(const ListStruct& row)
{
    return row.sku_id >= 1 ? Inventory::getSkuInventory(row.sku_id).INVENTORY
                           : Inventory::getProductInventorySlow(row.product_id).INVENTORY;
}

// What the line already took from stock when it was saved before, in main units.
double alreadyTaken(const ListStruct& row)
{
    if (row.inout_id == 0)
        return 0;
    double taken = std::max(Tables::getDoubleValue(InOut::TABLE, InOut::INPUT, row.inout_id),
                            Tables::getDoubleValue(InOut::TABLE, InOut::OUTPUT, row.inout_id));
    const double zarib = Product::getZarib(row.product_id);
    if (Tables::getIntValue(InOut::TABLE, InOut::IS_SUB, row.inout_id) > 0 && zarib != 0)
        taken /= zarib;
    return taken;
}

bool lineFallsShort(const ListStruct& row)
{
    const double available = Common::sum2(stockOf(row), alreadyTaken(row));
    if (row.sku_id < 1 && row.isSub) {
        const double zarib = Product::getZarib(row.product_id);
        if (zarib != 0) {
            const double sub = Inventory::getProductInventorySlow(row.product_id).SUB_INVENTORY;
            return row.count / zarib > Common::sum2(available, sub / zarib);
        }
    }
    return row.count > available;
}

// How many ingredients of a made line fall short for the line's whole count.
int ingredientsShort(const ListStruct& row)
{
    int shortOf = 0;
    for (const auto& component : ListStruct::decode(row.formula).rows) {
        const double needed = Common::multiply(component->count, row.count);
        if (component->sku_id >= 1 ? needed > Inventory::getSkuInventory(component->sku_id).INVENTORY
                                   : component->product_id > 0
                    && needed > Inventory::getProductInventorySlow(component->product_id).INVENTORY)
            ++shortOf;
    }
    return shortOf;
}

// A sold made item beyond its stock is produced on the spot.
bool isProduction(const ListStruct& row)
{
    return !row.formula.isEmpty() && row.count > stockOf(row);
}

// The current price of a component whose formula leaves it to the time of use.
double currentPrice(const ListStruct& component)
{
    if (component.sku_id >= 1)
        return SKU::getPrice(component.sku_id, QStringLiteral("sell_price"));
    if (component.product_id >= 1)
        return Product::getPrice(component.product_id, QStringLiteral("sell_price"));
    if (component.service_id > 0)
        return Service::getPrice(component.service_id, QStringLiteral("price"));
    return 0;
}

class LineWriter {
public:
    LineWriter(const InvoiceFields& invoice, bool isBuy)
        : invoice_(invoice)
        , isBuy_(isBuy)
        , person_(std::max(invoice.buyer_id, invoice.seller_id))
    {
    }

    // One row; its in_out_id, 0 when it could not be written.
    qint64 doWork(const ListStruct& row, qint64 rowNumber, qint64 production, bool component)
    {
        Tables::mustUpdate(Product::TABLE, row.product_id);
        const QString count = DB::doubleText(row.count);
        KeyValues values{{InOut::NAME, row.name},
                         {InOut::INVOICE_ROW_ID, rowNumber},
                         {InOut::PRODUCT_ID, row.product_id},
                         {InOut::SKU_ID, row.sku_id},
                         {InOut::SERVICE_ID, row.service_id},
                         {InOut::INVOICE_COST_ID, component ? 0 : row.invoice_cost_id},
                         {InOut::SERVICE_FIX_PRICE, DB::doubleText(row.service_fix_price)},
                         // A line left without a store goes to the default one.
                         {InOut::STORE_ID, row.store_id > 0 ? row.store_id : Store::defStore()},
                         {InOut::PERSON_ID, person_},
                         {InOut::IS_SUB, row.isSub ? QStringLiteral("1") : QStringLiteral("0")}};
        if (!component)
            values.append({InOut::BUY_SELL_ID, invoice_.buy_sell_id});
        values.append({InOut::FEE, DB::doubleText(row.fee)});
        values.append({InOut::PRICE, DB::doubleText(InvoiceSave::getLastPrice(row, invoice_.haveTax))});
        values.append({InOut::OFF, DB::doubleText(component ? 0 : row.off)});
        values.append({InOut::OFF_PERCENT, DB::doubleText(component ? 0 : row.off_percent)});
        values.append({InOut::EXPIRY_DATE, component ? QString() : row.expire_date});
        values.append({InOut::EXPIRY_DATE_TYPE, component ? 0 : row.expire_date_type});
        values.append({InOut::PRODUCTION_INOUT_ID, production});
        values.append({InOut::UNIT, component ? QString() : row.unit});
        values.append({InOut::INVOICE_INFO, component ? QString() : row.invoice_info});
        values.append({Tables::DATE_TIME, invoice_.date_time});
        values.append({InOut::INPUT, isBuy_ ? count : QStringLiteral("0")});
        values.append({InOut::OUTPUT, isBuy_ ? QStringLiteral("0") : count});
        if (!isBuy_)
            values.append({InOut::TAX, DB::doubleText(row.tax)});
        return DB::insert(InOut::TABLE, values, true);
    }

    // Rewrites the stored row of a line or component in place.
    bool rewrite(const ListStruct& row, qint64 rowNumber)
    {
        const bool ok = DB::update(InOut::TABLE,
                                   {{InOut::NAME, row.name},
                                    {InOut::STORE_ID, row.store_id > 0 ? row.store_id : Store::defStore()},
                                    {InOut::INVOICE_ROW_ID, rowNumber},
                                    {InOut::PRICE, DB::doubleText(InvoiceSave::getLastPrice(row, invoice_.haveTax))},
                                    {InOut::IS_SUB, row.isSub ? QStringLiteral("1") : QStringLiteral("0")},
                                    {InOut::FEE, DB::doubleText(row.fee)},
                                    {InOut::OFF, DB::doubleText(row.off)},
                                    {InOut::OFF_PERCENT, DB::doubleText(row.off_percent)},
                                    {InOut::INVOICE_INFO, row.invoice_info},
                                    {InOut::TAX, DB::doubleText(row.tax)},
                                    {InOut::PERSON_ID, person_},
                                    {InOut::SERVICE_FIX_PRICE, DB::doubleText(row.service_fix_price)},
                                    {InOut::UNIT, row.unit},
                                    {InOut::EXPIRY_DATE, row.expire_date},
                                    {InOut::EXPIRY_DATE_TYPE, row.expire_date_type},
                                    {Tables::DATE_TIME, invoice_.date_time},
                                    {isBuy_ ? InOut::INPUT : InOut::OUTPUT, DB::doubleText(row.count)}},
                                   {{InOut::ID, row.inout_id}}, true);
        if (row.product_id > 0)
            Tables::mustUpdate(Product::TABLE, row.product_id);
        return ok;
    }

    // A stored production: the header rewritten like a plain line, its stored components
    // rewritten with the produced count (a component added to the formula stored under
    // it), and the components no longer in the formula removed.
    bool rewriteProduction(const ListStruct& row, qint64 rowNumber)
    {
        const double before = std::max(Tables::getDoubleValue(InOut::TABLE, InOut::INPUT, row.inout_id),
                                       Tables::getDoubleValue(InOut::TABLE, InOut::OUTPUT, row.inout_id));
        if (!rewrite(row, rowNumber))
            return false;
        QList<qint64> left;
        for (const QVariantList& stored : DB::queryLists(
                 QStringLiteral("SELECT in_out_id FROM in_out WHERE production_inout_id = ? AND remove = 0"), {row.inout_id}))
            left.append(Test::tInt(stored.value(0).toString()));
        const ListDecoded formula = ListStruct::decode4Production(row.formula);
        if (!formula.ok())
            return false;
        for (const auto& component : formula.rows) {
            left.removeAll(component->inout_id);
            if (component->fee == -1)
                component->fee = currentPrice(*component);
            if (component->inout_id >= 1) {
                if (before > 0)
                    component->count = Common::multiply(component->count, row.count / before);
                if (!rewrite(*component, 0))
                    return false;
            } else {
                component->count = Common::multiply(component->count, row.count);
                if (doWork(*component, 0, row.inout_id, true) == 0)
                    return false;
            }
        }
        for (const qint64 gone : left)
            InOut::remove(gone);
        return true;
    }

    // The line's rows: one, or a production's header and its components. The items of the
    // components, whose stock the save recomputes too.
    bool insertInOut(const ListStruct& row, qint64 rowNumber, ListRows& components)
    {
        if (row.is_remove)
            return true;
        if (!isProduction(row))
            return doWork(row, rowNumber, 0, false) != 0;
        const qint64 header = doWork(row, rowNumber, InOut::PRODUCTION_HEADER, false);
        if (header == 0)
            return false;
        const ListDecoded formula = ListStruct::decode(row.formula);
        if (!formula.ok())
            return false;
        for (const auto& component : formula.rows) {
            component->count = Common::multiply(component->count, row.count);
            if (component->fee == -1)
                component->fee = currentPrice(*component);
            if (doWork(*component, 0, header, true) == 0)
                return false;
            components.append(component);
        }
        return true;
    }

private:
    const InvoiceFields& invoice_;
    const bool isBuy_;
    const qint64 person_;
};

void updateStock(const ListRows& rows)
{
    for (const auto& row : rows) {
        if (row->sku_id >= 1)
            Inventory::updateSKUInventory(row->product_id, row->sku_id);
        else if (row->product_id > 0)
            Inventory::updateNormalProduct(row->product_id);
    }
}

} // namespace

QString InvoiceSave::shortOfStock(const ListRows& rows)
{
    QString names;
    for (const auto& row : rows) {
        if (row->is_remove || row->product_id == 0)
            continue;
        // A made item names itself once for each ingredient it lacks.
        const int shortOf = row->formula.isEmpty() ? int(lineFallsShort(*row))
                            : row->count > stockOf(*row) ? ingredientsShort(*row)
                                                         : 0;
        for (int i = 0; i < shortOf; ++i)
            names += row->name + u'\n';
    }
    return names;
}

std::shared_ptr<ListStruct> InvoiceSave::unreadableFormula(const ListRows& rows)
{
    for (const auto& row : rows) {
        if (!row->is_remove && !row->formula.isEmpty() && !ListStruct::decode(row->formula).ok())
            return row;
    }
    return nullptr;
}

double InvoiceSave::getLastPrice(const ListStruct& row, bool haveTax)
{
    return InvoiceLines::unitPrice(row, haveTax);
}

qint64 InvoiceSave::newInvoiceId()
{
    return DB::generateRandomNumber(Buy_Sell::TABLE);
}

bool InvoiceSave::insertNew(const InvoiceFields& invoice, const ListRows& rows)
{
    const bool isBuy = invoice.buyer_id == -1;
    DBTransaction transaction;
    KeyValues values{{Buy_Sell::ID, invoice.buy_sell_id},
                     {Buy_Sell::NAME, Person::getName(std::max(invoice.buyer_id, invoice.seller_id))},
                     {Buy_Sell::BUYER_ID, invoice.buyer_id},
                     {Buy_Sell::SELLER_ID, invoice.seller_id},
                     {Buy_Sell::AMOUNT, DB::doubleText(invoice.amount)},
                     {Buy_Sell::PAY, DB::doubleText(invoice.pay)},
                     {invoice.offIsPercent ? Buy_Sell::OFF_PERCENT : Buy_Sell::OFF, DB::doubleText(invoice.off)},
                     {Buy_Sell::TRACKING_CODE, invoice.tracking_code},
                     {Buy_Sell::HAVE_TAX, invoice.haveTax ? 1 : 0},
                     {Buy_Sell::INVOICE_NUMBER, invoice.invoice_number},
                     {Tables::INFO, invoice.info},
                     {Buy_Sell::INVOICE_INFO, invoice.invoice_info},
                     {Tables::DATE_TIME, invoice.date_time}};
    bool ok = DB::insert(Buy_Sell::TABLE, values, true) != 0;

    LineWriter writer(invoice, isBuy);
    ListRows components;
    for (qint64 i = 0; ok && i < rows.size(); ++i)
        ok = writer.insertInOut(*rows[i], i + 1, components);
    ok = ok && InvoiceDrafts::toRecords({invoice.buy_sell_id, invoice.buyer_id, invoice.seller_id}, invoice.date_time);
    if (!ok)
        return false;
    updateStock(rows);
    updateStock(components);
    if (invoice.updatePrices)
        updatePrice(rows);
    Buy_Sell::update(invoice.buy_sell_id);
    // The balances follow after the commit; flagged here, a failed recomputation is left
    // to the deferred pass.
    for (const qint64 party : {invoice.buyer_id, invoice.seller_id}) {
        if (party > 0)
            Tables::mustUpdate(Person::TABLE, party);
    }
    DBHelper::removeDrafts({.buy_sell_id = invoice.buy_sell_id});
    return transaction.commit();
}

std::optional<qint64> InvoiceSave::update(const InvoiceFields& invoice, const ListRows& rows)
{
    const qint64 former = std::max(Buy_Sell::get_buyer_id(invoice.buy_sell_id), Buy_Sell::get_seller_id(invoice.buy_sell_id));
    // A stored line's price column is a guess: only a fee changed on the page goes to the catalogue.
    ListRows repriced;
    for (const auto& row : rows) {
        if (row->inout_id == 0 || Tables::getDoubleValue(InOut::TABLE, InOut::FEE, row->inout_id) != row->fee)
            repriced.append(row);
    }
    DBTransaction transaction;
    bool ok = DB::update(Buy_Sell::TABLE,
                         {{Buy_Sell::NAME, Person::getName(std::max(invoice.buyer_id, invoice.seller_id))},
                          {Buy_Sell::BUYER_ID, invoice.buyer_id},
                          {Buy_Sell::SELLER_ID, invoice.seller_id},
                          {Buy_Sell::AMOUNT, DB::doubleText(invoice.amount)},
                          {Buy_Sell::PAY, DB::doubleText(invoice.pay)},
                          {Buy_Sell::OFF_PERCENT, DB::doubleText(invoice.offIsPercent ? invoice.off : 0)},
                          {Buy_Sell::OFF, DB::doubleText(invoice.offIsPercent ? 0 : invoice.off)},
                          {Buy_Sell::TRACKING_CODE, invoice.tracking_code},
                          {Buy_Sell::INVOICE_NUMBER, invoice.invoice_number},
                          {Buy_Sell::HAVE_TAX, invoice.haveTax ? 1 : 0},
                          {Buy_Sell::INVOICE_INFO, invoice.invoice_info},
                          {Tables::INFO, invoice.info},
                          {Tables::DATE_TIME, invoice.date_time}},
                         {{Buy_Sell::ID, invoice.buy_sell_id}}, true);
    ok = ok && InvoiceDrafts::toRecords({invoice.buy_sell_id, invoice.buyer_id, invoice.seller_id}, invoice.date_time);
    LineWriter writer(invoice, invoice.buyer_id == -1);
    ListRows components;
    for (qint64 i = 0; ok && i < rows.size(); ++i) {
        const ListStruct& row = *rows[i];
        if (row.is_remove) {
            if (row.inout_id != 0)
                InOut::remove(row.inout_id);
        } else if (row.inout_id == 0) {
            ok = writer.insertInOut(row, i + 1, components);
        } else {
            ok = row.formula.isEmpty() ? writer.rewrite(row, i + 1) : writer.rewriteProduction(row, i + 1);
        }
    }
    if (!ok)
        return std::nullopt;
    if (invoice.updatePrices)
        updatePrice(repriced);
    Buy_Sell::update(invoice.buy_sell_id);
    for (const qint64 party : {invoice.buyer_id, invoice.seller_id, former}) {
        if (party > 0)
            Tables::mustUpdate(Person::TABLE, party);
    }
    DBHelper::removeDrafts({.buy_sell_id = invoice.buy_sell_id});
    if (!transaction.commit())
        return std::nullopt;
    return former;
}

void InvoiceSave::updatePrice(const ListRows& rows)
{
    for (const auto& row : rows) {
        const QString& column = row->selectedPriceColumName;
        // A service has one price.
        if (row->is_remove || column.isEmpty() || (row->sku_id < 1 && row->product_id < 1 && column != Service::PRICE))
            continue;
        PriceSave::write({.product_id = row->product_id, .sku_id = row->sku_id, .service_id = row->service_id}, column,
                         row->fee);
    }
}
