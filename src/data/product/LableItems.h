#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a product label prints of a product or SKU.
struct LableItem {
    QString name;
    QString barcode;
    double sellPrice = 0;
};

// The label data of product keys (Product::productKey, Product::skuKey): the products in one
// read and the SKUs in another, however many keys. A key naming no record is absent.
class LableItems {
public:
    static QHash<QString, LableItem> read(const QStringList& keys);
};
