#pragma once

#include "data/Settings.h"

struct FundAcc_i {
    qint64 ID{};
    qint64 TYPE{};
    QString NAME{};
    QString OWNER_NAME{};
    QString ACCOUNT_NUMBER{};
    QString CARD_NUMBER{};
    QString SHABA_NUMBER{};
    QString BANK_BRANCH{};
    double DEPOSIT{};
    double WITHDRAWAL{};
    double BALANCE{};
    QString INFO{};
};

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

    static constexpr int TYPE_FUND = 1;
    static constexpr int TYPE_ACC = 2;

    // The table described once: columns, types and the members of FundAcc_i they fill.
    static const ColumnList<FundAcc_i>& columns();
    QList<Colume> first_columes() const override;

    using Tables::mustUpdate;

    // Removed rows are found too; no row gives the empty record.
    static FundAcc_i getInstance(qint64 id);
    // The row with its totals recomputed for the selected year first.
    static FundAcc_i getUpToDate(qint64 id);
    // The record of a row read from this table (columns it lacks stay empty).
    static FundAcc_i fromRow(const QVariantMap& row);
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<qint64> getType{TABLE, TYPE};
    // "صندوق" or "حساب بانکی"; empty for any other type.
    static QString getTypeName(qint64 id);
    static QString typeName(qint64 type);
    // Stored deposits minus withdrawals.
    static double getCurrentBalance(qint64 id);

    // Recomputes the two totals from the live movements of the selected year.
    static void update(qint64 id);
    static void mustUpdate();
    static void updateAll();

    // True when live movements made for payments, cheques or costs still name the fund.
    static bool hasLinkedMoves(qint64 id);
    // hasLinkedMoves, the user told why first.
    static bool checkFundAccIsRemovable(qint64 id);
    static void remove(qint64 id);
    // Opens the fund page, or the bank-account page for a row of another type.
    static void view(qint64 id);

    // Creates or repairs the initial fund 1 "صندوق اولیه".
    static void addPreFund();
    // The setting `fund_def`; 1 when absent.
    static qint64 getDefId();
    // Makes fund 1 the default fund.
    static void setDefId(const SettingWriteOptions& options = {});
};
