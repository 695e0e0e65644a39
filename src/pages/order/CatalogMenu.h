#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of a catalogue: its online link, the online switch, view, edit, and the
// removal under "edit_order"; args.onRemoved once it was removed.
class CatalogMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The catalogue's form; 0 adds one.
    static void openEditor(qint64 id);
};
