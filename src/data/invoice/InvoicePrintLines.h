#pragma once

#include <QList>
#include <QString>

struct ListStruct;

// What the item a printed line names says of itself; empty texts when it is gone.
struct PrintLineItem {
    QString productName;
    QString productCode;
    QString productUnit;
    QString productSubUnit;
    QString skuName;
    QString skuCode;
    QString serviceName;
    QString serviceUnit;
    QString costName;
    QString costUnit;
};

// One stored line of an invoice or a return as a printed document reads it.
struct PrintLine {
    qint64 product_id = 0;
    qint64 sku_id = 0;
    qint64 service_id = 0;
    qint64 invoice_cost_id = 0;
    double fee = 0;
    double off = 0;
    double off_percent = 0;
    double tax = 0;
    double input = 0;
    double output = 0;
    bool is_sub = false;
    QString invoice_info;
    QString unit;
    QString name;
    PrintLineItem item;
};

// The lines of a printed document, each with its item's names, codes and units, read in
// one query whatever the number of lines.
class InvoicePrintLines {
public:
    // The live lines of an invoice, or of a return, in line order.
    static QList<PrintLine> ofInvoice(qint64 buySellId);
    static QList<PrintLine> ofReturn(qint64 backBuySellId);
    // The items of a pre-invoice's lines, in the lines' order.
    static QList<PrintLineItem> itemsOf(const QList<const ListStruct*>& lines);
};
