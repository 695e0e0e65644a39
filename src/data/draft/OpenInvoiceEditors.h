#pragma once

#include <QList>
#include <QtGlobal>

// The invoices whose editor is open right now. Erasing the unsaved payment and
// cheque lines of every invoice skips these, so an editor never loses the lines
// the user is entering. Safe to read from the recomputation workers.
class OpenInvoiceEditors {
public:
    // Held by an open editor for as long as it shows the invoice.
    class Registration {
    public:
        explicit Registration(qint64 buy_sell_id);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        qint64 buySellId() const { return buy_sell_id_; }

    private:
        qint64 buy_sell_id_;
    };

    static bool isOpen(qint64 buy_sell_id);
    // Each open invoice once.
    static QList<qint64> ids();

private:
    static void add(qint64 buy_sell_id);
    static void remove(qint64 buy_sell_id);
};
