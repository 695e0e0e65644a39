/*
 * Holds the table's name and column names in one place, so that the column list and queries can
 * share their spelling.
 */
#pragma once

#include "db/Tables.h"

// Table `back_buy_sell`: returns from sales and to suppliers.
class BackBuySell : public Tables {
public:
    // Inline, so the files including this header share one string object.
    static inline const QString TABLE = QStringLiteral("back_buy_sell");
    static inline const QString ID = QStringLiteral("back_buy_sell_id");
    static inline const QString BUYER_ID = QStringLiteral("buyer_id");
    static inline const QString SELLER_ID = QStringLiteral("seller_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString preImageName = QStringLiteral("back_buy_sell_");

    QList<Colume> first_columes() const override;
};
