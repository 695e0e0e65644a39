#pragma once

#include "data/Tables.h"
#include "data/money/FundMove.h"

using Withdrawal_i = FundMove_i;

// Table `withdrawal`: money leaving a fund.
class Withdrawal : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("withdrawal");
    static inline const QString ID = QStringLiteral("withdrawal_id");
    static inline const QString FUND_ACC_ID = QStringLiteral("fund_acc_id");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString PERSON_ID = QStringLiteral("person_id");
    static inline const QString PAY_RECIVE_ID = QStringLiteral("pay_recive_id");
    static inline const QString COST_ID = QStringLiteral("cost_id");
    static inline const QString CHEQUE_ID = QStringLiteral("cheque_id");
    static inline const QString DEPOSIT_ID = QStringLiteral("deposit_id");
    static inline const QString preImageName = QStringLiteral("withdrawal_");

    // The table described once: columns, types and the members of Withdrawal_i they fill.
    static const ColumnList<Withdrawal_i>& columns();
    QList<Colume> first_columes() const override;

    static const FundMoveSide& side();

    // Removed rows are found too; no row gives the empty record.
    static Withdrawal_i getInstance(qint64 id);
    static inline const ColumnValue<qint64> getFundAccId{TABLE, FUND_ACC_ID};
    static inline const ColumnValue<qint64> getDepositId{TABLE, DEPOSIT_ID};
    // The first live withdrawal made for that payment, paid cheque or cost; 0 when none.
    static qint64 getWithdrawalIdByPayReciveId(qint64 payReciveId);
    static qint64 getWithdrawalIdByChequeId(qint64 chequeId);
    static qint64 getWithdrawalIdByCostId(qint64 costId);
    // Where the money went, in words; empty for a removed or missing row.
    static QString getResion(qint64 id);
    // Removes the withdrawal with its transfer half and recomputes the fund and the person.
    static void remove(qint64 id);
    // Opens the withdrawal's page on top of the stack.
    static void view(qint64 id);
};
