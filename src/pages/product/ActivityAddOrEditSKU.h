#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "data/product/SKU.h"
#include "pages/record/RecordEditor.h"

class MyEditText;
class OnlineShopSection;
class SaveWarnings;

// The entry page of one SKU of a product with variants: adds one to the product, edits
// one, or adds a copy of one to the same product.
class ActivityAddOrEditSKU : public RecordEditor {
    Q_OBJECT
public:
    // One attribute of the product and the value chosen for it (0 = none).
    struct Slot {
        qint64 attribute{};
        qint64 value{};
    };

    // skuId 0 adds a SKU to productId; otherwise the SKU's own product counts.
    ActivityAddOrEditSKU(qint64 productId, qint64 skuId, bool copy, QWidget* parent = nullptr);
    ~ActivityAddOrEditSKU() override;

    // The labelled fields, by their state names ("edtName", "edtBuyPrice" …).
    MyEditText* field(const QString& name) const { return form().named(name); }
    OnlineShopSection* online() const { return online_.get(); }
    const QList<Slot>& attributeSlots() const { return slots_; }
    qint64 productId() const { return productId_; }
    qint64 skuId() const { return id(); }

    // The values dialog "مقادیر" of a slot, and what choosing in it does.
    void openValues(int slot);
    void chooseValue(int slot, qint64 value);
    void save() override;

    // The slots of a product's `variables`, in order, none chosen.
    static QList<Slot> slotsOf(const QString& variables);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* attributesSection();
    // The SKU as the form holds it.
    SKU_i record() const;

    qint64 productId_;
    // The SKU read into the form: the edited one, or the one a copy starts from.
    const qint64 sourceId_;
    QList<Slot> slots_;
    SaveWarnings* warnings_;
    std::unique_ptr<OnlineShopSection> online_;
};
