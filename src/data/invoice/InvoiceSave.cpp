/*
 * Saves, changes and removes invoices, and tells which lines lack stock or have an unreadable
 * formula. A save checks the user's right, then writes the invoice, its lines, the drafts' records
 * and any price changes in one transaction; a failed write returns before the commit. LineWriter
 * stores the lines, splitting a made item beyond its stock into a header row and component rows.
 * The parties are flagged inside the transaction and their balances recomputed after it, which is
 * why the result carries a future beside the outcome.
 */
#include "data/invoice/InvoiceSave.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/Tables.h"
#include "data/WholeSave.h"
#include "data/draft/InvoiceDrafts.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceLines.h"
#include "data/invoice/PartyTotals.h"
#include "data/invoice/SaleNumbers.h"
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
    // A row is inserted with its count on one side and 0 on the other, so the larger of the two is
    // the count whichever side it is on.
    double taken = std::max(Tables::getDoubleValue(InOut::TABLE, InOut::INPUT, row.inout_id),
                            Tables::getDoubleValue(InOut::TABLE, InOut::OUTPUT, row.inout_id));
    const double zarib = Product::getZarib(row.product_id);
    // The stored count is in the unit the line was saved in, which may differ from the page's
    // present choice. With a zarib of 12, a stored 24 in sub units is 2 main units.
    if (Tables::getIntValue(InOut::TABLE, InOut::IS_SUB, row.inout_id) > 0 && zarib != 0)
        taken /= zarib;
    return taken;
}

