#pragma once

#include "data/person/Pay_Recive.h"

// Table `pay_recive_draft`: unsaved payment lines of an invoice being edited; local. A line
// has the payment's columns under a local key of its own, with the payment it stands for
// (if any) in `pay_recive_id`.
class Pay_Recive_Draft : public Pay_Recive {
public:
    static inline const QString TABLE = QStringLiteral("pay_recive_draft");
    static inline const QString ID = QStringLiteral("pay_recive_draft_id");
    static inline const QString PAY_RECIVE_ID = Pay_Recive::ID;
    static inline const QString preImageName = QStringLiteral("pay_recive_draft_");

    // The payment's column list under the line's own head.
    static const ColumnList<Pay_Recive_i>& columns();
    QList<Colume> first_columes() const override;

    // The line as a payment record, its identifier being the line's local key;
    // the empty record when no line has that key.
    static Pay_Recive_i getInstance(qint64 id);
    // 0 when no line has that key.
    static inline const ColumnValue<double> getAmount{TABLE, AMOUNT};
};
