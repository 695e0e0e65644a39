#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one invoice cost: "ویرایش", and the removal by the owner or an
// administrator (args.onRemoved once it is gone).
class InvoiceCostMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
};
