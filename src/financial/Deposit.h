#pragma once

#include "db/Tables.h"

// Table `deposit`: money coming into a fund.
class Deposit : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("deposit");
    static inline const QString ID = QStringLiteral("deposit_id");
    static inline const QString FUND_ACC_ID = QStringLiteral("fund_acc_id");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString PERSON_ID = QStringLiteral("person_id");
    static inline const QString PAY_RECIVE_ID = QStringLiteral("pay_recive_id");
    static inline const QString CHEQUE_ID = QStringLiteral("cheque_id");
    static inline const QString WITHDRAWAL_ID = QStringLiteral("withdrawal_id");
    static inline const QString preImageName = QStringLiteral("deposit_");

    QList<Colume> first_columes() const override;
};
