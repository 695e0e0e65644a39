#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Names and units of the products, SKUs and services that the lines of a long list show.
// Such a list touches thousands of items, so each table is read whole, once, when the first
// of its items is asked for, instead of one query per item. An item not found reads as an
// empty text or 0, and an identifier held by two rows as its oldest, as a read by id gives it. Reads go through the calling thread's connection.
class ItemNames {
public:
    const QString& product(qint64 id);
    // The product's unit, or its sub-unit: empty when it has none.
    const QString& productUnit(qint64 id, bool sub);
    // The sub-units in the product's main unit.
    double productZarib(qint64 id);
    const QString& sku(qint64 id);
    qint64 skuProduct(qint64 id);
    const QString& service(qint64 id);
    const QString& serviceUnit(qint64 id);

private:
    struct Named {
        QString name;
        QString unit;
        QString subUnit;
        // A product's zarib; a SKU's product.
        double zarib = 0;
        qint64 product = 0;
    };

    // The item `id` of `table`, the table read first if it has not been.
    const Named& find(std::optional<QHash<qint64, Named>>& table, const char* sql, qint64 id);

    std::optional<QHash<qint64, Named>> products_;
    std::optional<QHash<qint64, Named>> skus_;
    std::optional<QHash<qint64, Named>> services_;
};
