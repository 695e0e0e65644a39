#pragma once

#include "data/Tables.h"
#include "data/person/Pay_Recive.h"

// Table `pay_recive_draft`: unsaved payment lines of an invoice being edited; local.
class Pay_Recive_Draft : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("pay_recive_draft");
    static inline const QString ID = QStringLiteral("pay_recive_draft_id");
    static inline const QString PAY_RECIVE_ID = QStringLiteral("pay_recive_id");
    static inline const QString BUY_SELL_ID = QStringLiteral("buy_sell_id");
    static inline const QString FUND_ACC_ID = QStringLiteral("fund_acc_id");
    static inline const QString PAYER_ID = QStringLiteral("payer_id");
    static inline const QString RECEIVER_ID = QStringLiteral("receiver_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString OFF = QStringLiteral("off");
    static inline const QString METHOD = QStringLiteral("method");
    static inline const QString IS_MARKETER = QStringLiteral("is_marketer");
    static inline const QString preImageName = QStringLiteral("pay_recive_draft_");

    QList<Colume> first_columes() const override;

    // The line as a payment record, its identifier being the line's local key;
    // the empty record when no line has that key.
    static Pay_Recive_i getInstance(qint64 id);
    // 0 when no line has that key.
    static double getAmount(qint64 id);
};
