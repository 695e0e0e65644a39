#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one store: "انبار پیش فرض", its stock statement (the menu shows again
// once the statement closes) and "ویرایش".
class StoreMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
};
