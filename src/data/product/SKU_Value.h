#pragma once

#include "data/Tables.h"

// One `sku_value` row: a value of attribute `ATTRIBUTE_ID`, with its colour code for the
// colour attribute. A missing row gives this empty record.
struct SKU_Value_i {
    qint64 ID{};
    qint64 ATTRIBUTE_ID{};
    QString NAME{};
    QString COLOR_CODE{};
    QString INFO{};
    int REMOVE{};
};

// Table `sku_value`: the values of SKU attributes.
class SKU_Value : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("sku_value");
    static inline const QString ID = QStringLiteral("sku_value_id");
    static inline const QString ATTRIBUTE_ID = QStringLiteral("sku_attribute_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString COLOR_CODE = QStringLiteral("color_code");
    static inline const QString preImageName = QStringLiteral("sku_value_");

    // The table described once: columns, types and the members of SKU_Value_i they fill.
    static const ColumnList<SKU_Value_i>& columns();
    QList<Colume> first_columes() const override;

    // The live values of an attribute, in the order they were made.
    static QList<SKU_Value_i> ofAttribute(qint64 attributeId);

    // Lookups by identifier, removed rows included; "" when there is no row.
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<QString> getColor{TABLE, COLOR_CODE};
    // A user change. SKUs that chose the value keep it in their `attributes`.
    static bool remove(qint64 id);
};
