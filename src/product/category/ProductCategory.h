#pragma once

#include "db/Tables.h"

// Table `product_category`: product groups, sub-groups and tags.
class ProductCategory : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("product_category");
    static inline const QString ID = QStringLiteral("product_category_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString EMOJI = QStringLiteral("emoji");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString PARENT = QStringLiteral("parent");
    static inline const QString preImageName = QStringLiteral("product_category_");

    QList<Colume> first_columes() const override;
};
