#pragma once

#include <QFuture>
#include <QHash>
#include <QStringList>

#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"

struct Person_i {
    qint64 ID{};
    qint64 SCORE{};
    QString NAME{};
    double SELL{};
    double BUY{};
    double PAY{};
    double RECEIVE{};
    double BACK_FROM_SELL{};
    double BACK_FROM_BUY{};
    QString PHONE{};
    QString ADDRESS{};
    QString POSTAL_CODE{};
    QString PERSON_GROUP{};
    QString BIRTHDAY{};
    QString CODE_SHENASE_MELI{};
    QString CODE_EGHTESADI{};
    QString LOCATION{};
    QString LINK{};
    double BALANCE{};
    qint64 LAST_DOC_DATE{};
    QString DATE_TIME{};
    QString LAST_DOC_TEXT{};
    QList<qint64> GROUP_IDS;
    QString INFO{};
    qint64 UPDATE_TIME_MILLI{};
};
// Lists of thousands of persons grow by moving their memory, not each record.
Q_DECLARE_TYPEINFO(Person_i, Q_RELOCATABLE_TYPE);

struct PersonUpdateOptions {
    bool deep_update = true; // recompute the person's invoices and returns first
};

struct PersonDocsOptions {
    qint64 person_id{}; // 0: every party's documents
};

struct PersonClearHistoryOptions {
    bool remove_inout{}; // also remove the person's stock movements of the year
};

// Table `person`: the parties the business deals with, with their running totals.
// The business itself is party -1 and never a row; 0 means no party.
class Person : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("person");
    static inline const QString ID = QStringLiteral("person_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString SELL = QStringLiteral("sell");
    static inline const QString BUY = QStringLiteral("buy");
    static inline const QString PAY = QStringLiteral("pay");
    static inline const QString RECEIVE = QStringLiteral("receive");
    static inline const QString BACK_FROM_SELL = QStringLiteral("back_from_sell");
    static inline const QString BACK_FROM_BUY = QStringLiteral("back_from_buy");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString ADDRESS = QStringLiteral("address");
    static inline const QString POSTAL_CODE = QStringLiteral("postal_code");
    static inline const QString PERSON_GROUP = QStringLiteral("person_group");
    static inline const QString BIRTHDAY = QStringLiteral("birthday");
    static inline const QString CODE_SHENASE_MELI = QStringLiteral("code_shenase_meli");
    static inline const QString CODE_EGHTESADI = QStringLiteral("code_eghtesadi");
    static inline const QString LOCATION = QStringLiteral("location");
    static inline const QString LINK = QStringLiteral("link");
    static inline const QString VIEW = QStringLiteral("view");
    static inline const QString preImageName = QStringLiteral("person_");

    // The table described once: columns, types and the members of Person_i they fill.
    static const ColumnList<Person_i>& columns();
    QList<Colume> first_columes() const override;

    // The first row with this identifier, removed or not; the empty record when none.
    static Person_i getInstance(qint64 id);
    // -1: the store name, or "خودم"; 0: empty; else the row's name, removed or not.
    static QString getName(qint64 id);
    // getName of every row's identifier, read at once (the business, -1, is no row).
    static QHash<qint64, QString> names();
    // The bold name with its balance caption (" (مانده: …)" or " (طلب: …)").
    static QString getNameByDebit(qint64 id);

    // The one balance formula: the stored totals plus the cheque term. Positive is what
    // the person owes the business. The persons list passes its own records and the
    // cheque term it knows; everything else goes through getDebitOnly.
    static double balance(const Person_i& person, double chequeTerm);
    // The balance of one person; 0 for 0 and -1.
    static double getDebitOnly(qint64 id);
    // getDebitOnly after update, both on a short-lived worker thread with its own
    // connection; the stored balance when the worker cannot read.
    static QFuture<double> debitUpToDate(qint64 id);

    // Recomputes and stores the six totals of the selected year; true when any changed.
    static bool update(qint64 id, const PersonUpdateOptions& options = {});
    // The same on a short-lived worker thread with its own connection.
    static QFuture<bool> update_by_thread(qint64 id, const PersonUpdateOptions& options = {});
    // update for every live person flagged with must_update.
    static void mustUpdate();
    // update for every live person.
    static void updateAll();

    static QStringList persons();
    // The selected year's live payments (invoices), or only those of one person, with
    // their date as yyyyMMdd in UPDATE_TIME_MILLI; the identifier only for one person.
    static QList<Pay_Recive_i> get_pay_recive_array(const PersonDocsOptions& options = {});
    static QList<Buy_Sell_i> get_buy_sell_array(const PersonDocsOptions& options = {});
    // Counts a view without touching the change time or sync state; false when it could
    // not be written.
    static bool plusView(qint64 id);
    static bool isExist(qint64 id);
    // Warnings of the person form: another live person with exactly this name/phone.
    static bool isPersonExistByName(const QString& name, qint64 id);
    static bool isPersonExistByPhone(const QString& phone, qint64 id);
    static inline const ColumnValue<QString> getDefPhone{TABLE, PHONE};
    static inline const ColumnValue<QString> getPostalCode{TABLE, POSTAL_CODE};
    static inline const ColumnValue<QString> getAddress{TABLE, ADDRESS};
    // The location column's text of a point: latitude, ", " and longitude, each number
    // in its stored form cut to at most ten characters.
    static QString locationText(double latitude, double longitude);

    // Soft removal; the person's documents stay.
    static void remove(qint64 id);
    // Opens the person's page (ids above 0 only).
    static void view(qint64 id);
    // Removes the person's documents of the selected year.
    static void setPersonClearHistory(qint64 id, const PersonClearHistoryOptions& options = {});
    // The removal of the person with the year's documents and stock movements: all of it
    // or, false, none.
    static bool removeWithHistory(qint64 id);
};
