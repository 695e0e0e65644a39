#pragma once

#include <functional>

#include "data/Tables.h"

struct Store_i {
    qint64 ID{};
    QString NAME{};
    QString PHONE{};
    QString ADDRESS{};
    QString INFO{};
};

// Table `store`: the stores (warehouses) stock is held in.
class Store : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("store");
    static inline const QString ID = QStringLiteral("store_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString ADDRESS = QStringLiteral("address");
    static inline const QString preImageName = QStringLiteral("store_");

    // The table described once: columns, types and the members of Store_i they fill.
    static const ColumnList<Store_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static Store_i getInstance(qint64 id);
    // Name of the live row only: a removed store has no name here.
    static QString getName(qint64 id);
    // The live stores, in the order the database gives them.
    static QList<qint64> getStoresId();
    static qint64 getCount();

    // Makes sure exactly one live row has identifier 1, the initial store.
    static void addPreStore();
    // The setting `def_store_id`; 1 when absent.
    static qint64 defStore();
    // False when the setting could not be written.
    static bool setDefStore(qint64 store, bool sendServer = true);
    // Opens the store's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);

    // The store chooser over the current page; returns at once. Choosing a store closes
    // it and hands the store's identifier to onChosen; closing it otherwise reports nothing.
    static void selectPopup(std::function<void(qint64)> onChosen);
};
