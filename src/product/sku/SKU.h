#pragma once

#include "db/Tables.h"

// Table `sku`: the variants of advanced products.
class SKU : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("sku");
    static inline const QString ID = QStringLiteral("sku_id");
    static inline const QString PRODUCT_ID = QStringLiteral("product_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString FORMULA = QStringLiteral("formula");
    static inline const QString SKU_CODE = QStringLiteral("sku_code");
    static inline const QString ATTRIBUTES = QStringLiteral("attributes");
    static inline const QString BUY_PRICE = QStringLiteral("buy_price");
    static inline const QString SELL_PRICE = QStringLiteral("sell_price");
    static inline const QString SELL_PRICE2 = QStringLiteral("sell_price2");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString BAR_CODE = QStringLiteral("bar_code");
    static inline const QString MIN_EXPIRE = QStringLiteral("min_expire");
    static inline const QString MIN_INVENTORY = QStringLiteral("min_inventory");
    static inline const QString WEIGHT = QStringLiteral("weight");
    static inline const QString HEIGHT = QStringLiteral("height");
    static inline const QString WIDTH = QStringLiteral("width");
    static inline const QString LENGTH = QStringLiteral("length");
    static inline const QString IS_ONLINE = QStringLiteral("is_online");
    static inline const QString ONLINE_OFF = QStringLiteral("online_off");
    static inline const QString ONLINE_INFO = QStringLiteral("online_info");
    static inline const QString ONLINE_KEY_VALUE = QStringLiteral("online_key_value");
    static inline const QString ARCHIVE = QStringLiteral("archive");
    static inline const QString preImageName = QStringLiteral("sku_");

    QList<Colume> first_columes() const override;
};
