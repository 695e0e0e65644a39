#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/KeyValue.h"
#include "data/product/LableTemplates.h"
#include "kit/print/PageFormat.h"

struct JsonNode;

struct MyPaperReadOptions {
    // False: a removed row is no template.
    bool removed = true;
};

// A sheet or roll of paper and the label cells printed on it. Lengths are millimetres;
// a member's initial value is the default template's. Stored as one `setting` row per
// template, under a key that holds "paper_preset_", its value a JSON list of one template.
class MyPaper {
public:
    static inline const QString keyPrefix = LableTemplates::keyPrefix;

    qint64 id = 0;  // setting_id of the row read from; 0 for one not stored; never in JSON
    QString name;
    QString fix_title;
    QString paper_type = QStringLiteral("A4");  // A4, A5, A6, 8cm, 5cm, 4cm, or -1 (custom)
    qint64 paper_oriation = 2;                  // 1 landscape, anything else portrait
    double paper_width = 1;                     // custom paper; 0 unbounded
    double paper_height = 1;
    double paper_top = 1;
    double paper_right = 1;
    double paper_bottom = 1;
    double paper_left = 1;
    double lable_width = 100;
    double lable_height = 60;
    double lable_top = 1;
    double lable_right = 1;
    double lable_bottom = 1;
    double lable_left = 1;
    qint64 repeat = 1;
    bool show_name = true;
    bool barcode = true;
    bool barcode_string = true;
    bool price = true;
    bool date = true;
    bool border = true;

    // The 23 keys in their stored order: texts as QString, lengths as double, the
    // orientation and repeat as qint64, flags as the texts "1" and "0".
    KeyValues toMap() const;
    // Compact JSON of the list, each length with its ".0" when whole.
    static QString encode(const QList<MyPaper>& papers);

    // Tolerant: lengths and integers from their values' text (Persian digits too, 0 when
    // unreadable), a flag on only for the text "1", a missing or null key its read default
    // (paper "A4", repeat 1, everything else empty, 0 or off). Fails only when `name` is
    // there and not a string. `id` is 0.
    static std::optional<MyPaper> fromJson(const JsonNode& object);
    // Fails unless the text is a JSON list of objects that all read.
    static std::optional<QList<MyPaper>> decode(const QString& text);

    // The type's size and built-in margins (A4 across for an unknown type), turned for a
    // sheet when landscape; each margin the larger of the built-in one and the template's.
    // Type "-1": the custom size, a side of 0 unbounded, no built-in margins.
    PageFormat getPageFromat() const;

    // Writes the template as a new row under keyPrefix and a fresh random number (which is
    // not the row's setting_id); gives that key, empty when the row could not be written.
    static QString storeNew(const MyPaper& paper);
    // Writes the template under the key of the template row its `id` names (the key and
    // setting_id stay), or as a new row when `id` names none; gives the key, empty when
    // the row could not be written.
    static QString store(const MyPaper& paper);
    // The first template of the template row with that setting_id, its `id` set; nothing
    // when there is no such row or its value holds no template.
    static std::optional<MyPaper> read(qint64 settingId, const MyPaperReadOptions& options = {});
};
