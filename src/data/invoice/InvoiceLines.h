#pragma once

#include <QList>

#include <optional>

#include "data/invoice/ListStruct.h"
#include "data/product/InOut.h"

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
    // The invoice's live product lines of the selected year that a return may take back
    // (its own lines from returns left out), in stored order.
    static QList<InOut_i> returnable(qint64 buySellId);
    // The unit price of the newest sale of the product in that unit of at least one whole
    // unit, to anyone or only to `personId`; nothing when there is none.
    static std::optional<double> lastSalePrice(qint64 productId, bool isSub, std::optional<qint64> personId);

    // One unit less its discount (a percent above 0 wins over the amount), with its tax
    // when the invoice charges tax; in exact decimals.
    static double unitPrice(const ListStruct& row, bool haveTax);
    // The sum of unit price × count over the lines not removed.
    static double total(const ListRows& rows, bool haveTax);
};
