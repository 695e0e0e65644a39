#pragma once

#include "db/Settings.h"

// Table `fund_acc`: cash funds and bank accounts.
class FundAcc : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("fund_acc");
    static inline const QString ID = QStringLiteral("fund_acc_id");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString BANK_ID = QStringLiteral("bank_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString OWNER_NAME = QStringLiteral("owner_name");
    static inline const QString ACCOUNT_NUMBER = QStringLiteral("account_number");
    static inline const QString CARD_NUMBER = QStringLiteral("card_number");
    static inline const QString SHABA_NUMBER = QStringLiteral("shaba_number");
    static inline const QString BANK_BRANCH = QStringLiteral("bank_branch");
    static inline const QString DEPOSIT = QStringLiteral("deposit");
    static inline const QString WITHDRAWAL = QStringLiteral("withdrawal");
    static inline const QString preImageName = QStringLiteral("fund_acc_");

    QList<Colume> first_columes() const override;

    // Creates or repairs the initial fund 1 "صندوق اولیه".
    static void addPreFund();
    // The setting `fund_def`; 1 when absent.
    static qint64 getDefId();
    // Makes fund 1 the default fund.
    static void setDefId(const SettingWriteOptions& options = {});
};
