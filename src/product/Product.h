#pragma once

#include "db/Tables.h"

// Table `product`: the products the business buys, makes, stores or sells.
class Product : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("product");
    static inline const QString ID = QStringLiteral("product_id");
    static inline const QString PRODUCT_CODE = QStringLiteral("product_code");
    static inline const QString IS_ADVANCED_PRODUCT = QStringLiteral("is_advanced_product");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString FORMULA = QStringLiteral("formula");
    static inline const QString MAIN_GROUP = QStringLiteral("main_group");
    static inline const QString SUB_GROUP = QStringLiteral("sub_group");
    static inline const QString TAGS = QStringLiteral("tags");
    static inline const QString UNIT = QStringLiteral("unit");
    static inline const QString UNIT_SUB = QStringLiteral("unit_sub");
    static inline const QString BUY_PRICE = QStringLiteral("buy_price");
    static inline const QString SELL_PRICE = QStringLiteral("sell_price");
    static inline const QString SELL_PRICE2 = QStringLiteral("sell_price2");
    static inline const QString BUY_PRICE_SUB = QStringLiteral("buy_price_sub");
    static inline const QString SELL_PRICE_SUB = QStringLiteral("sell_price_sub");
    static inline const QString SELL_PRICE_SUB2 = QStringLiteral("sell_price_sub2");
    static inline const QString ZARIB = QStringLiteral("zarib");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString VARIABLES = QStringLiteral("variables");
    static inline const QString BAR_CODE = QStringLiteral("bar_code");
    static inline const QString MIN_EXPIRE = QStringLiteral("min_expire");
    static inline const QString MIN_INVENTORY = QStringLiteral("min_inventory");
    static inline const QString TAX = QStringLiteral("tax");
    static inline const QString WEIGHT = QStringLiteral("weight");
    static inline const QString HEIGHT = QStringLiteral("height");
    static inline const QString WIDTH = QStringLiteral("width");
    static inline const QString LENGTH = QStringLiteral("length");
    static inline const QString ARCHIVE = QStringLiteral("archive");
    static inline const QString ONLINE_OFF = QStringLiteral("online_off");
    static inline const QString IS_ONLINE = QStringLiteral("is_online");
    static inline const QString ONLINE_INFO = QStringLiteral("online_info");
    static inline const QString ONLINE_KEY_VALUE = QStringLiteral("online_key_value");
    static inline const QString VIEW = QStringLiteral("view");
    static inline const QString preImageName = QStringLiteral("product_");

    QList<Colume> first_columes() const override;
};
