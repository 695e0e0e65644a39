#pragma once

#include <QString>

#include <optional>

#include "data/product/Inventory.h"
#include "kit/table/MyTableRow.h"

class QWidget;

// The parts the product and SKU pages share: their figures, header line, statistics and
// online-shop sections.
class ProductViewParts {
public:
    // A price: the bold amount, a blank, the currency and a blank.
    static QString price(double value);
    // The line at the head of the page: an icon and the name, bold; "-" for no name.
    static QWidget* header(const QString& name);

    struct StatisticsOptions {
        std::optional<double> profit{};  // none: still being computed (a progress circle)
        bool buyRows = true;             // the rows drawn from buy prices (averages paid, profit)
        bool redLoss = false;            // a loss in red, as its absolute value, under a red label
    };
    // "آمار کالا" of a product or SKU (kind "product" or "sku") over the selected year.
    static QWidget* statistics(qint64 id, const QString& kind, const StatisticsOptions& options);
    // The profit row: its label ("ضرر …" for a loss) and the progress circle until it arrives.
    static MyTableRow profitRow(const StatisticsOptions& options);
    // "موجودی" of a product with variants or a SKU, in the main unit: totals in and out, a
    // divider, each store's stock without its sign, the signed total, and the button to
    // the statement of `statementTable`/`statementId` once that page is built.
    struct Stock {
        inventory_i total;
        QList<inventory_i> stores;
        QString suffix;  // after each quantity: the unit
        QString statementTable;
        qint64 statementId{};
    };
    static QWidget* stock(const Stock& stock);
    // The button under a stock section that opens the statement; nullptr until it is built.
    static QWidget* statementButton(const QString& table, qint64 id);
    // "آنلاین شاپ": whether it shows, its discount, introduction and feature pairs.
    static QWidget* online(qint64 isOnline, double off, const QString& info, const QString& keyValues);
};
