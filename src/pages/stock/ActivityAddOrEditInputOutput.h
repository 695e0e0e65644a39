#pragma once

#include <QPointer>

#include "pages/record/RecordEditor.h"

class MyBtn;
class MyCheckBox;
class MyDateView;
class MyEditText;
struct InOut_i;

// The entry page of one stock movement: inOutId 0 starts a manual input or output of the
// product, or of the SKU when skuId is given; an edit takes the item, the direction and
// everything else from the row, whichever document wrote it (a product, SKU, service or
// invoice-cost line). A save writes the one row and the per-store stock it moves
// (InOutSave); a refused save keeps every field as typed.
class ActivityAddOrEditInputOutput : public RecordEditor {
    Q_OBJECT
public:
    ActivityAddOrEditInputOutput(qint64 inOutId, qint64 productId, qint64 skuId, bool input, QWidget* parent = nullptr);

    // Flips between the product's main unit and its sub-unit, with the fee of that unit.
    void switchUnit();
    // Writes the fee into the catalogue as the item's price for this direction and unit.
    void updatePrice();
    void pickSku();
    void pickStore();
    void save() override;

    bool priceButtonShown() const;

protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    void fill(const InOut_i& row);
    QString title() const;
    QString unitLabel() const;
    QString productPriceColumn() const;
    QString skuPriceColumn() const;
    // The catalogue price of the item for the page's direction and unit.
    double catalogPrice() const;
    // A staff member who may not see buy prices gets no fee from the catalogue.
    bool feeHidden() const;
    void showFee(double fee);
    void showUnit();
    void onFeeChanged();

    qint64 productId_;
    qint64 skuId_;
    qint64 serviceId_ = 0;
    qint64 invoiceCostId_ = 0;
    qint64 storeId_ = 0;
    bool input_;
    bool sub_ = false;
    bool hasVariants_ = false;
    bool hasSub_ = false;
    bool noProfit_ = false;
    // The fee started hidden: left empty, the stored one stays.
    bool feeMasked_ = false;
    int expiryType_ = 0;
    double reference_ = 0;
    MyCheckBox* noProfitBox_;
    MyEditText* name_;
    MyEditText* sku_;
    MyEditText* count_;
    MyEditText* fee_;
    MyEditText* off_;
    MyEditText* offPercent_;
    MyEditText* store_;
    MyDateView* date_;
    MyEditText* info_;
    MyDateView* expiry_;
    MyBtn* unitButton_;
    QPointer<MyBtn> priceButton_;
};
