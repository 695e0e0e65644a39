#pragma once

#include <QList>
#include <QString>

#include "kit/print/PageFormat.h"
#include "kit/print/PrintDocument.h"

// How the postal labels are printed: "A4", "A5" or "A6", orientation 1 across and 2 (or any
// other) upright, the margin in points on all four sides.
struct ShippingLook {
    QString size = QStringLiteral("A5");
    int orientation = 2;
    qreal margin = 8;
};

// Postal labels of invoices: one bordered block per invoice, in the order given, with the
// Code 128 of its identifier, the sender and the receiver, flowing over as many pages as
// they need. Reads its records itself, so a print job may build it on its worker.
class ShippingLablePrint {
public:
    static PrintDocument getPdf(const QList<qint64>& buySellIds, const ShippingLook& look);
    // The chosen size with its longer side across (orientation 1) or down; an unknown size
    // is A4 across.
    static PageFormat pageFormat(const ShippingLook& look);
};
