#pragma once

#include "pages/record/RecordEditor.h"

class MyBtn;
class MyDateView;
class MyEditText;

// The form of one transfer between stores: transferId 0 starts a new transfer of the
// product, or of its SKU when skuId is given, from the default store; an edit takes the
// item from the row. A save writes the row with the per-store stock it moves
// (TransferSave); a refused save keeps every field as typed.
class ActivityAddOrEditProductTransfer : public RecordEditor {
    Q_OBJECT
public:
    ActivityAddOrEditProductTransfer(qint64 transferId, qint64 productId, qint64 skuId, QWidget* parent = nullptr);

    // Flips between the product's main unit and its sub-unit.
    void switchUnit();
    void pickSku();
    // The source store (from) or the destination.
    void pickStore(bool from);
    void save() override;

protected:
    QWidget* frame() override;

private:
    void fill();
    QString unitLabel() const;
    void showUnit();

    qint64 productId_;
    qint64 skuId_;
    qint64 fromStoreId_ = 0;
    qint64 toStoreId_ = 0;
    bool sub_ = false;
    bool hasVariants_ = false;
    bool hasSub_ = false;
    MyEditText* name_;
    MyEditText* sku_;
    MyEditText* count_;
    MyEditText* fromStore_;
    MyEditText* toStore_;
    MyDateView* date_;
    MyEditText* info_;
    MyBtn* unitButton_;
};
