#pragma once

#include <QList>

#include "data/product/InvoiceCost.h"
#include "kit/list/RowsPage.h"

// The live invoice costs with their prices, under a line that tells what they are for: a
// tap opens one's page, the menu button or a right click its row menu, and the add button
// the form of a new one; pulling the list down syncs. Every user sees every invoice cost.
class ActivityListInvoiceCost : public RowsPage<InvoiceCost_i> {
    Q_OBJECT
public:
    explicit ActivityListInvoiceCost(QWidget* parent = nullptr);

protected:
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const InvoiceCost_i& cost) override;
};
