/*
 * Keeps the inventory table, which holds summed quantities per item and store, in step with the
 * in_out ledger, and reads balances from it. On the write side, ledger rows of the selected year
 * are gathered into Partials per store, summed, and stored for a product or for one SKU. On the
 * read side, stored rows are loaded as a RowSet and summed again into inventory_i, where the
 * balances are derived. The plain getters return what was last stored, so current figures need a
 * recomputation first, either of one item or through mustUpdate() for all flagged products.
 */
#include "data/product/Inventory.h"

#include <QHash>
#include <QMap>

#include "data/ColumnList.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/DBBatch.h"
#include "data/DBWorker.h"
#include "data/DBTransaction.h"
#include "data/RowSet.h"
#include "data/RecomputePass.h"
#include "data/product/InOut.h"
#include "data/product/Store.h"
#include "core/Common.h"
#include "core/Test.h"

const ColumnList<inventory_i>& Inventory::columns()
{
    using L = ColumnList<inventory_i>;
    // The INVENTORY and SUB_INVENTORY members have no column: they are derived from the four
    // stored quantities whenever rows are summed.
    static const L list(TABLE, {
        L::plain(LOCAL_ID, KEY_TYPE),
        L::plain(ID, INT_TYPE),
        L::bind(PRODUCT_ID, INT_TYPE, &inventory_i::PRODUCT_ID),
        L::plain(SKU_ID, INT_TYPE),
        L::bind(STORE_ID, INT_TYPE, &inventory_i::STORE_ID),
        L::bind(INPUT, INT_TYPE, &inventory_i::INPUT),
        L::bind(OUTPUT, INT_TYPE, &inventory_i::OUTPUT),
        L::bind(SUB_INPUT, INT_TYPE, &inventory_i::SUB_INPUT),
        L::bind(SUB_OUTPUT, INT_TYPE, &inventory_i::SUB_OUTPUT),
        L::plain(MUST_UPDATE, INT_ZERO_TYPE),
    });
    return list;
}

QList<Colume> Inventory::first_columes() const
{
    return columns().columes();
}

namespace {

// Values pass through text, so a number is read the same way whether the column held text or a
// numeric type.
double number(const QVariant& value)
{
    return Test::tDouble(value.toString());
}

qint64 integer(const QVariant& value)
{
    return Test::tInt(value.toString());
}

// The movements of one store, summed exactly at the end.
struct Partials {
    // The values are kept as lists, not running totals, so that Common::sum sees them all at once.
    // Main-unit and sub-unit quantities stay apart and are never converted into each other.
    QList<double> input, output, subInput, subOutput;

