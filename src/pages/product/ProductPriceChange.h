#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/SaveResult.h"

// One listed simple product or SKU of the bulk repricing page.
struct PriceRow {
    qint64 product_id{};   // a SKU's: its product's
    qint64 sku_id{};       // 0 for a simple product
    QString name{};
    double buy_price{};
    double sell_price{};
    double sell_price2{};
    double buy_price_sub{};
    double sell_price_sub{};
    double sell_price_sub2{};
    std::optional<double> new_price{};      // typed in the row's first field
    std::optional<double> new_price_sub{};  // typed in its sub-unit field
    bool has_sub{};
    QString unit{};
    QString unit_sub{};

    // The stored value of the price field (1 buy, 2 sell, 3 second sell).
    double stored(int field, bool sub) const;
};

// The rule the page's drop-downs and fields set.
struct PriceRule {
    int field = 1;      // 1 "قیمت خرید", 2 "قیمت فروش", 3 "قیمت فروش دوم"
    int kind = 2;       // 2 "درصد", 1 "مبلغ ثابت", 0 "توسط کاربر"
    int direction = 1;  // 1 "افزایش", 0 "کاهش"
    QString percent{};
    QString amount{};
    QString round{};
};

// The steps of bulk repricing, without widgets: the rows, the new price of a row under a
// rule, and the save of every changed price in one transaction.
class ProductPriceChange {
public:
    // Simple products (archived included), then SKUs; none: every item, else those keys.
    static QList<PriceRow> loadProducts(const std::optional<QStringList>& keys = std::nullopt);
    // The column of the price field: a product's main or sub-unit price, or a SKU's price.
    static QString column(int field, bool sub);
    static double calculatePrice(const PriceRow& row, bool sub, const PriceRule& rule);
    // True when any new price would be below 0.
    static bool hasNegative(const QList<PriceRow>& rows, const PriceRule& rule);
    // Writes the prices that change as the user's change, all or none; `id` carries the
    // number of items written.
    static SaveResult saveList(const QList<PriceRow>& rows, const PriceRule& rule);
};
