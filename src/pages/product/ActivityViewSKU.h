#pragma once

#include <functional>
#include <optional>

#include "data/product/Inventory.h"
#include "data/product/SKU.h"
#include "kit/Activity.h"

// The page of one SKU: its data, stock in total and per store, trade figures and profit,
// and online-shop data; its row menu edits, copies, documents and removes it.
class ActivityViewSKU : public Activity {
    Q_OBJECT
public:
    // The profit of a SKU arrives this long after its worker ends.
    static constexpr int kApplyDelayMs = 50;

    explicit ActivityViewSKU(qint64 skuId, QWidget* parent = nullptr);

    qint64 skuId() const { return skuId_; }
    qint64 productId() const { return productId_; }
    std::optional<double> profit() const { return profit_; }

    // The SKU's row menu wherever the SKU is listed: onChange runs when a page opened from
    // it closes, onRemoved once the SKU is removed. The record needs its id, product and name.

protected:
    // Every right of this page is judged on the SKU's product.
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* infoSection(const SKU_i& sku, const QString& suffix);
    QWidget* stockSection(const QString& suffix);

    qint64 skuId_;
    qint64 productId_;
    SKU_i sku_;
    inventory_i stock_;
    QString suffix_;
    std::optional<double> profit_;
};
