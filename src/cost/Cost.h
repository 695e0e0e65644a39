/*
 * Keeps the cost table's name and column names in one place and declares the column list built
 * from them.
 */
#pragma once

#include "db/Tables.h"

// Table `cost`: running costs of the business.
class Cost : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cost");
    // The column list hands head() only TABLE, not this constant, so a renaming has to change
    // both.
    static inline const QString ID = QStringLiteral("cost_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString GROUP_ID = QStringLiteral("cost_group_id");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString FROM_DATE = QStringLiteral("from_date");
    static inline const QString TO_DATE = QStringLiteral("to_date");
    static inline const QString PAY_FROM_ID = QStringLiteral("pay_from_id");
    static inline const QString preImageName = QStringLiteral("cost_");

    QList<Colume> first_columes() const override;
};
