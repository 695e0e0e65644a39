#pragma once

#include <QtGlobal>

struct Pay_Recive_i;
struct RecordMenuArgs;

// The row menu of one payment or receipt: its text messages, the receipt, the form and
// the removal under the edit right of its kind. Texts and receipts go to args.personId when
// given, else to the document's person when the business is a party (between two persons
// the user is asked); args.onRemoved once it was removed.
class PayReciveMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The document's form over the current page.
    static void openEditor(const Pay_Recive_i& record);

private:
    static void askRemove(const Pay_Recive_i& record, const RecordMenuArgs& args);
};
