#pragma once

#include "db/Tables.h"

// Table `store`: the stores (warehouses) stock is held in.
class Store : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("store");
    static inline const QString ID = QStringLiteral("store_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString ADDRESS = QStringLiteral("address");
    static inline const QString preImageName = QStringLiteral("store_");

    QList<Colume> first_columes() const override;

    // Makes sure exactly one live row has identifier 1, the initial store.
    static void addPreStore();
    // The setting `def_store_id`; 1 when absent.
    static qint64 defStore();
    static void setDefStore(qint64 store, bool sendServer = true);
};
