#pragma once

#include "db/Tables.h"

// Table `catalog`: catalogues of chosen products and SKUs.
class Catalog : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("catalog");
    static inline const QString ID = QStringLiteral("catalog_id");
    static inline const QString TITLE = QStringLiteral("title");
    static inline const QString CONTENT = QStringLiteral("content");
    static inline const QString IS_ONLINE = QStringLiteral("is_online");
    static inline const QString PRICE_ID = QStringLiteral("price_id");
    static inline const QString SHOW_ONLY_AVAILABLE_GOODS = QStringLiteral("show_only_available_goods");
    static inline const QString ORDER_UNAVAILABLE_GOODS = QStringLiteral("order_unavailable_goods");
    static inline const QString preImageName = QStringLiteral("catalog_");

    QList<Colume> first_columes() const override;
};
