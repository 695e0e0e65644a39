/*
 * Converts label templates to and from their stored JSON, keeps their values in bounds and works
 * out the page they print on. The table in fields() drives both directions: toMap walks it to
 * write, fromJson walks it to read, and keepInBounds finds the lengths through it. Reading goes
 * from read through decode to fromJson, which starts from unread(), fills in the keys present and
 * then applies the bounds. Writing goes from store or storeNew through encode and objectText to
 * toMap. One template that can't be read makes decode refuse the whole list.
 */
#include "kit/MyPaper.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/Common.h"
#include "core/JsonText.h"
#include "core/Test.h"
#include "data/DB.h"

namespace {

// A flag is a bool member written as "1" or "0".
using Member = std::variant<QString MyPaper::*, double MyPaper::*, qint64 MyPaper::*, bool MyPaper::*>;

// Ties a JSON key to the member it fills; the kind of member pointer held decides how the value is
// written and parsed. A new entry is picked up by toMap and fromJson, and a double by keepInBounds
// too, but unread() and texts() name their members themselves and have to be extended by hand.
struct Field {
    QString key;
    Member member;
};

// The stored order.
const QList<Field>& fields()
{
    // The keys are spelled as the stored rows spell them. A key changed here would no longer be
    // found in rows already written, and its member would quietly take its read default.
    static const QList<Field> list{
        {QStringLiteral("name"), &MyPaper::name},
        {QStringLiteral("paper_type"), &MyPaper::paper_type},
        {QStringLiteral("paper_width"), &MyPaper::paper_width},
        {QStringLiteral("paper_oriation"), &MyPaper::paper_oriation},
        {QStringLiteral("paper_height"), &MyPaper::paper_height},
        {QStringLiteral("paper_top"), &MyPaper::paper_top},
        {QStringLiteral("paper_right"), &MyPaper::paper_right},
        {QStringLiteral("paper_bottom"), &MyPaper::paper_bottom},
        {QStringLiteral("paper_left"), &MyPaper::paper_left},
        {QStringLiteral("lable_width"), &MyPaper::lable_width},
        {QStringLiteral("lable_height"), &MyPaper::lable_height},
        {QStringLiteral("lable_top"), &MyPaper::lable_top},
        {QStringLiteral("lable_right"), &MyPaper::lable_right},
        {QStringLiteral("lable_bottom"), &MyPaper::lable_bottom},
        {QStringLiteral("lable_left"), &MyPaper::lable_left},
        {QStringLiteral("repeat"), &MyPaper::repeat},
        {QStringLiteral("fix_title"), &MyPaper::fix_title},
        {QStringLiteral("barcode"), &MyPaper::barcode},
        {QStringLiteral("price"), &MyPaper::price},
        {QStringLiteral("date"), &MyPaper::date},
        {QStringLiteral("show_name"), &MyPaper::show_name},
        {QStringLiteral("barcode_string"), &MyPaper::barcode_string},
        {QStringLiteral("border"), &MyPaper::border},
    };
    return list;
}

const QString kName = QStringLiteral("name");

const QString kUnreadable = QStringLiteral("قالب چاپ قابل خواندن نیست.");
const QString kTooLarge = QStringLiteral("قالب چاپ بیش از حد بزرگ است و خوانده نشد.");

QString digits(qint64 number)
{
    return Common::enToFa(QString::number(number));
}

// The texts of a template, with the captions the editor gives them.
struct Text {
    QString MyPaper::*member;
    QString caption;
};

// keepInBounds cuts just the members listed here, which are all the QString members of fields(); a
// text left out would be read at any length.
const QList<Text>& texts()
{
    static const QList<Text> list{
        {&MyPaper::name, QStringLiteral("عنوان قالب چاپ")},
        {&MyPaper::fix_title, QStringLiteral("عنوان ثابت")},
        {&MyPaper::paper_type, QStringLiteral("سایز کاغذ")},
    };
    return list;
}

// What a template read from an object without any key holds.
MyPaper unread()
{
    MyPaper paper;
    // A fresh MyPaper is the default template, with a label of 100 by 60 and every flag on. A key
    // absent from stored JSON must not bring those values back, so they are cleared here;
    // paper_type "A4" and repeat 1 are left as initialised on purpose, being the read defaults
    // too.
    paper.paper_oriation = 0;
    for (double* length : {&paper.paper_width, &paper.paper_height, &paper.paper_top, &paper.paper_right,
                           &paper.paper_bottom, &paper.paper_left, &paper.lable_width, &paper.lable_height,
                           &paper.lable_top, &paper.lable_right, &paper.lable_bottom, &paper.lable_left})
        *length = 0;
    for (bool* flag : {&paper.show_name, &paper.barcode, &paper.barcode_string, &paper.price, &paper.date, &paper.border})
        *flag = false;
    return paper;
}

// The value as text, the way a number or a word reads when it stands in a text.
QString textForm(const JsonNode& node)
{
    // Gives fromJson one text to parse whatever kind the value has. A flag stored as the JSON word
    // true becomes "true", which is not "1", and so reads as off.
    switch (node.kind) {
    case JsonNode::Kind::Null:
        return QStringLiteral("null");
    case JsonNode::Kind::Bool:
        return node.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case JsonNode::Kind::Number:
    case JsonNode::Kind::String:
        return node.text;
    case JsonNode::Kind::Array:
    case JsonNode::Kind::Object:
        break;
    }
    // Lists and objects are written out recursively, with keys[i] belonging to items[i]. Strings
    // inside them stay unquoted, so the result is a text to show and not JSON to parse again.
    QStringList parts;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        const QString item = textForm(node.items[i]);
        parts << (node.kind == JsonNode::Kind::Object ? JsonText::string(node.keys[i]) + u':' + item : item);
    }
    return node.kind == JsonNode::Kind::Object ? u'{' + parts.join(u',') + u'}' : u'[' + parts.join(u',') + u']';
}

