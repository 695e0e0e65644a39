#pragma once

#include "db/Tables.h"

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

    QList<Colume> first_columes() const override;
};
