#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "kit/print/PrintNode.h"
#include "pages/print/RowStruct.h"

// What a printed document shows, read from the database by each load; every amount is
// already a text. Texts start empty and numbers at 0.
struct InvoicePrintDocument {
    struct Party {
        QString name;
        QString phone;
        QString address;
        QString postalCode;
        QString nationalId;
        QString economicCode;
    };

    // The column-title row first, then the lines in order, then the totals row.
    QList<RowStruct> rows;
    bool haveTax = false;
    bool haveDiscount = false;  // a line has a discount amount or percent
    qint64 buyerId = 0;         // -1 is the business itself
    qint64 sellerId = 0;
    QString title;
    QString watermark;
    QString dateText;
    qint64 invoiceNumber = 0;  // 0 for returns and pre-invoices
    Party buyer;
    Party seller;
    QString discount;         // the invoice's own discount
    QString paid;
    QString previousBalance;
    QString payable;          // signed: below 0 the other party is owed
    QString closing;
    QString description;
    std::optional<PrintNode> paymentDetails;
};
