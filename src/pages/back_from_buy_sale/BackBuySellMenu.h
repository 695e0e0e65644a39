#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of a return wherever returns are listed: edit, and removal under the edit
// right of its kind; args.onRemoved once it was removed.
class BackBuySellMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The return's entry page, by its role.
    static void openEditor(qint64 id);
};
