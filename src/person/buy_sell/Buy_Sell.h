#pragma once

#include "db/Tables.h"

// Table `buy_sell`: sale and purchase invoices.
class Buy_Sell : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("buy_sell");
    static inline const QString ID = QStringLiteral("buy_sell_id");
    static inline const QString BUYER_ID = QStringLiteral("buyer_id");
    static inline const QString SELLER_ID = QStringLiteral("seller_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PAY = QStringLiteral("pay");
    static inline const QString OFF = QStringLiteral("off");
    static inline const QString OFF_PERCENT = QStringLiteral("off_percent");
    static inline const QString HAVE_TAX = QStringLiteral("have_tax");
    static inline const QString INVOICE_NUMBER = QStringLiteral("invoice_number");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString TRACKING_CODE = QStringLiteral("tracking_code");
    static inline const QString SEND_STATUS = QStringLiteral("send_status");
    static inline const QString preImageName = QStringLiteral("buy_sell_");

    QList<Colume> first_columes() const override;
};