// Chooses the JSON form by the type that toMap put in the variant: a length of 100 is written as
// 100.0, a repeat of 1 as 1, and a flag, being a text there, as "1" in quotes.
QString jsonValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double length = value.toDouble();
        // JSON has no word for infinity; such a length reads back as nothing anyway.
        return DB::doubleText(std::isfinite(length) ? length : 0.0);
    }
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    return JsonText::string(value.toString());
}

QString objectText(const MyPaper& paper)
{
    // Members are joined by hand in the order toMap gives them, which keeps the stored order; a
    // QJsonObject would sort them by key.
    QStringList members;
    for (const KeyValue& pair : paper.toMap())
        members << JsonText::string(pair.key) + u':' + jsonValue(pair.value);
    return u'{' + members.join(u',') + u'}';
}

// Width and height are listed upright. turns says whether paper_oriation applies: it does for the
// sheets and not for the rolls, whose width is fixed.
struct Sheet {
    QString type;
    double width;
    double height;  // 0: a roll, unbounded
    double margin;
    bool turns;
};

// Sizes and margins in millimetres; an unknown type is A4 across.
Sheet sheetOf(const QString& type)
{
    static const QList<Sheet> sheets{
        {QStringLiteral("A4"), 210, 297, 20, true}, {QStringLiteral("A5"), 148, 210, 20, true},
        {QStringLiteral("A6"), 105, 148, 10, true}, {QStringLiteral("8cm"), 72, 0, 0, false},
        {QStringLiteral("5cm"), 57, 0, 5, false},   {QStringLiteral("4cm"), 40, 0, 0, false},
    };
    for (const Sheet& sheet : sheets) {
        if (sheet.type == type)
            return sheet;
    }
    // With turns false the orientation has no effect here: an unknown type stays 297 wide and 210
    // high.
    return {type, 297, 210, 20, false};
}

} // namespace

