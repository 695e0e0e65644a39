#pragma once

#include <QString>

// One entry of a ranking or a goods summary: the documents or movements of one person, one
// product or one SKU added up.
struct StructTop {
    qint64 id{};        // the person, or the product (also for a SKU's entry)
    QString name{};     // for a SKU: the product's name, " - " and the SKU's
    QString amount{};   // the total as the rankings show it
    double total{};
    double count{};     // how many were added
    qint64 sku_id{};    // 0 for an entry of a person or of a product without SKU
};
