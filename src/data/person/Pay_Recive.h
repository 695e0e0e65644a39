#pragma once

#include "data/Tables.h"

struct FundMoveSide;

struct Pay_Recive_i {
    qint64 ID{};
    qint64 BUY_SELL_ID{};
    qint64 FUND_ACC_ID{};
    qint64 PAYER_ID{};
    qint64 RECEIVER_ID{};
    double AMOUNT{};
    QString METHOD{};
    QString INFO{};
    QString DATE_TIME{};
    qint64 UPDATE_TIME_MILLI{};
    qint64 INSERT_TIME_MILLI{};
};

// Table `pay_recive`: payments and receipts.
class Pay_Recive : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("pay_recive");
    static inline const QString ID = QStringLiteral("pay_recive_id");
    static inline const QString BUY_SELL_ID = QStringLiteral("buy_sell_id");
    static inline const QString FUND_ACC_ID = QStringLiteral("fund_acc_id");
    static inline const QString PAYER_ID = QStringLiteral("payer_id");
    static inline const QString RECEIVER_ID = QStringLiteral("receiver_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString OFF = QStringLiteral("off");
    static inline const QString METHOD = QStringLiteral("method");
    static inline const QString IS_MARKETER = QStringLiteral("is_marketer");
    static inline const QString preImageName = QStringLiteral("pay_recive_");

    // The business as a party of a payment.
    static constexpr qint64 BUSINESS = -1;

    // The table described once: columns, types and the members of Pay_Recive_i they fill.
    static const ColumnList<Pay_Recive_i>& columns();
    QList<Colume> first_columes() const override;

    using Tables::mustUpdate;

    // Removed rows are found too; no row gives the empty record.
    static Pay_Recive_i getInstance(qint64 id);
    static inline const ColumnValue<qint64> getPayerId{TABLE, PAYER_ID};
    static inline const ColumnValue<qint64> getReciverId{TABLE, RECEIVER_ID};

    // Brings the payment's mirror movement and its fund up to date.
    static void update(qint64 id);
    // Runs update for every live payment flagged must_update.
    static void mustUpdate();
    // Removes the payment with its mirror movements; its invoice and persons are flagged.
    static void remove(qint64 id);
    // Opens the payment's page.
    static void view(qint64 id);

protected:
    // The payment's columns under the head of `table`, whose column `idColumn` holds the
    // record identifier: the unsaved lines keep payments under a key of their own.
    static ColumnList<Pay_Recive_i> columnsUnder(const QString& table, const QList<Colume>& head,
                                                 const QString& idColumn);

private:
    // Identifiers of the movements on one table made for the payment (`liveOnly`: those not removed).
    static QList<qint64> mirrorIds(const FundMoveSide& side, qint64 payment, bool liveOnly);
    static void removeMirrors(const FundMoveSide& side, qint64 payment, void (*removeOne)(qint64));
};
