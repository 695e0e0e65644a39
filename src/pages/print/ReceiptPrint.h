#pragma once

#include <QString>

#include "kit/MyPaper.h"
#include "kit/print/PrintDocument.h"

// What a receipt prints: a pay/receive document (with the person whose balance it
// shows, 0 for none) or a cheque.
struct ReceiptArgs {
    qint64 payReciveId = 0;
    qint64 personId = 0;
    qint64 chequeId = 0;
};

// How it is printed: the paper and the margin in points on all four sides.
struct ReceiptLook {
    MyPaper paper;
    qreal margin = 0;
};

// The printed receipts: a bordered block with the two parties, the amount, the dates, the
// balance of the person concerned and room for the two stamps. Reads its records itself, so
// a print job may build it on its worker.
class ReceiptPrint {
public:
    // The cheque receipt for a cheque without a pay/receive document, else the pay/receive one.
    static bool isCheque(const ReceiptArgs& args);
    static PrintDocument getPdf(const ReceiptArgs& args, const ReceiptLook& look);
    static PrintDocument getPayReciveReceipt(qint64 payReciveId, qint64 personId, const ReceiptLook& look);
    static PrintDocument getChequeReceipt(qint64 chequeId, const ReceiptLook& look);
    // While the person concerned is not chosen yet: "..." alone.
    static PrintDocument waiting(const ReceiptLook& look);

    // The papers that run on: one page however long the receipt.
    static bool isRoll(const QString& paperType);
    // A4 and A5 hold a receipt of fixed width and offer the margin and orientation.
    static bool isLargeSheet(const QString& paperType);
};
