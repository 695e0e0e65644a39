#pragma once

#include "db/Tables.h"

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

    QList<Colume> first_columes() const override;
};
