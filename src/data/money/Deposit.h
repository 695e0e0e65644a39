#pragma once

#include "data/Tables.h"
#include "data/money/FundMove.h"

using Deposit_i = FundMove_i;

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

    // The table described once: columns, types and the members of Deposit_i they fill.
    static const ColumnList<Deposit_i>& columns();
    QList<Colume> first_columes() const override;

    static const FundMoveSide& side();

    // Removed rows are found too; no row gives the empty record.
    static Deposit_i getInstance(qint64 id);
    static inline const ColumnValue<qint64> getFundAccId{TABLE, FUND_ACC_ID};
    static inline const ColumnValue<qint64> getWithdrawalId{TABLE, WITHDRAWAL_ID};
    // The first live deposit made for that receipt or cashed cheque; 0 when none.
    static qint64 getDepositIdFromPayId(qint64 payReciveId);
    static qint64 getDepositIdByChequeId(qint64 chequeId);
    // Where the money came from, in words; empty for a removed or missing row.
    static QString getResion(qint64 id);
    // Removes the deposit with its transfer half and recomputes the fund and the person.
    static void remove(qint64 id);
    // Opens the deposit's page on top of the stack.
    static void view(qint64 id);
};
