#pragma once

#include "data/invoice/ListStruct.h"

// The lines of a buy or sale invoice between its stored rows and its entry page, and the
// money of a line as the page shows it and the save stores it.
class InvoiceLines {
public:
    // The invoice's live lines in line order, as the editor holds them: the items' current
    // names, units and taxes, the count on the invoice's side, and a production header
    // with its components' stored rows as its formula.
    static ListRows fromRecords(qint64 buySellId, bool isBuy);
    // A saved return's live lines of the selected year, read as an invoice's, each with the
    // invoice line it returns: counted in `input` and priced from the sell columns for a
    // return from a customer, in `output` and from the buy columns for one to a supplier.
    static ListRows ofReturn(qint64 backBuySellId, bool isBackFromSell);
    // The lines of an order take their items' current names.
    static void renameItems(ListRows& rows);

    // One unit less its discount (a percent above 0 wins over the amount), with its tax
    // when the invoice charges tax; in exact decimals.
    static double unitPrice(const ListStruct& row, bool haveTax);
    // The sum of unit price × count over the lines not removed.
    static double total(const ListRows& rows, bool haveTax);
};
