#pragma once

#include "data/SaveResult.h"
#include "data/money/Cheque.h"

struct ChequeSaveOptions {
    // An unsaved cheque line of an invoice being entered: only its line is written, in
    // cheque_draft, never sent.
    bool draft = false;
};

// What saving the cheque form and moving a cheque between its states write. The rights
// ("add_cheque", "edit_cheque") are checked here, so every opener gets them.
class ChequeSave {
public:
    // Whether the user may not write cheque `id` (0: a new one). An unsaved line is judged
    // on its own row: it is not in cheque yet.
    static bool denied(qint64 id, const ChequeSaveOptions& options);
    // The cheque as it is written: a cheque the business pays is never passed on.
    static Cheque_i normalized(const Cheque_i& cheque);
    // Why the parties cannot be written (nobody on either side, passed on to a party);
    // empty when they can.
    static QString partyRefusal(const Cheque_i& cheque);
    // Why the amount cannot be written (below 1 as a whole number); empty when it can.
    static QString amountRefusal(const Cheque_i& cheque);

    // A new waiting cheque under a fresh identifier, or a new line.
    static SaveResult insert(const Cheque_i& cheque, const ChequeSaveOptions& options);
    // The texts, amount, bank account and endorsement of an existing cheque (its parties,
    // state, invoice and insert stamps stay), with its invoice; or of a line alone.
    static SaveResult update(const Cheque_i& cheque, const ChequeSaveOptions& options);

    // Whether passing the cheque writes money: an amount above 0, not passed on to another
    // person, and no movement written for it yet.
    static bool passMovesMoney(const Cheque_i& cheque);
    // Passes the cheque: a received one deposits into `fund`, a paid one withdraws from it,
    // each once and with the fund's totals, all in one transaction.
    static SaveResult pass(qint64 id, qint64 fund);
    // Marks the cheque waiting or not passed; nothing else is written.
    static SaveResult setState(qint64 id, qint64 state);
    // The cheque with the deposit or withdrawal its passing wrote, under "edit_cheque".
    static SaveResult remove(qint64 id);
};
