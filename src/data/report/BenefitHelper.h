#pragma once

#include <QHash>
#include <QString>

#include "data/product/Benefit.h"
#include "data/product/ItemNames.h"
#include "data/report/Report.h"

// The profit and capital side of the reports: the first-in-first-out profit of sales with
// the discounts of their invoices, and the stock's worth at buy and at sell prices. Each
// operation runs in its run's mode: totals adds to the profit totals, list fills the
// detail rows, or the export rows with isExcel (header row first), and touches no total.
// Reads go through the calling thread's connection, which in a totals pass is the
// in-memory copy.
class BenefitHelper {
public:
    // Names and units of output lines, each read once.
    class LineNames {
    public:
        // The SKU's, the service's (a line without a product) or the product's name.
        QString name(const Benefit::Row& line);
        // The product's unit (its sub-unit for a sub-unit line), or the service's: a
        // ReportText::lasting() text.
        const QString* unit(const Benefit::Row& line);

    private:
        ItemNames items_;
        QHash<qint64, const QString*> units_;
        QHash<qint64, const QString*> subUnits_;
        QHash<qint64, const QString*> serviceUnits_;
    };

    // Totals: benefitTotal, and discountTotal, each invoice of the counted lines once; the
    // run keeps the stock's worth read on the way (fundInventories) for sarmayeBuy.
    // List "Benefit": one row per output line of the chosen persons, products and services
    // in the period, in product order.
    static void benefit(ReportRun& run);
    // Totals: sarmayeBuyTotal. List "sarmayeBuy": one row per product or SKU with stock left.
    // A product with variants counts through its SKUs only. Takes the run's fundInventories
    // when benefit left them.
    static void sarmayeBuy(ReportRun& run);
    // Totals: sarmayeSellTotal. List "sarmayeSell": one row per stock row (an item in one
    // store) with stock above 0.
    static void sarmayeSell(ReportRun& run);

    // The row makers. An Excel maker given the identifier 0 (the empty key) puts the header
    // row in front.
    static ReportDetailStruct& getBenefitCusrorForListArray(ReportRun& run, const Benefit::Row& line, double profit,
                                                            LineNames& names);
    static void getBenefitCusrorForExcel(ReportRun& run, qint64 inOutId, double profit, LineNames& names);
    // A key naming neither a product nor a SKU adds no row.
    static void getSarmayeCusrorForListArray(ReportRun& run, const QString& key, double capital);
    static void getSarmayeCusrorForExcel(ReportRun& run, const QString& key, double capital);
};
