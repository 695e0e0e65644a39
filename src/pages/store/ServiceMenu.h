#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one service: its statement, "ویرایش", and the removal under
// edit_service (args.onRemoved once it is gone).
class ServiceMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
};
