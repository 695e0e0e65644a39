#pragma once

#include "data/Tables.h"
#include "core/KeyValue.h"

// One `sku_attribute` row; `TYPE` 1 is a colour attribute. A missing row gives this empty record.
struct SKU_Attribute_i {
    qint64 ID{};
    QString NAME{};
    qint64 TYPE{};
    QString INFO{};
    int REMOVE{};
};

// Table `sku_attribute`: attributes in which the SKUs of a product differ.
class SKU_Attribute : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("sku_attribute");
    static inline const QString ID = QStringLiteral("sku_attribute_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString preImageName = QStringLiteral("sku_attribute_");

    // The table described once: columns, types and the members of SKU_Attribute_i they fill.
    static const ColumnList<SKU_Attribute_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too.
    static SKU_Attribute_i getInstance(qint64 id);
    // Every live attribute, in the order they were made.
    static QList<SKU_Attribute_i> all();

    // Lookups by identifier, removed rows included; "" or 0 when there is no row.
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<qint64> getType{TABLE, TYPE};

    // The seeded colours of attribute 1: name and colour code, values 11 on.
    static KeyValues getColors();
    // Attribute 1 "رنگ" with its colours, unless attribute 1 exists, removed or not.
    static void createDefColorAttr();
};
