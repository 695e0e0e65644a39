#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The names, units and sub-unit factors of every product and SKU, read once for a total of
// many stock movements in place of a lookup per movement. A record's values are those of
// its first row, as the single-value getters read them.
class TopGoods {
public:
    static TopGoods read();

    bool liveProduct(qint64 id) const { return liveProducts_.contains(id); }
    bool liveSku(qint64 id) const { return liveSkus_.contains(id); }
    // The product's name; for a SKU (1 or more) followed by " - " and the SKU's name.
    QString name(qint64 productId, qint64 skuId) const;
    // The product's unit, "عدد" when it has none.
    QString unit(qint64 productId) const;
    // A quantity in main units: one in sub-units is divided by the product's factor when
    // that is above 0.
    double mainUnits(qint64 productId, double quantity, bool isSub) const;

private:
    struct Product {
        QString name;
        QString unit;
        double zarib = 0;
    };

    QHash<qint64, Product> products_;
    QSet<qint64> liveProducts_;
    QHash<qint64, QString> skus_;
    QSet<qint64> liveSkus_;
};