    // The store is only a label on the result; callers that sum across stores pass 0.
    SubProductStruct total(qint64 store) const
    {
        return {.store_id = store,
                .input = Common::sum(input),
                .output = Common::sum(output),
                .sub_input = Common::sum(subInput),
                .sub_output = Common::sum(subOutput)};
    }
};

// Live ledger rows of the year for one item, production headers left out: their
// ingredient rows are the movements, and count for the ingredients.
// The "+" keeps the planner on the item's index: without statistics it would take the
// remove or year index and walk every row of the year for one item.
QList<QVariantList> ledgerRows(const QString& column, qint64 id)
{
    const QString sql = QStringLiteral("SELECT production_inout_id, store_id, from_store_id, input, output, is_sub "
                                       "FROM in_out WHERE %1 = ? AND +remove = 0 AND +year = ?")
                            .arg(column);
    QList<QVariantList> rows = DB::queryLists(sql, {id, G::year()});
    // Headers carry production_inout_id -1. Left in, a production would count its header besides
    // its ingredient rows.
    rows.removeIf([](const QVariantList& row) { return integer(row.value(0)) == InOut::PRODUCTION_HEADER; });
    return rows;
}

// Per live store, in Store::getStoresId order; a store without movement gets zeros and
// quantities of removed stores (or store 0) are dropped.
QList<SubProductStruct> perLiveStore(const QHash<qint64, Partials>& partials)
{
    // A transfer from a removed store still counts as input where it arrived; only the source's
    // negative share is dropped.
    QList<SubProductStruct> sums;
    for (const qint64 store : Store::getStoresId())
        sums << partials.value(store).total(store);
    return sums;
}

QList<SubProductStruct> simpleProductSums(qint64 productId)
{
    // A transfer of 5 from store 1 to store 2 adds 5 to the input of store 2 and -5 to the input
    // of store 1. The product's total stays the same and no output is recorded for it.
    QHash<qint64, Partials> partials;
    for (const QVariantList& row : ledgerRows(Inventory::PRODUCT_ID, productId)) {
        const qint64 store = integer(row.value(1));
        const qint64 from = integer(row.value(2));
        const double input = number(row.value(3));
        const double output = number(row.value(4));
        const bool sub = integer(row.value(5)) == 1;
        Partials& to = partials[store];
        (sub ? to.subInput : to.input) << input;
        if (from != 0) {
            // A transfer moves stock: what arrives here left the source store.
            Partials& source = partials[from];
            (sub ? source.subInput : source.input) << -input;
            // Leaving here skips the row's output and also matters for the reference:
            // partials[from] may have inserted an entry, after which `to` may no longer be valid.
            continue;
        }
        (sub ? to.subOutput : to.output) << output;
    }
    return perLiveStore(partials);
}

// A SKU counts in its product's main unit only.
QList<SubProductStruct> skuSums(qint64 skuId)
{
    // is_sub is not looked at, so every quantity lands in the main-unit lists. The hash is indexed
    // anew on each line, so no reference is held across an insertion.
    QHash<qint64, Partials> partials;
    for (const QVariantList& row : ledgerRows(Inventory::SKU_ID, skuId)) {
        const qint64 store = integer(row.value(1));
        const qint64 from = integer(row.value(2));
        const double input = number(row.value(3));
        partials[store].input << input;
        partials[store].output << number(row.value(4));
        if (from != 0)
            partials[from].input << -input;
    }
    return perLiveStore(partials);
}

QVariantList quantities(const SubProductStruct& sums)
{
    // The order must match the placeholders in both statements of writeProductRows: input, output,
    // sub_input, sub_output.
    return {DB::doubleText(sums.input), DB::doubleText(sums.output), DB::doubleText(sums.sub_input),
            DB::doubleText(sums.sub_output)};
}

bool sameAsStored(const SubProductStruct& sums, const QVariantList& stored)
{
    // Position 0 of a stored row is its store, so the quantities start at 1. The comparison is
    // exact: any numeric difference counts as a change.
    return sums.input == number(stored.value(1)) && sums.output == number(stored.value(2))
        && sums.sub_input == number(stored.value(3)) && sums.sub_output == number(stored.value(4));
}

// The stored rows of one item by store; the first row of a store is the one compared.
QHash<qint64, QVariantList> storedRows(const QString& where, const QVariantList& params)
{
    QHash<qint64, QVariantList> rows;
    const QString sql = QStringLiteral("SELECT store_id, input, output, sub_input, sub_output FROM inventory WHERE ")
        + where + QStringLiteral(" ORDER BY id");
    // Rows come in id order, so the one kept for each store is the oldest.
    for (const QVariantList& row : DB::queryLists(sql, params)) {
        const qint64 store = integer(row.value(0));
        if (!rows.contains(store))
            rows.insert(store, row);
    }
    return rows;
}

bool writeProductRows(qint64 productId, const QList<SubProductStruct>& sums)
{
    // One item's rows land together; the recomputation is idempotent, so a failed
    // write is simply redone by the next pass.
    DBTransaction transaction;
    // Read before anything is written, because the returned flag compares the new sums with the
    // old rows. This transaction can run inside the one InOutSave has open, so it must stay
    // nestable.
    const QHash<qint64, QVariantList> stored = storedRows(QStringLiteral("product_id = ?"), {productId});
    bool changed = false;
    for (const SubProductStruct& store : sums) {
        const auto it = stored.constFind(store.store_id);
        // The first movement after a store is added ends up here: no row exists for it yet, so one
        // is inserted with sku_id 0, and that alone counts as a change.
        if (it == stored.constEnd()) {
            changed = true;
            DB::exec(QStringLiteral("INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, "
                                    "sub_output) VALUES (?, 0, ?, ?, ?, ?, ?)"),
                     QVariantList{productId, store.store_id} + quantities(store));
            continue;
        }
        // The update below runs even when nothing differs; only the return value depends on the
        // comparison. Rows of stores absent from the sums are left as they are.
        changed = changed || !sameAsStored(store, *it);
        DB::exec(QStringLiteral("UPDATE inventory SET input = ?, output = ?, sub_input = ?, sub_output = ? "
                                "WHERE product_id = ? AND store_id = ?"),
                 quantities(store) + QVariantList{productId, store.store_id});
    }
    transaction.commit();
    return changed;
}

void writeSkuRows(qint64 productId, qint64 skuId, const QList<SubProductStruct>& sums)
{
    DBTransaction transaction;
    // The parent's identifier keeps the lookup on the indexed column.
    const QHash<qint64, QVariantList> stored =
        storedRows(QStringLiteral("product_id = ? AND sku_id = ?"), {productId, skuId});
    for (const SubProductStruct& store : sums) {
        // Only the main-unit pair is written, since skuSums fills no sub-unit lists. It comes
        // first in the update's parameters and last in the insert's.
        const QVariantList values{DB::doubleText(store.input), DB::doubleText(store.output)};
        if (stored.contains(store.store_id))
            DB::exec(QStringLiteral("UPDATE inventory SET input = ?, output = ? "
                                    "WHERE product_id = ? AND sku_id = ? AND store_id = ?"),
                     values + QVariantList{productId, skuId, store.store_id});
        else
            DB::exec(QStringLiteral("INSERT INTO inventory (product_id, sku_id, store_id, input, output) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     QVariantList{productId, skuId, store.store_id} + values);
    }
    transaction.commit();
}

// Rows as (product_id, store_id, input, output, sub_input, sub_output).
RowSet inventoryRows(const QString& where, const QVariantList& params)
{
    // The sort by product_id is needed by getAllProductInventory, which expects the rows of a
    // product next to each other. Changing the column order would break the positions used in
    // add() and by the callers.
    return RowSet::query(QStringLiteral("SELECT product_id, store_id, input, output, sub_input, sub_output "
                                        "FROM inventory")
                             + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                             + QStringLiteral(" ORDER BY product_id, id"),
                         params);
}

void add(Partials& sums, const RowSet& rows, qsizetype row)
{
    sums.input << rows.number(row, 2);
    sums.output << rows.number(row, 3);
    sums.subInput << rows.number(row, 4);
    sums.subOutput << rows.number(row, 5);
}

// The four sums, with both balances.
inventory_i summed(const Partials& all)
{
    // An input of 10 and an output of 4 give an INVENTORY of 6; more out than in gives a negative
    // balance. PRODUCT_ID and STORE_ID are not set here, so callers that need them fill them in.
    const SubProductStruct sums = all.total(0);
    return {.INPUT = sums.input,
            .OUTPUT = sums.output,
            .SUB_INPUT = sums.sub_input,
            .SUB_OUTPUT = sums.sub_output,
            .INVENTORY = Common::sum2(sums.input, -sums.output),
            .SUB_INVENTORY = Common::sum2(sums.sub_input, -sums.sub_output)};
}

// The sums of the rows from `first` up to before `end`.
inventory_i summed(const RowSet& rows, qsizetype first, qsizetype end)
{
    // `end` itself is not included, and an empty range leaves the lists empty.
    Partials all;
    for (qsizetype row = first; row < end; ++row)
        add(all, rows, row);
    return summed(all);
}

inventory_i summed(const RowSet& rows)
{
    return summed(rows, 0, rows.size());
}

} // namespace

void Inventory::recompute(qint64 product_id, bool advanced)
{
    if (advanced)
        updateAdvancedProduct(product_id);
    else
        updateNormalProduct(product_id);
}

// True means the stored figures changed. False covers both an unchanged product and id 0, so it
// does not signal an error.
bool Inventory::updateNormalProduct(qint64 product_id)
{
    if (product_id == 0)
        return false;
    return writeProductRows(product_id, simpleProductSums(product_id));
}

QFuture<bool> Inventory::updateNormalProduct_by_thread(qint64 product_id)
{
    // -1 is answered at once without using the worker; 0 does reach it and is turned away in
    // updateNormalProduct. The id is captured by value because the work may run after this call
    // has returned.
    if (product_id == -1)
        return QtFuture::makeReadyFuture(false);
    return DBWorker::run([product_id] { return updateNormalProduct(product_id); }, false);
}

void Inventory::updateAdvancedProduct(qint64 product_id)
{
    // Only live SKUs are recomputed, so the stored rows of a removed SKU keep their last figures.
    // Each SKU is written in its own transaction.
    const QList<QVariantList> skus =
        DB::queryLists(QStringLiteral("SELECT sku_id FROM sku WHERE product_id = ? AND remove = 0"), {product_id});
    for (const QVariantList& row : skus)
        updateSKUInventory(product_id, integer(row.value(0)));
}

void Inventory::updateSKUInventory(qint64 product_id, qint64 sku_id)
{
    // SKU 0 must stop here: ledger rows without a SKU carry 0, and the sums would take in the
    // movements of unrelated products.
    if (product_id == 0 || sku_id == 0)
        return;
    writeSkuRows(product_id, sku_id, skuSums(sku_id));
}

void Inventory::mustUpdate()
{
    // A pending rebuild runs before the flags are read, so the list below shows what is still
    // flagged after it.
    if (RecomputePass::stockRebuildPending())
        updateAllInventory();
    const QList<QVariantList> flagged = DB::queryLists(
        QStringLiteral("SELECT product_id, is_advanced_product FROM product WHERE must_update = 1"));
    // Flags are cleared one product at a time, so products not yet reached keep theirs if the loop
    // ends early.
    DBBatch::forEach(flagged, [](const QVariantList& row) {
        const qint64 id = integer(row.value(0));
        // Cleared before the work, so a write that flags the product meanwhile keeps its flag.
        DB::exec(QStringLiteral("UPDATE product SET must_update = 0 WHERE product_id = ?"), {id});
        recompute(id, integer(row.value(1)) == 1);
    });
}

void Inventory::updateAllInventory()
{
    RecomputePass(RecomputePass::Stock).run();
}

inventory_i Inventory::getSkuInventoryUpToDate(qint64 product_id, qint64 sku_id)
{
    // The stored rows must be rewritten before they are read; only this SKU is refreshed, not its
    // siblings.
    updateSKUInventory(product_id, sku_id);
    return getSkuInventory(sku_id);
}

QFuture<bool> Inventory::normalProductUpToDate(qint64 product_id)
{
    return updateNormalProduct_by_thread(product_id);
}

QList<inventory_i> Inventory::getAllProductInventoryUpToDate()
{
    // Only flagged products are recomputed, so a ledger change shows up here only if it flagged
    // its product or recomputed it directly.
    mustUpdate();
    return getAllProductInventory();
}

inventory_i Inventory::getProductInventorySlow(qint64 product_id, const InventoryStoreOptions& options)
{
    // A store id below 1 means all stores together. STORE_ID in the result repeats the option as
    // given, so it names a store only in the first case.
    const bool oneStore = options.store_id >= 1;
    inventory_i sums = oneStore ? summed(inventoryRows(QStringLiteral("product_id = ? AND store_id = ?"),
                                                       {product_id, options.store_id}))
                                : summed(inventoryRows(QStringLiteral("product_id = ?"), {product_id}));
    sums.PRODUCT_ID = product_id;
    sums.STORE_ID = options.store_id;
    return sums;
}

inventory_i Inventory::getProductInventoryInStore(qint64 product_id, qint64 store_id)
{
    const RowSet rows = inventoryRows(QStringLiteral("product_id = ? AND store_id = ?"), {product_id, store_id});
    inventory_i sums = summed(rows);
    // Without a row STORE_ID keeps its default, which tells a store with no stored figures from
    // one whose sums are zero. PRODUCT_ID is not filled.
    if (!rows.isEmpty())
        sums.STORE_ID = rows.whole(rows.size() - 1, 1);
    return sums;
}

inventory_i Inventory::getProductInputOutput(qint64 product_id)
{
    return summed(inventoryRows(QStringLiteral("product_id = ?"), {product_id}));
}

inventory_i Inventory::getSkuInventory(qint64 sku_id)
{
    const inventory_i all = summed(inventoryRows(QStringLiteral("sku_id = ?"), {sku_id}));
    // The sub-unit sums are left out because writeSkuRows never stores them.
    return {.INPUT = all.INPUT, .OUTPUT = all.OUTPUT, .INVENTORY = all.INVENTORY};
}

double Inventory::getSkuInevntorySlow(qint64 sku_id, qint64 store_id)
{
    // A store id of 0 or less sums the SKU over all stores; the result is the main-unit balance
    // alone.
    const RowSet rows = store_id > 0
        ? inventoryRows(QStringLiteral("sku_id = ? AND store_id = ?"), {sku_id, store_id})
        : inventoryRows(QStringLiteral("sku_id = ?"), {sku_id});
    return summed(rows).INVENTORY;
}

QList<inventory_i> Inventory::getProductInventoryDetails(qint64 product_id, qint64 sku_id)
{
    // Asking for both is a caller's mistake; it must not stop the program.
    if (product_id > 0 && sku_id > 0) {
        qWarning("getProductInventoryDetails: give a product or a SKU, not both");
        return {};
    }
    const RowSet rows = sku_id > 0 ? inventoryRows(QStringLiteral("sku_id = ?"), {sku_id})
                                   : inventoryRows(QStringLiteral("product_id = ?"), {product_id});
    // A product with SKUs has one row per SKU in each store: one record per store.
    QMap<qint64, Partials> byStore;
    // Indexing creates a store's entry at its first row, and later rows add to it: two SKUs with 3
    // and 4 left in store 1 give one record of 7. The map also returns the stores in ascending
    // order.
    for (qsizetype row = 0; row < rows.size(); ++row)
        add(byStore[rows.whole(row, 1)], rows, row);
    QList<inventory_i> details;
    for (auto it = byStore.cbegin(); it != byStore.cend(); ++it) {
        const inventory_i sums = summed(it.value());
        details << inventory_i{.STORE_ID = it.key(), .INVENTORY = sums.INVENTORY, .SUB_INVENTORY = sums.SUB_INVENTORY};
    }
    return details;
}

QList<inventory_i> Inventory::getAllProductInventory(const InventoryStoreOptions& options)
{
    const RowSet rows = options.store_id > 0 ? inventoryRows(QStringLiteral("store_id = ?"), {options.store_id})
                                             : inventoryRows({}, {});
    // Without any rows the result is one empty record, not an empty list, so its length must not
    // be taken as a number of products.
    if (rows.isEmpty())
        return {inventory_i{}};
    QList<inventory_i> products;
    // Each round takes one run of equal product ids: for 5, 5, 9 it sums rows 0 and 1, then row 2.
    // `end` moves past `first` at least once because that row matches itself, so the loop
    // advances.
    for (qsizetype first = 0; first < rows.size();) {
        const qint64 product = rows.whole(first, 0);
        qsizetype end = first;
        while (end < rows.size() && rows.whole(end, 0) == product)
            ++end;
        // Rows without a product are passed over, so a table holding only such rows gives an empty
        // list.
        if (product != 0) {
            inventory_i sums = summed(rows, first, end);
            sums.PRODUCT_ID = product;
            // This is the store of the product's last row. When no store was asked for, the sums
            // cover all stores and this names just one of them.
            sums.STORE_ID = rows.whole(end - 1, 1);
            products << sums;
        }
        first = end;
    }
    return products;
}

QHash<qint64, double> Inventory::getAllSkuInventory()
{
    // Rows written for products without SKUs carry sku_id 0 and are excluded. The sort by sku_id
    // keeps each SKU's rows together for the grouping below.
    const RowSet rows =
        RowSet::query(QStringLiteral("SELECT sku_id, input, output FROM inventory WHERE sku_id > 0 ORDER BY sku_id, id"));
    QHash<qint64, double> stock;
    // The row count is an upper bound, since a SKU can have a row in each of several stores.
    stock.reserve(rows.size());
    for (qsizetype first = 0; first < rows.size();) {
        const qint64 sku = rows.whole(first, 0);
        Partials sums;
        qsizetype end = first;
        for (; end < rows.size() && rows.whole(end, 0) == sku; ++end) {
            sums.input << rows.number(end, 1);
            sums.output << rows.number(end, 2);
        }
        const SubProductStruct total = sums.total(0);
        // Two stores with 10 in and 4 out, and 5 in and 0 out, give 15 - 4 = 11. A SKU without
        // stored rows has no entry at all, so a lookup must allow for a missing key.
        stock.insert(sku, Common::sum2(total.input, -total.output));
        first = end;
    }
    return stock;
}
