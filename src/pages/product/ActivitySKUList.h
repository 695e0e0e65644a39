#pragma once

#include <QString>

#include <functional>

#include "data/product/SKU.h"
#include "kit/list/RowsPage.h"

// The live SKUs of one product with variants, each with its picture, attribute chips,
// name and stock; a tap opens its page, the menu button or a right click its row menu.
class ActivitySKUList : public RowsPage<SKU_i> {
    Q_OBJECT
public:
    explicit ActivitySKUList(qint64 productId, QWidget* parent = nullptr);

    const QList<SKU_i>& skus() const { return arrayAll(); }
    void addSku();
    // One SKU's row: picture, attribute chips, name and stock line (for those who may see
    // the product's stock), and the menu button; a right click also opens the menu.
    static QWidget* skuRow(const SKU_i& sku, const QString& unit, std::function<void()> onTap, std::function<void()> onMenu);

protected:
    void load() override;
    QWidget* buildRow(const SKU_i& sku) override;

private:
    qint64 productId_;
    QString unit_;
};