KeyValues MyPaper::toMap() const
{
    KeyValues map;
    for (const Field& field : fields()) {
        if (const auto* m = std::get_if<QString MyPaper::*>(&field.member))
            map.append({field.key, this->*(*m)});
        else if (const auto* m = std::get_if<double MyPaper::*>(&field.member))
            map.append({field.key, this->*(*m)});
        else if (const auto* m = std::get_if<qint64 MyPaper::*>(&field.member))
            map.append({field.key, this->*(*m)});
        else
            map.append({field.key, this->*std::get<bool MyPaper::*>(field.member) ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return map;
}

QString MyPaper::encode(const QList<MyPaper>& papers)
{
    QStringList items;
    for (const MyPaper& paper : papers)
        items << objectText(paper);
    // Values are written as they stand, since the bounds are applied on reading, in fromJson. No
    // papers give "[]".
    return u'[' + items.join(u',') + u']';
}

QStringList MyPaper::keepInBounds()
{
    QStringList lines;
    bool lengthOut = false;
    for (const Field& field : fields()) {
        const auto* m = std::get_if<double MyPaper::*>(&field.member);
        if (m == nullptr)
            continue;
        double& length = this->*(*m);
        // NaN compares false with everything, so it falls to 0 with the negative lengths.
        const double bounded = length >= 0 ? std::min(length, maxLength) : 0.0;
        // NaN differs from every number, so it too is replaced and reported here. A length of -3
        // becomes 0, 1500 becomes 1000 and 62.5 stays. However many lengths were out, the flag
        // yields a single line.
        if (bounded != length) {
            length = bounded;
            lengthOut = true;
        }
    }
    if (lengthOut)
        lines << QStringLiteral("اندازه ها و حاشیه ها باید از ۰ تا %1 میلیمتر باشند.").arg(digits(qint64(maxLength)));
    if (repeat > maxRepeat) {
        repeat = maxRepeat;
        lines << QStringLiteral("تعداد در صفحه حداکثر %1 است.").arg(digits(maxRepeat));
    }
    for (const Text& text : texts()) {
        QString& value = this->*text.member;
        if (value.size() <= maxText)
            continue;
        // Sizes count UTF-16 units, so the text now has exactly maxText of them and back() has a
        // character to look at. If the 100th is the first half of a pair, 99 remain.
        value.truncate(maxText);
        // A cut that splits a surrogate pair would leave half a character.
        if (value.back().isHighSurrogate())
            value.chop(1);
        lines << text.caption + QStringLiteral(" حداکثر %1 حرف است.").arg(digits(maxText));
    }
    return lines;
}

std::optional<MyPaper> MyPaper::fromJson(const JsonNode& object, QStringList* bounded)
{
    if (object.kind != JsonNode::Kind::Object)
        return std::nullopt;
    MyPaper paper = unread();
    for (const Field& field : fields()) {
        const JsonNode* node = object.member(field.key);
        // A null is treated like a missing key: the member keeps what unread() gave it.
        if (node == nullptr || node->kind == JsonNode::Kind::Null)
            continue;
        // The name is the one value whose kind is checked; a number or a list there means this is
        // no template. Other keys take any kind through textForm.
        if (field.key == kName && node->kind != JsonNode::Kind::String)
            return std::nullopt;
        const QString text = textForm(*node);
        if (const auto* m = std::get_if<QString MyPaper::*>(&field.member))
            paper.*(*m) = text;
        else if (const auto* m = std::get_if<double MyPaper::*>(&field.member))
            paper.*(*m) = Test::tDouble(text);
        else if (const auto* m = std::get_if<qint64 MyPaper::*>(&field.member))
            paper.*(*m) = Test::tInt(text);
        else
            paper.*std::get<bool MyPaper::*>(field.member) = text == QStringLiteral("1");
    }
    // Bounds come after all fields are set, so whatever the parsing gave, the caller receives
    // values within them.
    const QStringList lines = paper.keepInBounds();
    if (bounded != nullptr)
        bounded->append(lines);
    return paper;
}

// Checks run from cheapest to dearest: length of the text, then parsing, then the count of items,
// then each template. An empty list decodes successfully to no papers; treating that as an error
// is left to the caller.
std::optional<QList<MyPaper>> MyPaper::decode(const QString& text, QStringList* notes)
{
    const auto refuse = [notes](const QString& why) {
        if (notes != nullptr)
            *notes = {why};
        return std::nullopt;
    };
    // Before parsing: a value of megabytes costs its parse on every list of templates.
    if (text.size() > maxStored)
        return refuse(kTooLarge);
    const std::optional<JsonNode> list = JsonText::parse(text);
    if (!list || list->kind != JsonNode::Kind::Array)
        return refuse(kUnreadable);
    if (qsizetype(list->items.size()) > maxListed)
        return refuse(kTooLarge);
    QList<MyPaper> papers;
    // Collected apart from notes, so that a refusal at a later item reports only its reason and
    // not the corrections of the items before it.
    QStringList bounded;
    for (const JsonNode& item : list->items) {
        std::optional<MyPaper> paper = fromJson(item, &bounded);
        if (!paper)
            return refuse(kUnreadable);
        papers.append(*paper);
    }
    if (notes != nullptr) {
        // Several templates can yield the same line; the user sees it once.
        bounded.removeDuplicates();
        *notes = bounded;
    }
    return papers;
}

PageFormat MyPaper::getPageFromat() const
{
    // Converts millimetres to the page's units, with 0 standing for an endless side. A custom side
    // that keepInBounds brought to 0 is therefore unbounded as well.
    const auto side = [](double mm) { return mm == 0 ? PageFormat::unbounded : mm * PageFormat::mm; };
    PageFormat format;
    double builtIn = 0;
    if (paper_type == QStringLiteral("-1")) {
        format.width = side(paper_width);
        format.height = side(paper_height);
    } else {
        const Sheet sheet = sheetOf(paper_type);
        double width = sheet.width;
        double height = sheet.height;
        if (sheet.turns) {
            // Sorting the two sides makes the result independent of how the sheet is listed: A5,
            // 148 by 210, becomes 210 by 148 for orientation 1 and stays 148 by 210 for any other
            // value.
            const bool across = paper_oriation == 1;
            width = across ? std::max(sheet.width, sheet.height) : std::min(sheet.width, sheet.height);
            height = across ? std::min(sheet.width, sheet.height) : std::max(sheet.width, sheet.height);
        }
        format.width = side(width);
        format.height = side(height);
        builtIn = sheet.margin;
    }
    // The template can widen a built-in margin but not narrow it: on A4, with 20 built in, a
    // margin of 1 gives 20 and one of 25 gives 25. For custom paper builtIn is 0, so the
    // template's own margin counts.
    const auto margin = [builtIn](double mm) { return std::max(builtIn, mm) * PageFormat::mm; };
    // QMarginsF takes left, top, right, bottom, unlike the stored order of top, right, bottom,
    // left.
    format.margins = QMarginsF(margin(paper_left), margin(paper_top), margin(paper_right), margin(paper_bottom));
    return format;
}

QString MyPaper::storeNew(const MyPaper& paper)
{
    // A single template is still wrapped in a list, because decode refuses anything but a JSON
    // array. The id of paper plays no part.
    return LableTemplates::storeNew(encode({paper}));
}

QString MyPaper::store(const MyPaper& paper)
{
    return LableTemplates::store(paper.id, encode({paper}));
}

MyPaperRead MyPaper::read(qint64 settingId, const MyPaperReadOptions& options)
{
    const std::optional<QString> value = LableTemplates::text(settingId, options.removed);
    // A missing row gives neither a template nor a note, which lets the caller tell it from a row
    // whose value can't be read.
    if (!value)
        return {};
    QStringList notes;
    const std::optional<QList<MyPaper>> papers = decode(*value, &notes);
    // After a failed decode, notes holds the reason for the refusal.
    if (!papers)
        return {.note = notes.join(u'\n')};
    if (papers->isEmpty())
        return {.note = kUnreadable};
    MyPaper paper = papers->first();
    // The id is not part of the JSON, so it is set from the row; store needs it to write back to
    // the same row.
    paper.id = settingId;
    if (notes.isEmpty())
        return {.paper = paper};
    // The template is usable even with a note: the note lists the values that were corrected in
    // this copy, while the stored row is left as it was.
    return {.paper = paper, .note = QStringLiteral("مقادیر خارج از محدوده قالب چاپ اصلاح شد:\n") + notes.join(u'\n')};
}
