#pragma once

#include <QList>
#include <QString>

// The invoice whose unsaved lines are meant, with its two parties as the entry page
// holds them (-1 the business, 0 not chosen).
struct InvoiceParties {
    qint64 buy_sell_id = 0;
    qint64 buyer_id = 0;
    qint64 seller_id = 0;
};

// One live unsaved payment line.
struct DraftPayment {
    qint64 id = 0;  // pay_recive_draft_id
    qint64 fund = 0;
    double amount = 0;
    bool operator==(const DraftPayment&) const = default;
};

// One live unsaved cheque line.
struct DraftCheque {
    qint64 id = 0;  // cheque_draft_id
    double amount = 0;
    qint64 state = 0;  // is_passed
    bool operator==(const DraftCheque&) const = default;
};

// The payments and cheques of an invoice while its entry page is open: they live as
// unsaved lines (pay_recive_draft, cheque_draft) until the save turns them into records.
// A line that stands for a stored record names it (pay_recive_id, cheque_id).
class InvoiceDrafts {
public:
    // Erases the invoice's lines and copies in its live payments and cheques, each linked
    // to its record and with its own date, so an untouched record keeps its date.
    static bool copyFromRecords(qint64 buy_sell_id);

    // A new payment line from the buyer to the seller into the default fund; its key,
    // 0 when it could not be written.
    static qint64 addPay(const InvoiceParties& invoice, double amount);
    static bool setPayAmount(qint64 draftId, double amount);
    static bool setPayFund(qint64 draftId, qint64 fund);
    // The line leaves the invoice; a stored payment it stands for goes at the save.
    static bool removePay(qint64 draftId);
    // The same for a cheque line: a stored cheque it stands for goes at the save.
    static void removeCheque(qint64 draftId);

    // Live lines in the order they were added.
    static QList<DraftPayment> payments(qint64 buy_sell_id);
    static QList<DraftCheque> cheques(qint64 buy_sell_id);

    // Every line of the invoice takes its current parties.
    static bool setParties(const InvoiceParties& invoice);

    // Brings the invoice's records in line with its lines, cheques first: a new line with
    // an amount becomes a record linked to it, a linked one rewrites its record, and an
    // emptied or removed linked one removes it; then the payments reach their funds. A
    // record takes its line's date, else `invoiceDate`. False when a write failed: inside
    // the caller's transaction that fails the whole save.
    static bool toRecords(const InvoiceParties& invoice, const QString& invoiceDate);
};
