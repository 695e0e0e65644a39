#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one cost: "ویرایش", and the removal of the cost with its withdrawal
// under "edit_cost"; args.onRemoved once it was removed.
class CostMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
};
