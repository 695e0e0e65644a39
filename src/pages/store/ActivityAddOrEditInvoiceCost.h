#pragma once

#include "pages/record/RecordEditor.h"

// The form of one invoice cost: name, unit, price, information and invoice description;
// 0 adds one. Any user may add and edit invoice costs.
class ActivityAddOrEditInvoiceCost : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditInvoiceCost(qint64 invoiceCostId, QWidget* parent = nullptr);

    void save() override;

protected:
    QWidget* frame() override;
};
