/*
 * Turns document lines into JSON text and back. Two tables pair each JSON key with a ListStruct
 * member, and both directions walk the same table, so writer and reader agree on the keys.
 * Encoding climbs from one member to an object to the list, and one member that cannot be written
 * makes the whole result empty. Decoding meets in a single read function, which parses the text,
 * fills a blank line per object and gives up with an error at the first bad one.
 */
#include "data/invoice/ListStruct.h"

#include <QStringList>

#include <atomic>
#include <cmath>
#include <variant>

#include "core/JsonText.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/product/Store.h"

namespace {

using Member = std::variant<qint64 ListStruct::*, double ListStruct::*, bool ListStruct::*, QString ListStruct::*>;

// The member's type, held by the variant, decides how it is written and which JSON kinds are
// accepted, so a new table entry needs no other code unless its type is new.
struct Field {
    QString key;
    Member member;
};

// The row-list form: members in ascending byte order of their keys ("isSub" before
// "is_edited": "S" sorts before "_").
const QList<Field>& rowListFields()
{
    // Order matters only to the writer, which emits members as listed; the reader looks each one
    // up by key.
    static const QList<Field> fields{
        {QStringLiteral("back_attach_id"), &ListStruct::back_attach_id},
        {QStringLiteral("count"), &ListStruct::count},
        {QStringLiteral("expire_date"), &ListStruct::expire_date},
        {QStringLiteral("expire_date_type"), &ListStruct::expire_date_type},
        {QStringLiteral("fee"), &ListStruct::fee},
        {QStringLiteral("haveSubProduct"), &ListStruct::haveSubProduct},
        {QStringLiteral("inout_id"), &ListStruct::inout_id},
        {QStringLiteral("invoice_cost_id"), &ListStruct::invoice_cost_id},
        {QStringLiteral("invoice_info"), &ListStruct::invoice_info},
        {QStringLiteral("invoice_row_id"), &ListStruct::invoice_row_id},
        {QStringLiteral("isSub"), &ListStruct::isSub},
        {QStringLiteral("is_edited"), &ListStruct::is_edited},
        {QStringLiteral("is_remove"), &ListStruct::is_remove},
        {QStringLiteral("name"), &ListStruct::name},
        {QStringLiteral("off"), &ListStruct::off},
        {QStringLiteral("off_percent"), &ListStruct::off_percent},
        {QStringLiteral("product_id"), &ListStruct::product_id},
        {QStringLiteral("selectedPriceColumName"), &ListStruct::selectedPriceColumName},
        {QStringLiteral("service_fix_price"), &ListStruct::service_fix_price},
        {QStringLiteral("service_id"), &ListStruct::service_id},
        {QStringLiteral("sku_id"), &ListStruct::sku_id},
        {QStringLiteral("store_id"), &ListStruct::store_id},
        {QStringLiteral("sub_unit"), &ListStruct::sub_unit},
        {QStringLiteral("tax"), &ListStruct::tax},
        {QStringLiteral("unit"), &ListStruct::unit},
    };
    return fields;
}

// The production-formula form, in its own fixed order.
const QList<Field>& productionFields()
{
    static const QList<Field> fields{
        {QStringLiteral("product_id"), &ListStruct::product_id},
        {QStringLiteral("sku_id"), &ListStruct::sku_id},
        {QStringLiteral("service_id"), &ListStruct::service_id},
        {QStringLiteral("inout_id"), &ListStruct::inout_id},
        {QStringLiteral("fee"), &ListStruct::fee},
        {QStringLiteral("count"), &ListStruct::count},
        {QStringLiteral("isSub"), &ListStruct::isSub},
        {QStringLiteral("service_fix_price"), &ListStruct::service_fix_price},
        {QStringLiteral("store_id"), &ListStruct::store_id},
    };
    return fields;
}

// Keys start at 1 and stay unique within one run, even when threads make lines at once. They are
// in neither table, so a line decoded again gets a new key.
qint64 nextRowKey()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

const QString kName = QStringLiteral("name");

// One member's JSON text; nothing for a real that is not finite.
std::optional<QString> memberText(const ListStruct& row, const Field& field)
{
    // The key goes in unescaped, so table keys must hold no quotes or backslashes.
    const QString head = u'"' + field.key + QStringLiteral("\":");
    if (const auto* m = std::get_if<qint64 ListStruct::*>(&field.member))
        return head + QString::number(row.*(*m));
    if (const auto* m = std::get_if<double ListStruct::*>(&field.member)) {
        const double value = row.*(*m);
        // JSON has no form for NaN or infinity.
        if (!std::isfinite(value))
            return std::nullopt;
        return head + DB::doubleText(value);
    }
    if (const auto* m = std::get_if<bool ListStruct::*>(&field.member))
        return head + (row.*(*m) ? QStringLiteral("true") : QStringLiteral("false"));
    // Only the name gets a backslash before each quote, ahead of the JSON encoding: 5" pipe is
    // handed on as 5\" pipe. The read function takes that extra backslash off again.
    const QString text = row.*std::get<QString ListStruct::*>(field.member);
    return head + JsonText::string(field.key == kName ? ListStruct::getFixString(text) : text);
}

std::optional<QString> objectText(const ListStruct& row, const QList<Field>& fields)
{
    QStringList members;
    for (const Field& field : fields) {
        const std::optional<QString> member = memberText(row, field);
        if (!member)
            return std::nullopt;
        members << *member;
    }
    return u'{' + members.join(u',') + u'}';
}

// Works for both forms through the object function passed in. Each pointer is dereferenced
// unchecked, so the list must hold no null line. An empty list gives [], not an empty text.
std::optional<QString> listText(const ListRows& rows, std::optional<QString> (*object)(const ListStruct&))
{
    QStringList items;
    for (const auto& row : rows) {
        const std::optional<QString> item = object(*row);
        if (!item)
            return std::nullopt;
        items << *item;
    }
    return u'[' + items.join(u',') + u']';
}

// Reads one member into the line; false when its kind is not the member's. A missing
// member or null leaves the default (0, "" or false).
bool readMember(ListStruct& row, const Field& field, const JsonNode& object, QString& error)
{
    // Accepting a missing key lets text with fewer keys still load, such as a nine-key formula
    // read with the 25-key table.
    const JsonNode* node = object.member(field.key);
    if (node == nullptr || node->kind == JsonNode::Kind::Null)
        return true;
    const auto wrongKind = [&] {
        error = QStringLiteral("member %1 has the wrong kind").arg(field.key);
        return false;
    };
    if (const auto* m = std::get_if<qint64 ListStruct::*>(&field.member)) {
        bool ok = false;
        // The flag stays false both for a value that is not an integer and for one too large for
        // qint64, so neither is stored as a silent 0.
        const qint64 value = node->isInteger() ? node->text.toLongLong(&ok) : 0;
        if (!ok)
            return wrongKind();
        row.*(*m) = value;
    } else if (const auto* m = std::get_if<double ListStruct::*>(&field.member)) {
        // Any value reads as a number, tolerantly: "1,500" is 1500, words are 0.
        const bool hasText = node->kind == JsonNode::Kind::Number || node->kind == JsonNode::Kind::String;
        // A boolean, list or object here becomes 0 without an error, unlike a wrong kind in the
        // other member types.
        row.*(*m) = hasText ? Test::tDouble(node->text) : 0;
    } else if (const auto* m = std::get_if<bool ListStruct::*>(&field.member)) {
        if (node->kind != JsonNode::Kind::Bool)
            return wrongKind();
        row.*(*m) = node->boolean;
    } else {
        if (node->kind != JsonNode::Kind::String)
            return wrongKind();
        row.*std::get<QString ListStruct::*>(field.member) = node->text;
    }
    return true;
}

} // namespace

