#pragma once

#include <functional>

#include "data/product/InvoiceCost.h"
#include "kit/Activity.h"

// The page of one invoice cost: its name, unit, price and descriptions; any user may see
// it. An identifier without a row shows empty values.
class ActivityViewInvoiceCost : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewInvoiceCost(qint64 invoiceCostId, QWidget* parent = nullptr);

    qint64 invoiceCostId() const { return invoiceCostId_; }

protected:
    void load() override;
    QWidget* frame() override;

private:
    qint64 invoiceCostId_;
    InvoiceCost_i cost_;
};
