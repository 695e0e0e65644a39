#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menus of products and SKUs. A product's: its stock documents and statement, then
// by kind the SKU rows (with variants) or the copy and share rows (simple), "ویرایش" and
// "حذف کالا". A SKU's: its stock documents and statement, "ویرایش", "کپی زیرشاخه" and its
// removal. args.onRemoved once the record is removed.
class ProductMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    static void openSku(qint64 id, const RecordMenuArgs& args);
};
