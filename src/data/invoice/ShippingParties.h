#pragma once

#include <QList>
#include <QString>

#include <QtGlobal>

// One side of a parcel as its label names it.
struct ShippingParty {
    QString name;
    QString phone;  // without spaces
    QString address;
    QString postalCode;
};

struct ShippingInvoice {
    qint64 id = 0;
    ShippingParty sender;
    ShippingParty receiver;
};

// Who sends and who receives the parcel of each invoice: on a purchase (buyer -1) the
// seller person sends to the business, else the business sends to the buyer person. The
// business is the account's "seller_*" settings. An invoice or a person that is missing
// leaves that side's texts empty.
class ShippingParties {
public:
    // In the order of `ids`, one per identifier; invoices and persons read in two queries
    // whatever their number.
    static QList<ShippingInvoice> of(const QList<qint64>& ids);
};
