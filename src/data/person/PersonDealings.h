#pragma once

#include <QFuture>
#include <QString>

// What the person page sums up of one person's live documents of the selected year.
struct PersonDealings {
    // The newest document of a kind: the first met of those with the greatest date.
    struct Latest {
        qint64 id = 0;   // 0: none
        QString text{};  // the kind's label followed by the document's date and time
    };
    // The person's cheques that have not bounced, split by the side the business is on.
    struct Cheques {
        double paid = 0;       // the business wrote it, or passed a received one on to the person
        qint64 paidCount = 0;  // a cheque passed on counts in the sum only
        double received = 0;
        qint64 receivedCount = 0;
    };

    qint64 sales = 0;        // invoices where the person buys
    qint64 buys = 0;         // invoices where the person sells
    qint64 receipts = 0;     // payments where the person pays
    qint64 payments = 0;     // payments where the person receives
    qint64 backFromSell = 0; // returns where the person is the buyer
    qint64 backFromBuy = 0;  // returns where the person is the seller
    Latest sale;
    Latest buy;
    Latest receipt;
    Latest payment;

    static PersonDealings load(qint64 personId);
    // The person's stored totals recomputed on a worker (invoices and returns first), as
    // the person's page opens; true when any changed: what was read of the person is stale.
    static QFuture<bool> totalsUpToDate(qint64 personId);
    static Cheques cheques(qint64 personId);
};
