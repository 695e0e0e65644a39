#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one pre-invoice: turned into a sale, printed, edited or removed;
// args.onRemoved once it was removed.
class PreInvoiceMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The pre-invoice's form; personId names the party of a new one (id 0).
    static void openEditor(qint64 id, qint64 personId);
};
