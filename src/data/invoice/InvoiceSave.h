#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

// What saving a buy or sale invoice writes, and the stock questions it asks first.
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
    // parties and erases its unsaved payment lines: all or nothing. False when anything
    // failed; then nothing is stored.
    static bool insertNew(const InvoiceFields& invoice, const ListRows& rows);

    // Rewrites a saved invoice from its page: the row, its payments and cheques, each line
    // removed, added or rewritten by its stored row (a production's components with it),
    // catalogue prices for lines whose fee changed, and its totals; the products and
    // parties are flagged for the deferred pass. All or nothing; the former party, or
    // nothing when a write failed.
    static std::optional<qint64> update(const InvoiceFields& invoice, const ListRows& rows);

    // Copies the lines' prices into their items, each under the user's right (PriceSave).
    static void updatePrice(const ListRows& rows);
};
