/*
 * Writes a return form to the database: the return's row first, then its lines in `in_out`, inside
 * one transaction. Each entry point checks the user's right before it writes anything. A new
 * return recomputes its parties and stock before the commit, while an edited one just flags them
 * for the deferred pass, and a removal is handed to BackBuySell::remove through WholeSave. Failed
 * inserts and updates end in the same message, with the transaction left uncommitted.
 */
#include "data/invoice/BackBuySellSave.h"

#include <algorithm>

#include "core/S.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/WholeSave.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"

namespace {

// Judges by the record in hand, as a new return has no stored row to look up yet.
bool isBackFromSell(const BackBuySell_i& back)
{
    return back.SELLER_ID == -1;
}

QString quantityColumn(const BackBuySell_i& back)
{
    return isBackFromSell(back) ? InOut::INPUT : InOut::OUTPUT;
}

QString subFlag(const ListStruct& line)
{
    return line.isSub ? QStringLiteral("1") : QStringLiteral("0");
}

SaveResult notSaved()
{
    return {.title = S::error(), .text = QStringLiteral("برگشت کالا ذخیره نشد. ") + S::error_try_again_later()};
}

// False when the row could not be inserted or its product could not be flagged; the caller then
// gives up the whole save.
bool insertLine(const BackBuySell_i& back, const ListStruct& line, int position)
{
    // One party is the business, -1, so the larger identifier is the other person: buyer 42 and
    // seller -1 give 42. The fee is written as the price too.
    const qint64 id = DB::insert(InOut::TABLE,
                                 {{InOut::NAME, line.name},
                                  {InOut::BACK_ATTACH_ID, line.back_attach_id},
                                  {InOut::INVOICE_ROW_ID, position},
                                  {InOut::FEE, line.fee},
                                  {InOut::PRICE, line.fee},
                                  {InOut::PRODUCT_ID, line.product_id},
                                  {InOut::SKU_ID, line.sku_id},
                                  {InOut::STORE_ID, line.store_id},
                                  {InOut::PERSON_ID, std::max(back.BUYER_ID, back.SELLER_ID)},
                                  {InOut::IS_SUB, subFlag(line)},
                                  {InOut::BACK_BUY_SELL_ID, back.ID},
                                  {Tables::DATE_TIME, back.DATE_TIME},
                                  {quantityColumn(back), line.count}},
                                 true);
    return id != 0 && Tables::mustUpdate(Product::TABLE, line.product_id);
}

// The store and the unit too: a line moved in the popup leaves its old store.
bool rewriteLine(const BackBuySell_i& back, const ListStruct& line, int position)
{
    // The product, the SKU, the person and the returned movement are not rewritten, so a stored
    // line keeps those it was inserted with.
    return DB::update(InOut::TABLE,
                      {{InOut::NAME, line.name},
                       {InOut::INVOICE_ROW_ID, position},
                       {InOut::FEE, line.fee},
                       {InOut::PRICE, line.fee},
                       {InOut::STORE_ID, line.store_id},
                       {InOut::IS_SUB, subFlag(line)},
                       {Tables::DATE_TIME, back.DATE_TIME},
                       {quantityColumn(back), line.count}},
                      {{InOut::ID, line.inout_id}}, true)
        && Tables::mustUpdate(Product::TABLE, line.product_id);
}

} // namespace

bool BackBuySellSave::denied(qint64 id, bool isBackFromSell)
{
    // Builds the name of the right from two choices: id 0 on a return from a customer asks for
    // add_back_sell, id 12 on one to a supplier for edit_back_buy.
    const QString right = (id != 0 ? QStringLiteral("edit_back_") : QStringLiteral("add_back_"))
        + (isBackFromSell ? QStringLiteral("sell") : QStringLiteral("buy"));
    return Access::isDeny(right, id);
}

SaveResult BackBuySellSave::insert(const BackBuySell_i& back, const ListRows& lines)
{
    if (denied(0, isBackFromSell(back)))
        return SaveResult::refused();
    // The identifier is chosen before the insert and kept in a copy, because each line has to
    // carry it in its link to the return.
    BackBuySell_i stored = back;
    stored.ID = DB::generateRandomNumber(BackBuySell::TABLE);
    DBTransaction transaction;
    bool ok = DB::insert(BackBuySell::TABLE,
                         BackBuySell::columns().values(stored, {BackBuySell::ID, BackBuySell::BUYER_ID, BackBuySell::SELLER_ID,
                                                                BackBuySell::AMOUNT, Tables::DATE_TIME, Tables::INFO,
                                                                BackBuySell::INVOICE_INFO}),
                         true)
        != 0;
    // Stops at the first failure. Positions come from the place in the form, so with the second of
    // three lines removed the others get 1 and 3, still in order.
    for (int i = 0; ok && i < lines.size(); ++i) {
        if (!lines[i]->is_remove)
            ok = insertLine(stored, *lines[i], i + 1);
    }
    if (!ok)
        return notSaved();
    // These recomputations follow the inserts, so they can count the new rows, and precede the
    // commit, so the totals land together with the return.
    Person::update(stored.BUYER_ID);
    Person::update(stored.SELLER_ID);
    for (const auto& line : lines) {
        // A line without a SKU moves the stock of the product itself; otherwise the stock of that
        // SKU is recomputed.
        if (line->sku_id < 1)
            Inventory::updateNormalProduct(line->product_id);
        else
            Inventory::updateSKUInventory(line->product_id, line->sku_id);
    }
    if (!transaction.commit())
        return notSaved();
    return SaveResult::saved(stored.ID);
}

SaveResult BackBuySellSave::update(const BackBuySell_i& back, const ListRows& lines)
{
    if (denied(back.ID, isBackFromSell(back)))
        return SaveResult::refused();
    DBTransaction transaction;
    // The buyer and the seller are not among the written columns, so an edit leaves the stored
    // parties as they are.
    bool ok = DB::update(BackBuySell::TABLE,
                         BackBuySell::columns().values(back, {Tables::DATE_TIME, BackBuySell::AMOUNT, Tables::INFO,
                                                              BackBuySell::INVOICE_INFO}),
                         {{BackBuySell::ID, back.ID}}, true);
    for (int i = 0; ok && i < lines.size(); ++i) {
        const ListStruct& line = *lines[i];
        if (line.is_remove) {
            // A line added and removed within the same form has no stored row, so there is nothing
            // to delete.
            if (line.inout_id != 0)
                InOut::remove(line.inout_id);
        } else if (line.inout_id != 0) {
            ok = rewriteLine(back, line, i + 1);
        } else {
            ok = insertLine(back, line, i + 1);
        }
    }
    ok = ok && Tables::mustUpdate(Person::TABLE, back.BUYER_ID) && Tables::mustUpdate(Person::TABLE, back.SELLER_ID);
    // The commit is attempted only when every checked step succeeded, thanks to the short circuit.
    if (!ok || !transaction.commit())
        return notSaved();
    return SaveResult::saved(back.ID);
}

SaveResult BackBuySellSave::remove(qint64 id)
{
    // Only the identifier is given here, so the kind of return is read from the stored row.
    // Removing falls under the edit right, as a nonzero id selects it.
    if (denied(id, BackBuySell::isBackFromSell(id)))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { BackBuySell::remove(id); });
}
