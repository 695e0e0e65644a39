#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/KeyValue.h"
#include "data/product/LableTemplates.h"
#include "kit/print/PageFormat.h"

struct JsonNode;
struct MyPaperRead;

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

    // Templates reach every device of the shop through the sync, whoever wrote them, so each
    // value read is held within bounds that no shop meets: a copy count past them took
    // minutes and gigabytes to lay out, a text of megabytes stalled every list of templates.
    // Copies of each product's label: a thousand is a box of stock, ten times the editor's stepper.
    static constexpr qint64 maxRepeat = 1000;
    // Every length, in millimetres: no sheet, roll cut or label is longer than a metre.
    static constexpr double maxLength = 1000;
    // Characters of the name, the fixed title and the paper type: as many as the editor's
    // fields take, lines enough on any label.
    static constexpr qsizetype maxText = 100;
    // Characters of a stored value, checked before it is parsed: one template with its texts
    // at their caps is under 3,000 even with every character escaped.
    static constexpr qsizetype maxStored = 16 * 1024;
    // Templates in one stored value: a row holds one; a list longer than this is none.
    static constexpr qsizetype maxListed = 10;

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

    // Brings each value within its bound: a length that is negative or not a number becomes
    // 0, one past maxLength maxLength, copies past maxRepeat maxRepeat (none or fewer stay:
    // they print nothing), a text is cut at maxText. One Persian line for each kind of value
    // that was out of bounds, empty when none was.
    QStringList keepInBounds();

    // Tolerant: lengths and integers from their values' text (Persian digits too, 0 when
    // unreadable), a flag on only for the text "1", a missing or null key its read default
    // (paper "A4", repeat 1, everything else empty, 0 or off); then kept in bounds, with the
    // lines of keepInBounds appended to `bounded` when given. Fails only when `name` is there
    // and not a string. `id` is 0.
    static std::optional<MyPaper> fromJson(const JsonNode& object, QStringList* bounded = nullptr);
    // Fails unless the text is a JSON list of objects that all read, at most maxStored
    // characters and maxListed templates long. `notes`, when given, gets why it failed, or
    // the lines of the values kept in bounds.
    static std::optional<QList<MyPaper>> decode(const QString& text, QStringList* notes = nullptr);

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
    static MyPaperRead read(qint64 settingId, const MyPaperReadOptions& options = {});
};

// A stored template as read: the template, or none; `note` tells the user why there is none
// (the row's value is unreadable or too large) or which values were brought within their
// bounds. Empty when the row is missing or read as stored.
struct MyPaperRead {
    std::optional<MyPaper> paper;
    QString note;
};
