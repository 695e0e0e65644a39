#pragma once

#include <QString>

#include <optional>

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
    // "آنلاین شاپ": whether it shows, its discount, introduction and feature pairs.
    static QWidget* online(qint64 isOnline, double off, const QString& info, const QString& keyValues);
};
