#pragma once

#include "data/LazyQuery.h"
#include "data/Tables.h"

struct PreInvoice_i {
    qint64 ID{};
    QString CONTENT{};
    double SUM{};
    bool HAVE_TAX{};
    qint64 PERSON_ID{};
    QString NAME{};
    QString PHONE{};
    QString ADDRESS{};
    QString INFO{};
    QString DATE_TIME{};
};

// Table `pre_invoice`: quotations.
class PreInvoice : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("pre_invoice");
    static inline const QString ID = QStringLiteral("pre_invoice_id");
    static inline const QString CONTENT = QStringLiteral("content");
    static inline const QString SUM = QStringLiteral("sum");
    static inline const QString HAVE_TAX = QStringLiteral("have_tax");
    static inline const QString PERSON_ID = QStringLiteral("person_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString ADDRESS = QStringLiteral("address");
    static inline const QString preImageName = QStringLiteral("pre_invoice_");

    // The table described once: columns, types and the members of PreInvoice_i they fill.
    static const ColumnList<PreInvoice_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static PreInvoice_i getInstance(qint64 id);
    // The list of live pre-invoices, newest saved first, of one person (all for 0); each row
    // also carries the person's name as PARTY_NAME (a walk-in customer has none).
    static inline const QString PARTY_NAME = QStringLiteral("party_name");
    static LazyQuery listQuery(qint64 personId);
    static inline const ColumnValue<QString> getContent{TABLE, CONTENT};
    static inline const ColumnValue<QString> getDateTime{TABLE, DATE_TIME};
    static bool haveTax(qint64 id);
    // 0: a walk-in customer (or no row).
    static inline const ColumnValue<qint64> getPersonId{TABLE, PERSON_ID};
    static void remove(qint64 id);
};
