#pragma once

#include <functional>
#include <optional>

#include "data/product/SKU.h"
#include "kit/Activity.h"

class FrameHost;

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
    void refresh();

    // The SKU's row menu wherever the SKU is listed: onChange runs when a page opened from
    // it closes, onRemoved once the SKU is removed. The record needs its id, product and name.
    static void openBottomSheet(std::function<void()> onChange, std::function<void()> onRemoved, const SKU_i& sku);

private:
    QWidget* build();
    QWidget* infoSection(const SKU_i& sku, const QString& suffix);
    QWidget* stockSection(const QString& suffix);

    qint64 skuId_;
    qint64 productId_;
    std::optional<double> profit_;
    FrameHost* host_;
};
