#pragma once

#include <QList>
#include <QString>

// One entry of the line editor's search catalogue.
struct AllStruct {
    qint64 id = 0;    // product_id, sku_id, service_id or invoice_cost_id
    QString name;
    QString barCode;  // products and SKUs only; a stored "null" stays as it is
    QString code;     // product_code or sku_code
    QString type;     // "product", "sku", "service" or "invoice_cost"
    int score = 0;    // set by the search
};
// Moved in memory as a whole when the catalogue grows.
Q_DECLARE_TYPEINFO(AllStruct, Q_RELOCATABLE_TYPE);

// What the line editor searches: simple products, SKUs of live products, services and
// invoice costs, archived and removed items left out. Products and SKUs follow the
// view_product right, services view_service (1: only the rows the user added).
class ItemCatalogue {
public:
    static QList<AllStruct> read();
};
