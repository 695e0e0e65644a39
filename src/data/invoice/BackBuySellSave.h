#pragma once

#include "data/SaveResult.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/ListStruct.h"

// What saving the return form and removing a return write: the return's row and its lines in `in_out`, each
// counted on the business's side (`input` on a return from a customer, `output` on one to
// a supplier). The user's right to add or edit returns of the kind is checked here, so
// every opener of the form gets it.
class BackBuySellSave {
public:
    // Whether the user lacks the right to add a return of its kind (id 0) or to edit `id`.
    static bool denied(qint64 id, bool isBackFromSell);

    // A new return (a fresh record identifier) with its lines not removed, then both
    // parties' balances and the stock of its items: all or nothing.
    static SaveResult insert(const BackBuySell_i& back, const ListRows& lines);
    // A saved return's date, amount and texts, each line removed, rewritten (its store and
    // unit too) or added, its items and parties flagged for the deferred pass: all or nothing.
    static SaveResult update(const BackBuySell_i& back, const ListRows& lines);
    // The return with its lines of the selected year, under the edit right of its kind;
    // its party is recomputed and the stock catches up on the worker.
    static SaveResult remove(qint64 id);
};