// Delegating first draws the row key once; only the store is added afterwards.
ListStruct::ListStruct() : ListStruct(Blank{})
{
    store_id = Store::defStore();
}

// Leaves store_id at 0, so a decoded line whose text names no store does not pick up the default
// one.
ListStruct::ListStruct(Blank) : rowKey(nextRowKey()) {}

std::shared_ptr<ListStruct> ListStruct::make()
{
    return std::make_shared<ListStruct>();
}

QString ListStruct::getFixString(const QString& text)
{
    QString fixed = text;
    return fixed.replace(u'"', QStringLiteral("\\\""));
}

QString ListStruct::getForViewString(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

std::optional<QString> ListStruct::toJson(const ListStruct& row)
{
    return objectText(row, rowListFields());
}

std::optional<QString> ListStruct::toJson4Fendrel(const ListStruct& row)
{
    return objectText(row, productionFields());
}

std::optional<QString> ListStruct::encode(const ListRows& rows)
{
    return listText(rows, &ListStruct::toJson);
}

std::optional<QString> ListStruct::encode4Production(const ListRows& rows)
{
    return listText(rows, &ListStruct::toJson4Fendrel);
}

ListDecoded ListStruct::decode(const QString& text)
{
    return read(text, false);
}

ListDecoded ListStruct::decode4Production(const QString& text)
{
    return read(text, true);
}

ListDecoded ListStruct::read(const QString& text, bool production)
{
    // Nothing stored counts as success with no lines, since the error stays empty.
    if (text.isEmpty())
        return {};
    QString escaped = text;
    // JSON forbids raw control characters inside strings, so this must happen before parsing.
    escaped.replace(u'\t', QStringLiteral("\\t")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    QString error;
    const std::optional<JsonNode> root = JsonText::parse(escaped, &error);
    if (!root)
        return {.error = error};
    if (root->kind != JsonNode::Kind::Array)
        return {.error = QStringLiteral("not a list")};
    const QList<Field>& fields = production ? productionFields() : rowListFields();
    ListRows rows;
    for (const JsonNode& item : root->items) {
        // Returning only the error drops the lines already collected, so callers never get a
        // partial list.
        if (item.kind != JsonNode::Kind::Object)
            return {.error = QStringLiteral("a line that is not an object")};
        // The Blank constructor is private, so std::make_shared could not call it; this member
        // function can.
        auto row = std::shared_ptr<ListStruct>(new ListStruct(Blank{}));
        for (const Field& field : fields) {
            if (!readMember(*row, field, item, error))
                return {.error = error};
        }
        // The formula table has no name key, so there is nothing to convert back in that form.
        if (!production)
            row->name = getForViewString(row->name);
        rows << row;
    }
    return {.rows = rows};
}
