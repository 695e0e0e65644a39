#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "kit/Activity.h"

// The page of one simple product: its data, stock in total and per store, trade figures
// and profit, expiry dates and online-shop data; its row menu documents, edits, copies,
// shares and removes it.
class ActivityViewProduct_normal : public Activity {
    Q_OBJECT
public:
    // Worker results are applied this long after they arrive.
    static constexpr int kApplyDelayMs = 50;

    explicit ActivityViewProduct_normal(qint64 productId, QWidget* parent = nullptr);

    qint64 productId() const { return productId_; }
    std::optional<double> profit() const { return profit_; }
    void removeItem();

    // The row menu of a simple product wherever it is listed: onChange runs when a page
    // opened from it closes, onRemoved once the product is removed.
    // The choice of what a product card shows, and its sharing as an image.
    static void shareProduct(qint64 productId);

    // The expiry note of a batch: days ahead, or days past in red.
    static QString expiryNote(qint64 daysLeft);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    bool showsStock() const;
    QWidget* infoSection(const Product_i& product);
    QWidget* loadInventory();
    QWidget* loadSummary();
    QWidget* loadExpire();
    QString quantity(double main, double sub) const;

    qint64 productId_;
    Product_i product_;
    inventory_i stock_;
    std::optional<double> profit_;
};
