#pragma once

#include <QString>

// One printed row of a document's line table, every text already formatted; a text the
// document kind has no value for stays empty.
struct RowStruct {
    bool isTitle = false;
    qint64 product_id = 0;
    qint64 sku_id = 0;
    qint64 service_id = 0;
    qint64 invoice_cost_id = 0;
    QString name;
    QString unit;
    QString count;
    QString fee;
    QString sum;          // fee × count
    QString sumAfterOff;  // (fee less discount) × count
    QString off;
    QString offPercent;
    QString tax;
    QString total;
    QString code;
    QString info;
};
