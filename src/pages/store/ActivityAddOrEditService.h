#pragma once

#include "pages/record/RecordEditor.h"

// The form of one service: name, unit, cost price, price, information, invoice
// description and tax; 0 adds a service. Adding needs add_service, editing edit_service.
class ActivityAddOrEditService : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditService(qint64 serviceId, QWidget* parent = nullptr);

    void save() override;

protected:
    bool denied() const override;
    QWidget* frame() override;
};
