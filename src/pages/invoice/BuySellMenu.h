#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one purchase or sale: text messages, the online link and printing of a
// sale, new receipt and cheque, edit, message and removal (under the edit right);
// args.onRemoved once the invoice was removed.
class BuySellMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // False after the no-permission message when the user may not edit invoice `id`.
    static bool mayEdit(qint64 id);
    // The invoice's entry page, under the edit right.
    static void openEditor(qint64 id);
};
