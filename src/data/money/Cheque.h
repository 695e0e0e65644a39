#pragma once

#include <QHash>
#include <QStringList>

#include "data/ColumnList.h"
#include "data/Tables.h"

// One cheque row; the unsaved cheque lines of a document use the same record.
struct Cheque_i {
    qint64 ID{};
    qint64 ACCOUNT_ID{};
    qint64 BUY_SELL_ID{};
    QString CHEQUE_NUMBER{};
    QString NAME{};
    QString BANK_NAME{};
    qint64 PAYER_ID{};
    qint64 RECEIVER_ID{};
    qint64 TRANSFER_TO_ID{};
    QString PAY_FOR{};
    double AMOUNT{};
    QString TRANSFER_DATE_TIME{};
    QString DUE_DATE{};
    qint64 IS_PASSED{};
    QString INFO{};
    QString DATE_TIME{};
    qint64 INSERT_TIME_MILLI{};
};

// Table `cheque`: cheques received and paid.
class Cheque : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cheque");
    static inline const QString ID = QStringLiteral("cheque_id");
    static inline const QString ACCOUNT_ID = QStringLiteral("fund_acc_id");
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
    static inline const QString preImageName = QStringLiteral("cheque_");

    // States of `is_passed`.
    static constexpr qint64 WAITING = 1;
    static constexpr qint64 PASSED = 2;
    static constexpr qint64 NOT_PASSED = 3;

    // The table described once: columns, types and the members of Cheque_i they fill.
    static const ColumnList<Cheque_i>& columns();
    QList<Colume> first_columes() const override;

    // The row with this identifier, removed or not, of any year; the empty record when none.
    static Cheque_i getInstance(qint64 id);
    // A person's signed cheque term of the selected year (bounced cheques left out).
    static double getPassedChequeSum(qint64 personId);
    // The same term of every person a live cheque of the selected year names, from one
    // read; a person missing from it has the term 0.
    static QHash<qint64, double> passedChequeSums();
    // Live cheques of an invoice in the selected year that have not bounced. A cheque still
    // waiting when its year was closed stands in both years, once in each: an invoice counts
    // the one of the year it is read in.
    static double getPassedChequeSumForBuySell(qint64 buySellId);
    // Every live cheque of an invoice in the selected year.
    static QList<Cheque_i> ofBuySell(qint64 buySellId);
    // Per live cheque of the selected year: its party, then whom it was passed on to.
    static QList<qint64> personByCheques();
    // The five filter labels, numbered 1 to 5 by the pages.
    static QStringList chequeGroups();

    static inline const ColumnValue<qint64> pass_state{TABLE, IS_PASSED};
    static inline const ColumnValue<qint64> getPayerId{TABLE, PAYER_ID};
    static inline const ColumnValue<qint64> getReciverId{TABLE, RECEIVER_ID};

    // Stamps the change time and marks the row unsent; the change travels with the next sync.
    // False when the row could not be written: the page says so, the change did not land.
    static bool setPass(qint64 id, qint64 state);
    // Removes the cheque with the deposit or withdrawal its passing wrote.
    static void remove(qint64 id);
    // Opens the cheque's page.
    static void view(qint64 id);

protected:
    // The cheque's columns after `head`: its own head, or that of the unsaved lines, whose
    // local key is the record's identifier.
    static ColumnList<Cheque_i> headedBy(const QString& table, const QList<ColumnList<Cheque_i>::Column>& head);
};