bool lineFallsShort(const ListStruct& row)
{
    // The stock figure is already lowered by what this line took when it was saved, so that amount
    // is added back. With 3 left and 2 taken before, the line may ask for up to 5.
    const double available = Common::sum2(stockOf(row), alreadyTaken(row));
    if (row.sku_id < 1 && row.isSub) {
        const double zarib = Product::getZarib(row.product_id);
        if (zarib != 0) {
            const double sub = Inventory::getProductInventorySlow(row.product_id).SUB_INVENTORY;
            // Loose sub units count as a fraction of a main unit. With a zarib of 12, 2 main units
            // and 6 loose ones make 2.5, so a line of 30 sub units (2.5) just fits and one of 31
            // falls short.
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
        // The formula holds the amount for one made unit: 0.5 of an ingredient for a line of 4
        // needs 2.
        const double needed = Common::multiply(component->count, row.count);
        // A component with neither a SKU nor a product, such as a service, has no stock and is not
        // counted as short.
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
    // A count equal to the stock is still sold from stock. With 3 in stock, a line of 3 is a plain
    // row, while a line of 4 has all 4 produced, not just the missing one.
    return !row.formula.isEmpty() && row.count > stockOf(row);
}

// The current price of a component whose formula leaves it to the time of use.
double currentPrice(const ListStruct& component)
{
    // The SKU is asked first, because a component with a SKU may carry its product's id as well.
    if (component.sku_id >= 1)
        return SKU::getPrice(component.sku_id, QStringLiteral("sell_price"));
    if (component.product_id >= 1)
        return Product::getPrice(component.product_id, QStringLiteral("sell_price"));
    if (component.service_id > 0)
        return Service::getPrice(component.service_id, QStringLiteral("price"));
    return 0;
}

// Writes the in_out rows of one invoice's lines. The side of the invoice is fixed at construction
// and decides which count column is filled. Methods report failure through their result and leave
// it to the caller to give up the transaction.
class LineWriter {
public:
    // The business's own side holds -1, so the larger of the two ids is the other party.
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
        QStringList columns{InOut::NAME,      InOut::PRODUCT_ID,        InOut::SKU_ID,   InOut::SERVICE_ID,
                            InOut::INVOICE_COST_ID, InOut::SERVICE_FIX_PRICE, InOut::STORE_ID, InOut::PERSON_ID,
                            InOut::IS_SUB};
        // A component is stored without the invoice's id, so queries by buy_sell_id find the
        // header and not its parts.
        if (!component)
            columns << InOut::BUY_SELL_ID;
        columns << QStringList{InOut::FEE,         InOut::PRICE,           InOut::OFF,
                               InOut::OFF_PERCENT, InOut::EXPIRY_DATE,     InOut::EXPIRY_DATE_TYPE,
                               InOut::PRODUCTION_INOUT_ID, InOut::INVOICE_INFO, Tables::DATE_TIME, counted()};
        // lineRecord puts the count in both INPUT and OUTPUT, and the column list lets just the
        // counted side through. The opposite side is then written as 0, which alreadyTaken and
        // rewriteProduction rely on when they take the larger one.
        KeyValues values = InOut::columns().values(lineRecord(row, component, production), columns);
        values << KeyValue{InOut::INVOICE_ROW_ID, rowNumber} << KeyValue{InOut::UNIT, component ? QString() : row.unit}
               << KeyValue{isBuy_ ? InOut::OUTPUT : InOut::INPUT, QStringLiteral("0")};
        if (!isBuy_)
            values << KeyValue{InOut::TAX, DB::doubleText(row.tax)};
        return DB::insert(InOut::TABLE, values, true);
    }

    // Rewrites the stored row of a line or component in place.
    bool rewrite(const ListStruct& row, qint64 rowNumber)
    {
        // The item's ids, the invoice's id and production_inout_id are not in this list, so the
        // row keeps its item and its place under a header. That is also why the 0 passed to
        // lineRecord as production does not reach the row.
        const QStringList columns{InOut::NAME,         InOut::STORE_ID,          InOut::PRICE,       InOut::IS_SUB,
                                  InOut::FEE,          InOut::OFF,               InOut::OFF_PERCENT, InOut::INVOICE_INFO,
                                  InOut::PERSON_ID,    InOut::SERVICE_FIX_PRICE, InOut::EXPIRY_DATE, InOut::EXPIRY_DATE_TYPE,
                                  Tables::DATE_TIME,   counted()};
        const KeyValues values = InOut::columns().values(lineRecord(row, false, 0), columns)
            << KeyValue{InOut::INVOICE_ROW_ID, rowNumber} << KeyValue{InOut::TAX, DB::doubleText(row.tax)}
            << KeyValue{InOut::UNIT, row.unit};
        const bool ok = DB::update(InOut::TABLE, values, {{InOut::ID, row.inout_id}}, true);
        if (row.product_id > 0)
            Tables::mustUpdate(Product::TABLE, row.product_id);
        return ok;
    }

    // A stored production: the header rewritten like a plain line, its stored components
    // rewritten with the produced count (a component added to the formula stored under
    // it), and the components no longer in the formula removed.
    bool rewriteProduction(const ListStruct& row, qint64 rowNumber)
    {
        // Read before the rewrite below, which overwrites the count that the components are scaled
        // against.
        const double before = std::max(Tables::getDoubleValue(InOut::TABLE, InOut::INPUT, row.inout_id),
                                       Tables::getDoubleValue(InOut::TABLE, InOut::OUTPUT, row.inout_id));
        if (!rewrite(row, rowNumber))
            return false;
        // Starts as the ids of all live components; each one still in the formula is struck off,
        // and what remains at the end is removed.
        QList<qint64> left;
        for (const QVariantList& stored : DB::queryLists(
                 QStringLiteral("SELECT in_out_id FROM in_out WHERE production_inout_id = ? AND remove = 0"), {row.inout_id}))
            left.append(Test::tInt(stored.value(0).toString()));
        const ListDecoded formula = ListStruct::decode4Production(row.formula);
        if (!formula.ok())
            return false;
        for (const auto& component : formula.rows) {
            left.removeAll(component->inout_id);
            // A fee of -1 means the price is left open, so it is settled now, before the component
            // is stored.
            if (component->fee == -1)
                component->fee = currentPrice(*component);
            if (component->inout_id >= 1) {
                // A stored component's count covers the whole former production, so it is scaled
                // by the change: 8 for 4 made items becomes 12 for 6. With no former count there
                // is nothing to scale by, and it stays as it is.
                if (before > 0)
                    component->count = Common::multiply(component->count, row.count / before);
                if (!rewrite(*component, 0))
                    return false;
            } else {
                // A component new to the formula has its count for one unit, so it is multiplied
                // by the full count: 2 each for 6 made items gives 12.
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
        // Nothing to write counts as success, so the caller's loop goes on to the next line.
        if (row.is_remove)
            return true;
        if (!isProduction(row))
            return doWork(row, rowNumber, 0, false) != 0;
        // The header comes first because its new in_out_id is what ties the components to it.
        const qint64 header = doWork(row, rowNumber, InOut::PRODUCTION_HEADER, false);
        if (header == 0)
            return false;
        const ListDecoded formula = ListStruct::decode(row.formula);
        if (!formula.ok())
            return false;
        for (const auto& component : formula.rows) {
            // From one unit to the whole line: 0.5 for a line of 4 is stored as 2.
            component->count = Common::multiply(component->count, row.count);
            if (component->fee == -1)
                component->fee = currentPrice(*component);
            if (doWork(*component, 0, header, true) == 0)
                return false;
            // Handed back with the multiplied count, so that insertNew can recompute the stock of
            // items that are not lines of the invoice themselves.
            components.append(component);
        }
        return true;
    }

private:
    // The column a line's count goes to: what a purchase brings in, what a sale takes out.
    const QString& counted() const { return isBuy_ ? InOut::INPUT : InOut::OUTPUT; }

    // The stored row of a line; a production's component takes no discount, date or note
    // of its own, and belongs to the invoice only through its header.
    InOut_i lineRecord(const ListStruct& row, bool component, qint64 production) const
    {
        // FEE keeps the price as entered, while PRICE is the unit price after discount and tax.
        // INPUT and OUTPUT both get the count; the caller's column list decides which one is
        // stored.
        return {.PRODUCT_ID = row.product_id,
                .SKU_ID = row.sku_id,
                // A line left without a store goes to the default one.
                .STORE_ID = row.store_id > 0 ? row.store_id : Store::defStore(),
                .BUY_SELL_ID = invoice_.buy_sell_id,
                .PERSON_ID = person_,
                .NAME = row.name,
                .INPUT = row.count,
                .OUTPUT = row.count,
                .FEE = row.fee,
                .PRICE = InvoiceSave::getLastPrice(row, invoice_.haveTax),
                .OFF = component ? 0 : row.off,
                .OFF_PERCENT = component ? 0 : row.off_percent,
                .IS_SUB = row.isSub ? 1 : 0,
                .EXPIRY_DATE = component ? QString() : row.expire_date,
                .INVOICE_INFO = component ? QString() : row.invoice_info,
                .EXPIRY_DATE_TYPE = component ? 0 : row.expire_date_type,
                .SERVICE_ID = row.service_id,
                .SERVICE_FIX_PRICE = row.service_fix_price,
                .INVOICE_COST_ID = component ? 0 : row.invoice_cost_id,
                .PRODUCTION_INOUT_ID = production,
                .DATE_TIME = invoice_.date_time};
    }

    // Held by reference, so the invoice's fields have to outlive the writer.
    const InvoiceFields& invoice_;
    const bool isBuy_;
    const qint64 person_;
};

// Recomputes the stock of each row's SKU or product, so the rows have to be stored before it runs.
// Rows with neither, such as services and costs, are passed over.
void updateStock(const ListRows& rows)
{
    for (const auto& row : rows) {
        if (row->sku_id >= 1)
            Inventory::updateSKUInventory(row->product_id, row->sku_id);
        else if (row->product_id > 0)
            Inventory::updateNormalProduct(row->product_id);
    }
}

// The invoice's own columns as its page writes them, its party's name first (the lists
// show it); `off` names the discount columns written.
KeyValues invoiceValues(const InvoiceFields& invoice, const QStringList& off)
{
    // The page has one discount field and a flag for its kind. A discount of 10 with the flag set
    // gives OFF_PERCENT 10 and OFF 0; without it, the reverse.
    const Buy_Sell_i record{.BUYER_ID = invoice.buyer_id,
                            .SELLER_ID = invoice.seller_id,
                            .AMOUNT = invoice.amount,
                            .PAY = invoice.pay,
                            .OFF = invoice.offIsPercent ? 0 : invoice.off,
                            .OFF_PERCENT = invoice.offIsPercent ? invoice.off : 0,
                            .HAVE_TAX = invoice.haveTax ? 1 : 0,
                            .INVOICE_NUMBER = invoice.invoice_number,
                            .TRACKING_CODE = invoice.tracking_code,
                            .DATE_TIME = invoice.date_time,
                            .INFO = invoice.info,
                            .INVOICE_INFO = invoice.invoice_info};
    const QStringList columns = QStringList{Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, Buy_Sell::AMOUNT, Buy_Sell::PAY} + off
        + QStringList{Buy_Sell::TRACKING_CODE, Buy_Sell::HAVE_TAX,      Buy_Sell::INVOICE_NUMBER,
                      Tables::INFO,            Buy_Sell::INVOICE_INFO, Tables::DATE_TIME};
    return KeyValues{{Buy_Sell::NAME, Person::getName(std::max(invoice.buyer_id, invoice.seller_id))}}
        + Buy_Sell::columns().values(record, columns);
}

// After the commit: the parties' balances on workers, one after the other.
InvoiceSaved stored(qint64 id, const QList<qint64>& parties, bool deep)
{
    return {SaveResult::saved(id), PartyTotals::upToDate(parties, deep)};
}

// The future is already finished, so a caller can wait on the result in the same way whether or
// not the save succeeded.
InvoiceSaved notStored(const SaveResult& why = {.title = S::error(),
                                                .text = QStringLiteral("فاکتور ذخیره نشد. لطفا دوباره تلاش کنید.")})
{
    return {why, QtFuture::makeReadyFuture()};
}

// Every sale's number at once: only a user who may edit all sales.
SaveResult everySale(const std::function<void()>& writes)
{
    if (Access::getValue(QStringLiteral("edit_sell")) != 2)
        return SaveResult::refused();
    // The 0 stands where remove and setStatus pass an invoice's id, as no single invoice is meant.
    return WholeSave::run(0, writes);
}

QString editRight(qint64 id)
{
    // Goes by the side of the stored invoice, not by what the page holds now.
    return Buy_Sell::isBuy(id) ? QStringLiteral("edit_buy") : QStringLiteral("edit_sell");
}

} // namespace

QString InvoiceSave::shortOfStock(const ListRows& rows)
{
    QString names;
    for (const auto& row : rows) {
        // Lines without a product, such as services and costs, have no stock to run out of.
        if (row->is_remove || row->product_id == 0)
            continue;
        // A made item names itself once for each ingredient it lacks.
        const int shortOf = row->formula.isEmpty() ? int(lineFallsShort(*row))
                            : row->count > stockOf(*row) ? ingredientsShort(*row)
                                                         : 0;
        for (int i = 0; i < shortOf; ++i)
            names += row->name + u'\n';
    }
    // One name to a line; an empty text means that nothing falls short.
    return names;
}

// Gives the first live line whose formula cannot be decoded, or null when there is none.
// insertInOut fails on such a formula when it has to produce the line, and the whole save fails
// with it.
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
    // The price stored with a row comes from the same function that InvoiceLines::total
    // multiplies, so the stored prices and the page's total agree on discount and tax.
    return InvoiceLines::unitPrice(row, haveTax);
}

qint64 InvoiceSave::newInvoiceId()
{
    // insertNew writes the id it finds in the invoice's fields, so one has to be drawn before the
    // save.
    return DB::generateRandomNumber(Buy_Sell::TABLE);
}

InvoiceSaved InvoiceSave::insertNew(const InvoiceFields& invoice, const ListRows& rows)
{
    // The business's own id, -1, on the buyer's side makes it a purchase.
    const bool isBuy = invoice.buyer_id == -1;
    if (Access::isDeny(isBuy ? QStringLiteral("add_buy") : QStringLiteral("add_sell"), 0))
        return notStored(SaveResult::refused());
    DBTransaction transaction;
    const KeyValues values = KeyValues{{Buy_Sell::ID, invoice.buy_sell_id}}
        + invoiceValues(invoice, {invoice.offIsPercent ? Buy_Sell::OFF_PERCENT : Buy_Sell::OFF});
    bool ok = DB::insert(Buy_Sell::TABLE, values, true) != 0;

    LineWriter writer(invoice, isBuy);
    ListRows components;
    // Line numbers start at 1, since 0 is what component rows get. A removed line writes nothing
    // but uses up its number, and the first failure ends the loop.
    for (qint64 i = 0; ok && i < rows.size(); ++i)
        ok = writer.insertInOut(*rows[i], i + 1, components);
    ok = ok && InvoiceDrafts::toRecords({invoice.buy_sell_id, invoice.buyer_id, invoice.seller_id}, invoice.date_time);
    if (!ok)
        return notStored();
    // Runs once all rows are written, and goes over the components separately because they are not
    // among the page's lines.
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
    // Cleared before the commit, so the drafts go together with the rows that replace them.
    DBHelper::removeDrafts({.buy_sell_id = invoice.buy_sell_id});
    if (!transaction.commit())
        return notStored();
    return stored(invoice.buy_sell_id, {invoice.buyer_id, invoice.seller_id}, false);
}

InvoiceSaved InvoiceSave::update(const InvoiceFields& invoice, const ListRows& rows)
{
    if (denied(invoice.buy_sell_id))
        return notStored(SaveResult::refused());
    // Read before the update below overwrites it: if the invoice moves to another party, the
    // former one's balance changes too.
    const qint64 former = std::max(Buy_Sell::get_buyer_id(invoice.buy_sell_id), Buy_Sell::get_seller_id(invoice.buy_sell_id));
    // A stored line's price column is a guess: only a fee changed on the page goes to the catalogue.
    ListRows repriced;
    // Has to run before the lines are rewritten, since afterwards the stored fee would equal the
    // page's and no line would look changed. New lines have no stored fee and are taken in any
    // case.
    for (const auto& row : rows) {
        if (row->inout_id == 0 || Tables::getDoubleValue(InOut::TABLE, InOut::FEE, row->inout_id) != row->fee)
            repriced.append(row);
    }
    DBTransaction transaction;
    // Both discount columns are written, so switching from a percent to an amount sets the old
    // percent back to 0.
    bool ok = DB::update(Buy_Sell::TABLE, invoiceValues(invoice, {Buy_Sell::OFF_PERCENT, Buy_Sell::OFF}),
                         {{Buy_Sell::ID, invoice.buy_sell_id}}, true);
    ok = ok && InvoiceDrafts::toRecords({invoice.buy_sell_id, invoice.buyer_id, invoice.seller_id}, invoice.date_time);
    LineWriter writer(invoice, invoice.buyer_id == -1);
    ListRows components;
    for (qint64 i = 0; ok && i < rows.size(); ++i) {
        const ListStruct& row = *rows[i];
        if (row.is_remove) {
            // A line added and removed on the page before any save has no row to delete.
            if (row.inout_id != 0)
                InOut::remove(row.inout_id);
        } else if (row.inout_id == 0) {
            ok = writer.insertInOut(row, i + 1, components);
        } else {
            // A stored line with a formula is a production's header, whose component rows have to
            // follow its new count.
            ok = row.formula.isEmpty() ? writer.rewrite(row, i + 1) : writer.rewriteProduction(row, i + 1);
        }
    }
    if (!ok)
        return notStored();
    if (invoice.updatePrices)
        updatePrice(repriced);
    Buy_Sell::update(invoice.buy_sell_id);
    // Flagged inside the transaction, so the mark is stored along with the change that makes the
    // balance out of date.
    for (const qint64 party : {invoice.buyer_id, invoice.seller_id, former}) {
        if (party > 0)
            Tables::mustUpdate(Person::TABLE, party);
    }
    DBHelper::removeDrafts({.buy_sell_id = invoice.buy_sell_id});
    if (!transaction.commit())
        return notStored();
    QList<qint64> parties{invoice.buyer_id, invoice.seller_id};
    // Added only when it differs from the present party, which would otherwise be listed twice.
    if (former != std::max(invoice.buyer_id, invoice.seller_id))
        parties.append(former);
    return stored(invoice.buy_sell_id, parties, true);
}

void InvoiceSave::updatePrice(const ListRows& rows)
{
    for (const auto& row : rows) {
        // Without a product or a SKU, only a line whose column is the service price goes on; with
        // an empty column the line names no price to change.
        const QString& column = row->selectedPriceColumName;
        // A service has one price.
        if (row->is_remove || column.isEmpty() || (row->sku_id < 1 && row->product_id < 1 && column != Service::PRICE))
            continue;
        // The fee goes to the catalogue as entered, before discount and tax: 200 with 10 percent
        // off is written as 200, not 180.
        PriceSave::write({.product_id = row->product_id, .sku_id = row->sku_id, .service_id = row->service_id}, column,
                         row->fee);
    }
}

bool InvoiceSave::denied(qint64 id)
{
    // The id is passed along with the right, so the answer can depend on the invoice itself.
    return Access::isDeny(editRight(id), id);
}

SaveResult InvoiceSave::remove(qint64 id)
{
    if (denied(id))
        return SaveResult::refused();
    // Buy_Sell::remove also takes away the invoice's lines, payments and cheques of the selected
    // year and then updates the party.
    return WholeSave::run(id, [id] { Buy_Sell::remove(id); });
}

SaveResult InvoiceSave::setStatus(qint64 id, qint64 status)
{
    if (denied(id))
        return SaveResult::refused();
    // The id and status are captured by value, so the lambda does not depend on this call's
    // variables.
    return WholeSave::run(id, [id, status] { Buy_Sell::setStatus(id, status); });
}

SaveResult InvoiceSave::renumberSales()
{
    // Affects the numbers of all sales, so it goes through everySale's stricter check instead of
    // the right on one invoice.
    return everySale([] { SaleNumbers::renumber(); });
}

SaveResult InvoiceSave::clearSaleNumbers()
{
    return everySale([] { SaleNumbers::clear(); });
}
