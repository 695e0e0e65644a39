#pragma once

#include "data/Tables.h"

// Table `sku_value`: the values of SKU attributes.
class SKU_Value : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("sku_value");
    static inline const QString ID = QStringLiteral("sku_value_id");
    static inline const QString ATTRIBUTE_ID = QStringLiteral("sku_attribute_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString COLOR_CODE = QStringLiteral("color_code");
    static inline const QString preImageName = QStringLiteral("sku_value_");

    QList<Colume> first_columes() const override;

    // Lookups by identifier, removed rows included; "" when there is no row.
    static QString getName(qint64 id);
    static QString getColor(qint64 id);
    // A user change. SKUs that chose the value keep it in their `attributes`.
    static bool remove(qint64 id);
};
