#pragma once

#include "data/money/Cheque.h"
#include "data/Tables.h"

// Table `cheque_draft`: unsaved cheque lines of an invoice being edited; local.
class Cheque_Draft : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cheque_draft");
    static inline const QString ID = QStringLiteral("cheque_draft_id");
    static inline const QString CHEQUE_ID = QStringLiteral("cheque_id");
    static inline const QString FUND_ACC_ID = QStringLiteral("fund_acc_id");
    static inline const QString BUY_SELL_ID = QStringLiteral("buy_sell_id");
    static inline const QString CHEQUE_NUMBER = QStringLiteral("cheque_number");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString BANK_NAME = QStringLiteral("bank_name");
    static inline const QString PAYER_ID = QStringLiteral("payer_id");
    static inline const QString RECEIVER_ID = QStringLiteral("receiver_id");
    static inline const QString TRANSFER_TO_ID = QStringLiteral("transfer_to_id");
    static inline const QString PAY_FOR = QStringLiteral("pay_for");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString TRANSFER_DATE_TIME = QStringLiteral("transfer_date_time");
    static inline const QString DUE_DATE = QStringLiteral("due_date");
    static inline const QString IS_PASSED = QStringLiteral("is_passed");
    static inline const QString preImageName = QStringLiteral("cheque_draft_");

    QList<Colume> first_columes() const override;

    // The line as a cheque record, its identifier being the line's local key;
    // the empty record when no line has that key.
    static Cheque_i getInstance(qint64 id);
    // Takes the line out of its invoice (`remove` 1); the invoice's save then
    // removes the cheque it mirrors.
    static void remove(qint64 id);
};
