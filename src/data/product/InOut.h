#pragma once

#include "data/Tables.h"

// One `in_out` row. A missing row gives this empty record.
struct InOut_i {
    qint64 ID{};
    qint64 PRODUCT_ID{};
    qint64 SKU_ID{};
    qint64 STORE_ID{};
    qint64 FROM_STORE_ID{};
    qint64 BUY_SELL_ID{};
    qint64 PERSON_ID{};
    QString NAME{};
    double INPUT{};
    double OUTPUT{};
    double FEE{};
    double PRICE{};
    double OFF{};
    double OFF_PERCENT{};
    qint64 IS_SUB{};
    qint64 IS_FINISH{};
    qint64 NO_BENEFIT{};
    QString EXPIRY_DATE{};
    QString INVOICE_INFO{};
    qint64 EXPIRY_DATE_TYPE{};
    qint64 SERVICE_ID{};
    double SERVICE_FIX_PRICE{};
    qint64 INVOICE_COST_ID{};
    qint64 BACK_BUY_SELL_ID{};
    qint64 PRODUCTION_INOUT_ID{};
    QString DATE_TIME{};
    QString INFO{};
    qint64 INSERT_TIME_MILLI{};
    QString INSERT_BY_USER{};
};

// A movement as the product list's newest moves show it.
struct StockMove {
    qint64 id{};
    qint64 product_id{};
    double quantity{};   // what came in, or went out
    qint64 written_at{}; // when it was written, in milliseconds since the epoch
    bool is_sub{};       // the quantity is in the product's sub-unit
};

struct ProductAllPayOptions {
    // "sku": the id is a SKU's; anything else: a product's.
    QString table_name{};
};

// Table `in_out`: the stock ledger: one row per movement or document line.
class InOut : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("in_out");
    static inline const QString ID = QStringLiteral("in_out_id");
    static inline const QString PRODUCT_ID = QStringLiteral("product_id");
    static inline const QString SKU_ID = QStringLiteral("sku_id");
    static inline const QString STORE_ID = QStringLiteral("store_id");
    static inline const QString FROM_STORE_ID = QStringLiteral("from_store_id");
    static inline const QString BUY_SELL_ID = QStringLiteral("buy_sell_id");
    static inline const QString PERSON_ID = QStringLiteral("person_id");
    static inline const QString PRODUCTION_INOUT_ID = QStringLiteral("production_inout_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString INVOICE_ROW_ID = QStringLiteral("invoice_row_id");
    static inline const QString INPUT = QStringLiteral("input");
    static inline const QString OUTPUT = QStringLiteral("output");
    static inline const QString FEE = QStringLiteral("fee");
    static inline const QString OFF = QStringLiteral("off");
    static inline const QString OFF_PERCENT = QStringLiteral("off_percent");
    static inline const QString TAX = QStringLiteral("tax");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString IS_SUB = QStringLiteral("is_sub");
    static inline const QString IS_FINISH = QStringLiteral("is_finish");
    static inline const QString NO_BENEFIT = QStringLiteral("no_benefit");
    static inline const QString EXPIRY_DATE = QStringLiteral("expiry_date");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString UNIT = QStringLiteral("unit");
    static inline const QString EXPIRY_DATE_TYPE = QStringLiteral("expiry_date_type");
    static inline const QString SERVICE_ID = QStringLiteral("service_id");
    static inline const QString SERVICE_FIX_PRICE = QStringLiteral("service_fix_price");
    static inline const QString INVOICE_COST_ID = QStringLiteral("invoice_cost_id");
    static inline const QString BACK_BUY_SELL_ID = QStringLiteral("back_buy_sell_id");
    static inline const QString BACK_ATTACH_ID = QStringLiteral("back_attach_id");
    static inline const QString preImageName = QStringLiteral("in_out_");

    // production_inout_id of a production header; its ingredient rows carry the header's id.
    static constexpr qint64 PRODUCTION_HEADER = -1;

    // The table described once: columns, types and the members of InOut_i they fill.
    static const ColumnList<InOut_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too.
    static InOut_i getInstance(qint64 id);
    // The five newest live movements of a product into stock (input) or out of it, of a
    // whole unit or more, transfers left out; newest first.
    static QList<StockMove> newestMoves(bool input);
    // The quantity of the product made in the selected year: the output of its live
    // production entries.
    static double producedQuantity(qint64 productId);
    // The live unfinished movements of the product that carry an expiry date, of any year,
    // in the order they were made.
    static QList<InOut_i> expiries(qint64 productId);
    // The live ingredient rows of a production entry (its header's identifier) in the
    // selected year, in the order they were made.
    static QList<InOut_i> ingredientsOf(qint64 headerId);
    // Only the fields the profit engine reads.
    static InOut_i getInOutInstancForBenefit(qint64 id);
    // Live rows of the selected year: sum of output x price (kind "sku": of that SKU,
    // else of the product and all its SKUs).
    static double getProductAllIncomes(qint64 id, const QString& kind);
    // The same rows: sum of input x price.
    static double getProductAllPay(qint64 id, const ProductAllPayOptions& options = {});
    static inline const ColumnValue<double> getTax{TABLE, TAX};
    // False when the write failed.
    static bool setFinish(qint64 id, int finish);
    // Soft-deletes the movement (and a production header's ingredients) and flags its
    // product, return, invoice and person for recomputation.
    static void remove(qint64 id);
    // Flags the movement's product, return, invoice and person for recomputation
    // (also after the sync stores a received movement).
    static void flagDependents(const InOut_i& row);
    // Opens the movement's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);

private:
    static void removeIngredients(qint64 headerId);
};
