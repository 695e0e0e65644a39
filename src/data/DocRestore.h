#pragma once

#include <QString>

// The staff right that guards a record, and the record it is checked on.
struct EditRight {
    QString right{};   // an `edit_` right; empty: only administrators
    qint64 id{};       // the record the right's level-1 check reads
};

// Bringing back a softly removed record. An owner's removal takes rows along (an
// invoice its lines, payments and cheques, a payment the fund rows that mirror it);
// those rows carry the removal's change time and user, so the restore can bring back
// exactly them and not rows an earlier edit removed.
class DocRestore {
public:
    // The right of the record's kind that editing it needs.
    static EditRight editRight(const QString& table, qint64 id);
    // Whether the logged-in user may restore the record: the edit right of its kind,
    // administrators always.
    static bool mayRestore(const QString& table, qint64 id);
    // Makes the row and what its removal took along live and unsent again, in one
    // transaction, and flags the invoices, parties, products and funds they touch for
    // the next recomputation pass. A missing or unknown row changes nothing.
    static void restore(const QString& table, qint64 id);
};
