#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

#include "core/ExactDecimal.h"
#include "data/product/FifoLots.h"

struct sqlite3;

// One ledger entry: quantities in main units, price per main unit.
struct BenefitStruct {
    qint64 in_out_id{};
    // The digits of date_time read as one number (yyyyMMddhhmmss).
    qint64 date{};
    double price{};
    double input{};
    double output{};
    bool is_sub{};
};

struct BenefitOptions {
    // The connection to read; nullptr: the calling thread's (e.g. a worker's in-memory copy).
    sqlite3* conn = nullptr;
};

// First-in-first-out profit, computed from the stock ledger on demand and never stored.
// An engine keeps the ledger of the item it last worked on, so one engine serves one
// computation over rows ordered by item; it must not outlive changes to in_out.
class Benefit {
public:
    explicit Benefit(const BenefitOptions& options = {});

    // Revenue less first-in-first-out cost of one output row; 0 for every other row.
    double getOutputBenefit(qint64 in_out_id);
    // The same on a worker thread over an in-memory copy.
    static QFuture<double> getOutputBenefitByThread(qint64 in_out_id);
    // Total output of the ledger entries before the row's entry (all of them when absent).
    double getUntilOutputStart(qint64 in_out_id);
    // Value at cost of the remaining stock of "product<id>" or "sku<id>".
    double getProductFundInventory(const QString& key);
    // Profit of the year's sales to the person, less their invoice discounts.
    double getPersonBenefit(qint64 person_id);
    // The same on a worker thread over an in-memory copy, with a copy of this engine.
    QFuture<double> getPersonBenefitByThread(qint64 person_id) const;
    // Sum of getOutputBenefit over every live row of the year, read in one pass.
    double getYearBenefit();
    // getProductFundInventory of every product and SKU with rows in the year, by the same
    // keys, all ledgers built from the year's rows read once; a key absent is worth 0.
    QHash<QString, double> getFundInventories();

    // Profit of one invoice less its discount.
    static double getPersonBuyBenefit(qint64 buy_sell_id, const BenefitOptions& options = {});
    static QFuture<double> getPersonBuyBenefitByThread(const QList<qint64>& buy_sell_ids);
    // kind "sku": the SKU's rows; anything else: the product's rows, its SKUs' included.
    static double getProductBenefit(qint64 id, const QString& kind, const BenefitOptions& options = {});
    static QFuture<double> getProductBenefitByThread(qint64 id, const QString& kind);

    // The ledger in date order, as last built.
    const QList<BenefitStruct>& ledger() const { return ledger_.entries; }

    // One in_out row as the engine reads it.
    struct Row {
        qint64 in_out_id = 0;
        qint64 product_id = 0;
        qint64 sku_id = 0;
        qint64 service_id = 0;
        qint64 from_store_id = 0;
        qint64 back_buy_sell_id = 0;
        qint64 production_inout_id = 0;
        bool no_benefit = false;
        bool is_sub = false;
        double input = 0;
        double output = 0;
        double price = 0;
        double service_fix_price = 0;
        qint64 date = 0;
        qint64 day = 0;  // yyyyMMdd of date_time
        qint64 person_id = 0;
        qint64 buy_sell_id = 0;
    };

    // Each live row of the selected year that `chosen` takes, with its profit, item by
    // item (each item's rows in the order read): the ledgers are built from the year's rows
    // read once, with the returns, ingredients and factors, so that no item is read on its own.
    void forEachYearProfit(const std::function<bool(const Row&)>& chosen,
                           const std::function<void(const Row&, double profit)>& onProfit);
    // The same, giving also what getFundInventories gives, from the same read of the year.
    QHash<QString, double> forEachYearProfitAndInventory(const std::function<bool(const Row&)>& chosen,
                                                         const std::function<void(const Row&, double profit)>& onProfit);
    // The discount of every invoice: its `off`, or with a percentage its line sum times the
    // percentage held to 0–100; the line sums read in one pass.
    static QHash<qint64, double> invoiceDiscounts(sqlite3* conn);

private:
    // Ledger plus the outputs before each entry (n + 1 values).
    struct Ledger {
        QString key;
        QList<BenefitStruct> entries;
        QHash<qint64, qsizetype> indexOf;
        QList<ExactDecimal> outputBefore;
        FifoLots lots;
    };
    // The part of a row's profit its ledger does not give: the units it sells in main units
    // and their price; or, for a row costed without a ledger, its whole profit.
    struct Sale {
        double units = 0;
        double price = 0;
        double profit = 0;
        bool fromLedger = false;
    };
    // A customer return's input and the item it names.
    struct Returned {
        qint64 product_id = 0;
        qint64 sku_id = 0;
        double input = 0;
    };
    class YearPass;

    sqlite3* conn() const;
    int year() const;
    std::optional<Row> readRow(qint64 in_out_id) const;
    // Without `listed`, a row has only what costing it reads: its day, person and invoice are
    // left 0, and so is all that only a sale reads when it takes nothing out, and its
    // service_fix_price when it is no service.
    void forEachRow(const QString& where, std::initializer_list<qint64> params,
                    const std::function<void(const Row&)>& onRow, bool listed = true) const;
    QList<Row> readRows(const QString& where, std::initializer_list<qint64> params) const;
    double zarib(qint64 product_id);
    double returnedInput(const Row& row);
    ExactDecimal ingredientCost(qint64 header_id) const;
    void useLedger(const QString& key, qint64 product_id, qint64 sku_id);
    // The factor of a sub-unit row to its main unit (its product's zarib); 0 for any other row.
    double factorOf(const Row& row);
    // The row as its ledger holds it (in main units, by the row's factor `z`); nothing for a transfer.
    std::optional<BenefitStruct> entryOf(const Row& row, double z);
    void buildLedger(const QString& key, QList<BenefitStruct> entries);
    Sale saleOf(const Row& row, double z);
    double rowBenefit(const Row& row);
    double sumOfRows(QList<qint64> in_out_ids);
    static double invoiceDiscount(qint64 buy_sell_id, double offPercent, double off, sqlite3* conn);
    // Reads what the year's rows are costed with besides themselves: the ingredients of every
    // produced item and every product's zarib; until the pass ends, nothing is read per item.
    void readYearAside();
    void forEachYearRow(const std::function<void(const Row&)>& onRow, bool listed);
    // Reads the year once and costs each item's rows in date order: a row without a product
    // as read; the others, gathered per product (its SKUs' rows in its ledger too) and per
    // SKU, item by item in the order first read. Without `onProfit` the chosen rows are not
    // kept, only their profits summed; with `inventories`, every item's worth is put there.
    double yearProfit(const std::function<bool(const Row&)>& chosen,
                      const std::function<void(const Row&, double profit)>& onProfit,
                      QHash<QString, double>* inventories);

    BenefitOptions options_;
    Ledger ledger_;
    std::optional<QHash<qint64, QList<Returned>>> returned_;
    QHash<qint64, double> zaribs_;
    // Filled by readYearAside; otherwise each header's ingredients are read when needed.
    std::optional<QHash<qint64, ExactDecimal>> ingredients_;
};
