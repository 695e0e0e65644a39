#pragma once

#include "db/Tables.h"

// Table `inventory`: per-store stock of each product and SKU, derived from the stock ledger; local.
class Inventory : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("inventory");
    static inline const QString ID = QStringLiteral("inventory_id");
    static inline const QString PRODUCT_ID = QStringLiteral("product_id");
    static inline const QString SKU_ID = QStringLiteral("sku_id");
    static inline const QString STORE_ID = QStringLiteral("store_id");
    static inline const QString INPUT = QStringLiteral("input");
    static inline const QString OUTPUT = QStringLiteral("output");
    static inline const QString SUB_INPUT = QStringLiteral("sub_input");
    static inline const QString SUB_OUTPUT = QStringLiteral("sub_output");
    static inline const QString preImageName = QStringLiteral("inventory_");

    QList<Colume> first_columes() const override;
};
