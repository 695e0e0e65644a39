#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "kit/Activity.h"

// The page of one product with variants: its attributes, unit, tax, tags and profit, stock
// in total and per store, trade figures, and its newest SKUs with entries to list and add them.
class ActivityViewProduct_advanced : public Activity {
    Q_OBJECT
public:
    static constexpr int kApplyDelayMs = 50;
    // How many of the newest SKUs the page lists itself.
    static constexpr int kShownSkus = 4;

    explicit ActivityViewProduct_advanced(qint64 productId, QWidget* parent = nullptr);

    qint64 productId() const { return productId_; }
    std::optional<double> profit() const { return profit_; }
    const QString& variables() const { return variables_; }
    const QList<SKU_i>& skus() const { return arrayAll_; }
    void removeItem();

    // The attribute names of a `variables` text ("#3#5"), joined by " - ".
    static QString attributeNames(const QString& variables);
    // The row menu of a product with variants wherever it is listed.

protected:
    bool denied() const override;
    // Reads the product, its attribute names, unit and SKUs.
    void load() override;
    QWidget* frame() override;

private:
    QWidget* loadInventory();
    QWidget* loadSummary();
    QWidget* skuSection();

    qint64 productId_;
    Product_i product_;
    inventory_i stock_;
    QString variables_;
    QString unit_;
    QList<SKU_i> arrayAll_;
    std::optional<double> profit_;
};
