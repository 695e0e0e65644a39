#pragma once

#include <QFuture>

#include "data/SaveResult.h"
#include "data/person/Pay_Recive.h"

struct PayReciveSaveOptions {
    // The kind the page was opened for, which names the right: the business pays
    // (add_pay, edit_pay) or receives (add_recive, edit_recive).
    bool payment = false;
    // An unsaved payment line of an invoice being entered: only its line is written, in
    // pay_recive_draft, never sent.
    bool draft = false;
};

// A new document, with the recomputation its save started: both parties' totals on
// workers, one after the other, then its invoice's. Finished at once when none was started.
struct PayReciveSaved : SaveResult {
    QFuture<void> totals;
};

// What saving and removing a payment or receipt write. The add and edit rights are
// checked here, so every opener of the form and the menu gets them.
class PayReciveSave {
public:
    // Whether the user may not write document `id` (0: a new one). An unsaved line is
    // judged on its own row: it is not in pay_recive yet.
    static bool denied(qint64 id, const PayReciveSaveOptions& options);
    // The first refusal of the document (the same party on both sides, a side left at
    // nobody, no amount); empty when it can be written.
    static QString refusal(const Pay_Recive_i& payment);

    // A new document under a fresh record identifier, with its mirror on the business's
    // fund (a fund only where the business is a party), or a new line.
    static PayReciveSaved insert(const Pay_Recive_i& payment, const PayReciveSaveOptions& options);
    // The fund, amount, method, description and date of an existing document, together
    // with its mirror, its invoice and both parties' totals; or of a line alone.
    static SaveResult update(const Pay_Recive_i& payment, const PayReciveSaveOptions& options);
    // The document with its mirror movements, under the edit right of its kind; its
    // invoice and persons are flagged for their next recomputation.
    static SaveResult remove(qint64 id);
};
