#pragma once

#include "data/Tables.h"

struct InvoiceCost_i {
    qint64 ID{};
    QString NAME{};
    double PRICE{};
    QString UNIT{};
    QString INVOICE_INFO{};
    QString INFO{};
};

// Table `invoice_cost`: extra charges added to invoices.
class InvoiceCost : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("invoice_cost");
    static inline const QString ID = QStringLiteral("invoice_cost_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString UNIT = QStringLiteral("unit");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString preImageName = QStringLiteral("invoice_cost_");

    // The table described once: columns, types and the members of InvoiceCost_i they fill.
    static const ColumnList<InvoiceCost_i>& columns();
    QList<Colume> first_columes() const override;

    // Lookups by identifier, removed rows included, so documents keep what they show.
    static InvoiceCost_i getInstance(qint64 id);
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    // The unit, or the fallback when there is no row or no unit.
    static QString getUnit(qint64 id, const QString& fallback);
    static bool remove(qint64 id);
    // Opens the invoice cost's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);
};
