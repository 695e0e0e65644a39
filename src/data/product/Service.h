#pragma once

#include "data/Tables.h"

struct Service_i {
    qint64 ID{};
    QString NAME{};
    double FIX_PRICE{};
    double PRICE{};
    double TAX{};
    QString UNIT{};
    QString INVOICE_INFO{};
    QString INFO{};
};

// The quantities of a service received (bought) and given (sold).
struct ServiceTotals {
    double received{};
    double given{};
};

// Table `service`: services the business performs.
class Service : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("service");
    static inline const QString ID = QStringLiteral("service_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString FIX_PRICE = QStringLiteral("fix_price");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString TAX = QStringLiteral("tax");
    static inline const QString UNIT = QStringLiteral("unit");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString preImageName = QStringLiteral("service_");

    // The table described once: columns, types and the members of Service_i they fill.
    static const ColumnList<Service_i>& columns();
    QList<Colume> first_columes() const override;

    // Lookups by identifier, removed rows included, so documents keep what they show.
    static Service_i getInstance(qint64 id);
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    // The unit, or the fallback when there is no row or no unit.
    static QString getUnit(qint64 id, const QString& fallback);
    static inline const ColumnValue<double> getTax{TABLE, TAX};

    // The price columns a caller may name.
    static const QStringList& priceColumes();
    // 0 for a missing row or a column outside the price columns.
    static double getPrice(qint64 id, const QString& column);
    // A user change: the row goes unsent and a sync run starts. Refuses other columns.
    static bool updatePrice(qint64 id, const QString& column, double value);
    static bool remove(qint64 id);
    // Over the document lines of every fiscal year, removed ones left out; exact sums.
    static ServiceTotals totals(qint64 id);
    // Opens the service's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);
};
