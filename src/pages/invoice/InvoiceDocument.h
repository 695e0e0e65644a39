#pragma once

#include <QList>
#include <QObject>

#include "data/draft/InvoiceDrafts.h"

class LineDocument;

// The buy or sell invoice an entry page edits: its lines (the LineDocument of the page's line
// editor), its payments and cheques, the discount on the whole invoice and the totals. The
// payments and cheques are the invoice's unsaved lines: each change is written to them at
// once, so they are the draft that outlives the page until it is saved or left, and
// reload() reads them back. The page's parts connect to the signals; a change emits what it
// changed (the payment rows, the cheques), then totalsChanged with the totals computed.
class InvoiceDocument : public QObject {
    Q_OBJECT
public:
    InvoiceDocument(LineDocument& lines, const InvoiceParties& parties, QObject* parent = nullptr);

    LineDocument& lines() const { return lines_; }
    const InvoiceParties& parties() const { return parties_; }
    const QList<DraftPayment>& payments() const { return payments_; }
    const QList<DraftCheque>& cheques() const { return cheques_; }
    // The lines less the whole discount.
    double total() const { return total_; }
    double paid() const { return paid_; }
    // Cheques that did not bounce.
    double chequeSum() const { return chequeSum_; }
    // What is left to pay; below 0 the party is owed.
    double remaining() const;
    // The payment line the settle button fills while it is empty; 0 after a removal.
    qint64 lastPayment() const { return lastPayment_; }

    // Reads the payments and cheques again from their lines and the totals. A commit to the
    // draft lines from elsewhere (the payment or cheque editor) reads them again by itself.
    void reload();
    // Every payment and cheque line takes the invoice's new parties.
    void setParties(const InvoiceParties& parties);
    // The whole discount as typed: an amount, or a percent of the lines.
    void setDiscount(double typed, bool percent);

    // A new payment line of that amount; its key, 0 when it could not be written.
    qint64 addPayment(double amount);
    // As typed in its row: only the totals follow, the row stays as it is.
    void setPayAmount(qint64 id, double amount);
    void setPayFund(qint64 id, qint64 fund);
    void removePayment(qint64 id);
    void removeCheque(qint64 id);
    // Books what is left to pay, as the document now stands: into the last payment line while
    // it is empty, else a new one.
    void settle();

Q_SIGNALS:
    // A payment line added, removed or given another fund or amount than its row shows.
    void paymentsChanged();
    void chequesChanged();
    void totalsChanged();

private:
    void computeTotals();

    LineDocument& lines_;
    InvoiceParties parties_;
    QList<DraftPayment> payments_;
    QList<DraftCheque> cheques_;
    double discount_ = 0;
    bool discountIsPercent_ = false;
    double total_ = 0;
    double paid_ = 0;
    double chequeSum_ = 0;
    qint64 lastPayment_ = 0;
    // While this document writes its own lines, which it reads back itself.
    bool writing_ = false;
};
