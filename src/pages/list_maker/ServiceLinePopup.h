#pragma once

#include "pages/list_maker/LinePopup.h"

class MyCheckBox;
class MyEditText;
class MyText;
class QAbstractButton;

// The popup of a service line and of an invoice-cost line, one family: count, price, a
// discount per unit and description; a service adds its cost price (sell side), its tax
// box (on a taxed document, for a taxed service) and the update of its catalogue price.
// A new line starts from the service's or cost's row; an item whose row is gone opens
// nothing.
class ServiceLinePopup : public LinePopup {
    Q_OBJECT
public:
    // With a line: edits it; otherwise a new line of that service or invoice cost.
    static ServiceLinePopup* openService(LineDocument& document, std::shared_ptr<ListStruct> line, qint64 serviceId = 0);
    static ServiceLinePopup* openInvoiceCost(LineDocument& document, qint64 invoiceCostId = 0,
                                             std::shared_ptr<ListStruct> line = nullptr);

    bool priceDiffers() const { return priceDiffers_; }
    QAbstractButton* updatePriceButton() const { return updatePrice_; }
    MyCheckBox* taxBox() const { return tax_; }

private:
    ServiceLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, bool service, bool serviceHasTax);
    static ServiceLinePopup* open(LineDocument& document, std::shared_ptr<ListStruct> line, bool service, qint64 id);
    void changed() override;
    void calculateRowSum();
    void checkPrice();
    void save();

    bool service_;
    bool serviceHasTax_;
    bool priceDiffers_ = false;
    MyEditText* count_ = nullptr;
    MyEditText* fixPrice_ = nullptr;  // the service's cost price, sell side only
    MyEditText* fee_ = nullptr;
    MyEditText* off_ = nullptr;
    MyEditText* info_ = nullptr;
    QAbstractButton* updatePrice_ = nullptr;
    MyCheckBox* tax_ = nullptr;
    QString checkedFee_;
};
