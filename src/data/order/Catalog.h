#pragma once

#include <QStringList>

#include "data/Tables.h"

struct Catalog_i {
    qint64 ID{};
    QString TITLE{};
    QString CONTENT{};
    QString DATE_TIME{};
    qint64 IS_ONLINE{};
    qint64 PRICE_ID{};
    bool SHOW_ONLY_AVAILABLE_GOODS{};
    bool ORDER_UNAVAILABLE_GOODS{};
    QString INFO{};
    qint64 INSERT_TIME_MILLI{};
};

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

    // The table described once: columns, types and the members of Catalog_i they fill.
    static const ColumnList<Catalog_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static Catalog_i getInstance(qint64 id);
    // The row while it is not removed; else the empty record.
    static Catalog_i getLiveInstance(qint64 id);
    static inline const ColumnValue<QString> getTitle{TABLE, TITLE};
    // A user change: stamped, unsent, a sync run started.
    static void setIsOnline(qint64 id, qint64 value);
    static void remove(qint64 id);
    // Opens the catalogue's page (the pages fill its body).
    static void view(qint64 id);

    // The product keys of a stored content ("product12#sku34#"); empty pieces name nothing.
    static QStringList getKeys(const QString& content);
    // The stored form of a list of product keys: each followed by "#".
    static QString toContent(const QStringList& keys);
    // The product price column a catalogue shows: 0 the first sell price, else the second.
    static QString priceColume(qint64 priceId);
};
