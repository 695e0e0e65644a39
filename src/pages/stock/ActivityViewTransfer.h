#pragma once

#include <functional>

#include "data/product/InOut.h"
#include "kit/Activity.h"

// The page of one transfer between stores: the product (and SKU), both stores, the
// quantity in the unit it was entered in, the time and the information. It reads the row
// again after every commit to the ledger. Staff at the own-rows level of view_input see
// only the transfers they inserted.
class ActivityViewTransfer : public Activity {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("اطلاعات انتقال کالا");

    explicit ActivityViewTransfer(qint64 transferId, QWidget* parent = nullptr);

    // The product's unit, or its sub-unit, "عدد" when it has none.
    static QString unit(qint64 productId, bool sub);
    // The transferred quantity in bold with its unit.
    static QString amount(double input, const QString& unit);
    // The elapsed time since the row was written, in brackets.
    static QString elapsed(qint64 insertTimeMilli);

    const InOut_i& row() const { return row_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    qint64 id_;
    InOut_i row_;
};
