#pragma once

#include <QFuture>
#include <QHash>
#include <QList>

#include "data/Tables.h"

// Stock summary of a product, SKU or store. A missing row gives zeros everywhere.
struct inventory_i {
    qint64 PRODUCT_ID{};
    qint64 STORE_ID{};
    double INPUT{};
    double OUTPUT{};
    double SUB_INPUT{};
    double SUB_OUTPUT{};
    double INVENTORY{};
    double SUB_INVENTORY{};
};

// One store's partial sums while an item is recomputed.
struct SubProductStruct {
    qint64 store_id{};
    double input{};
    double output{};
    double sub_input{};
    double sub_output{};
};

struct InventoryStoreOptions {
    // 0: every store.
    qint64 store_id{};
};

// Table `inventory`: per-store stock of each product and SKU, derived from the stock ledger; local.
// Every row is recomputed from the live `in_out` rows of the selected year; the getters read this
// small table only, never the ledger.
class Inventory : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("inventory");
    static inline const QString ID = QStringLiteral("inventory_id");
    static inline const QString PRODUCT_ID = QStringLiteral("product_id");
    static inline const QString SKU_ID = QStringLiteral("sku_id");
    static inline const QString STORE_ID = QStringLiteral("store_id");
    static inline const QString INPUT = QStringLiteral("input");
    static inline const QString OUTPUT = QStringLiteral("output");
    static inline const QString SUB_INPUT = QStringLiteral("sub_input");
    static inline const QString SUB_OUTPUT = QStringLiteral("sub_output");
    static inline const QString preImageName = QStringLiteral("inventory_");

    // The table described once: columns, types and the members of inventory_i they fill.
    static const ColumnList<inventory_i>& columns();
    QList<Colume> first_columes() const override;

    // ---- recomputation ----
    static void update(qint64 product_id);
    // True when a store's row was added or one of its quantities changed.
    static bool updateNormalProduct(qint64 product_id);
    // The same on a worker thread with its own connection; the caller awaits the result.
    static QFuture<bool> updateNormalProduct_by_thread(qint64 product_id);
    static void updateAdvancedProduct(qint64 product_id);
    static void updateSKUInventory(qint64 product_id, qint64 sku_id);
    // Every product flagged with must_update, clearing the flag first.
    static void mustUpdate();
    // Empties the table and recomputes every live product.
    static void updateAllInventory();

    // ---- reads ----
    static inventory_i getProductInventorySlow(qint64 product_id, const InventoryStoreOptions& options = {});
    static inventory_i getProductInventoryInStore(qint64 product_id, qint64 store_id);
    static inventory_i getProductInputOutput(qint64 product_id);
    static inventory_i getSkuInventory(qint64 sku_id);
    static double getSkuInevntorySlow(qint64 sku_id, qint64 store_id);
    // Per store, ascending. Exactly one identifier may be positive; both positive throws
    // std::invalid_argument (a caller's mistake, never the user's).
    static QList<inventory_i> getProductInventoryDetails(qint64 product_id, qint64 sku_id);
    // One record per product, ascending; one all-zero record when the table is empty.
    static QList<inventory_i> getAllProductInventory(const InventoryStoreOptions& options = {});
    // Every SKU's main-unit stock over all stores (getSkuInevntorySlow with no store), by SKU
    // identifier, from one read; a SKU without rows is missing.
    static QHash<qint64, double> getAllSkuInventory();

    // ---- reads that bring the stock up to date first ----
    // The product's stock over all stores, as getProductInputOutput, once its rows (its
    // SKUs' too) are recomputed.
    static inventory_i getProductInputOutputUpToDate(qint64 product_id);
    // The SKU's stock, as getSkuInventory, once its rows are recomputed.
    static inventory_i getSkuInventoryUpToDate(qint64 product_id, qint64 sku_id);
    // A simple product's rows recomputed on a worker: true when any changed, so what a page
    // read of its stock is stale.
    static QFuture<bool> normalProductUpToDate(qint64 product_id);
    // Every product's stock, as getAllProductInventory, once the flagged products are recomputed.
    static QList<inventory_i> getAllProductInventoryUpToDate();

private:
    static void recompute(qint64 product_id, bool advanced);
};
