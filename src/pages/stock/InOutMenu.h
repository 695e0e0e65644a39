#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menus of stock movements: "ویرایش" in the movement's form, and the removal under
// the edit right of the row's direction (args.onRemoved once it is gone). A transfer
// between stores is an `in_out` row too, with its own form and caption.
class InOutMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    static void openTransfer(qint64 id, const RecordMenuArgs& args);
};
