#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include "data/SaveResult.h"
#include "data/invoice/ListStruct.h"

// The `buy_sell` row of an invoice as its entry page holds it.
struct InvoiceFields {
    qint64 buy_sell_id = 0;
    qint64 buyer_id = 0;   // -1 on a purchase
    qint64 seller_id = 0;  // -1 on a sale
    double amount = 0;     // provisional: recomputed from the stored lines
    double pay = 0;
    double off = 0;        // a percent when offIsPercent
    bool offIsPercent = false;
    bool haveTax = false;
    qint64 invoice_number = 0;
    QString tracking_code;
    QString info;
    QString invoice_info;
    QString date_time;
    // Copy the lines' prices into the catalogue (the user's setting for this kind of invoice).
    bool updatePrices = false;
};

// A stored invoice, with the recomputation its save started: its parties' balances on
// workers, one after the other. Finished at once when nothing was stored.
struct InvoiceSaved : SaveResult {
    QFuture<void> balances;
};

// What saving, removing and marking a buy or sale invoice write, and the stock questions
// a save asks first.
class InvoiceSave {
public:
    // The names of the sale's lines that take more than there is in stock, each followed by
    // a line break; a made item only when its ingredients fall short for its whole count.
    // On an edited invoice a line's own stored quantity counts as available.
    static QString shortOfStock(const ListRows& rows);
    // The first line not removed whose formula cannot be read; nullptr when all can.
    static std::shared_ptr<ListStruct> unreadableFormula(const ListRows& rows);
    // The unit price a line's row stores.
    static double getLastPrice(const ListStruct& row, bool haveTax);

    // A fresh record identifier for a new invoice: its entry page holds it from the start,
    // for its unsaved payments, its picture and then its row; 0 when none could be made.
    static qint64 newInvoiceId();

    // Writes the invoice, its lines (a made item beyond stock as a production), its payments
    // and cheques, the stock of its items, the catalogue prices and its totals, flags both
    // parties and erases its unsaved payment lines: all or nothing. Failed when anything
    // did; then nothing is stored.
    static InvoiceSaved insertNew(const InvoiceFields& invoice, const ListRows& rows);

    // Rewrites a saved invoice from its page: the row, its payments and cheques, each line
    // removed, added or rewritten by its stored row (a production's components with it),
    // catalogue prices for lines whose fee changed, and its totals; the products and
    // parties are flagged for the deferred pass; after the commit the parties, the former
    // one too, are recomputed with their documents. All or nothing.
    static InvoiceSaved update(const InvoiceFields& invoice, const ListRows& rows);

    // Copies the lines' prices into their items, each under the user's right (PriceSave).
    static void updatePrice(const ListRows& rows);

    // Whether the user may not edit, remove or mark invoice `id` ("edit_buy", "edit_sell").
    static bool denied(qint64 id);
    // The invoice with its lines, payments and cheques of the selected year; its party is
    // recomputed.
    static SaveResult remove(qint64 id);
    // The sending state of a sale (0 not sent, 3 being prepared, 7 sent).
    static SaveResult setStatus(qint64 id, qint64 status);
    // The invoice numbers of the selected year's sales written again 1, 2, 3 … in the order
    // they were entered, or all cleared to 0 (SaleNumbers); only under "edit_sell" on
    // every sale.
    static SaveResult renumberSales();
    static SaveResult clearSaleNumbers();
};
