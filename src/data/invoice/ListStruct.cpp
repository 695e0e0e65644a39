#include "data/invoice/ListStruct.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>

#include "core/Test.h"
#include "data/DB.h"
#include "data/product/Store.h"

namespace {

// A real as the stored forms write it: the shortest text, ".0" on a whole value.
std::optional<QString> realText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return DB::doubleText(value);
}

// An integer member: a JSON integer, missing or null reading 0. QJsonValue keeps a whole
// number as a 64-bit integer (5.0 included: the parser does not keep how it was written).
bool readInteger(const QJsonObject& object, const QString& key, qint64& out, QString* error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out = 0;
        return true;
    }
    const QVariant variant = value.toVariant();
    if (variant.typeId() != QMetaType::LongLong) {
        if (error != nullptr)
            *error = QStringLiteral("'%1' is not an integer").arg(key);
        return false;
    }
    out = variant.toLongLong();
    return true;
}

bool readBool(const QJsonObject& object, const QString& key, bool& out, QString* error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out = false;
        return true;
    }
    if (!value.isBool()) {
        if (error != nullptr)
            *error = QStringLiteral("'%1' is not a boolean").arg(key);
        return false;
    }
    out = value.toBool();
    return true;
}

// Any value: its text through the tolerant reader (a number's shortest text, a string's characters).
double readReal(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        return variant.typeId() == QMetaType::LongLong ? double(variant.toLongLong()) : value.toDouble();
    }
    if (value.isString())
        return Test::tDouble(value.toString());
    return 0;
}

} // namespace

ListStruct::ListStruct()
    : store_id(Store::defStore())
{
}

ListStruct ListStruct::blank()
{
    return ListStruct(Blank{});
}

std::optional<QString> ListStruct::toJson4Fendrel(const ListStruct& row)
{
    const std::optional<QString> fee = realText(row.fee);
    const std::optional<QString> count = realText(row.count);
    const std::optional<QString> fix = realText(row.service_fix_price);
    if (!fee || !count || !fix)
        return std::nullopt;
    return QStringLiteral("{\"product_id\":%1,\"sku_id\":%2,\"service_id\":%3,\"inout_id\":%4,\"fee\":%5,"
                          "\"count\":%6,\"isSub\":%7,\"service_fix_price\":%8,\"store_id\":%9}")
        .arg(row.product_id)
        .arg(row.sku_id)
        .arg(row.service_id)
        .arg(row.inout_id)
        .arg(*fee, *count, row.isSub ? QStringLiteral("true") : QStringLiteral("false"), *fix)
        .arg(row.store_id);
}

std::optional<QString> ListStruct::encode4Production(const QList<ListStruct>& rows)
{
    QStringList objects;
    for (const ListStruct& row : rows) {
        const std::optional<QString> object = toJson4Fendrel(row);
        if (!object)
            return std::nullopt;
        objects.append(*object);
    }
    return u'[' + objects.join(u',') + u']';
}

std::optional<QList<ListStruct>> ListStruct::decode4Production(const QString& text, QString* error)
{
    if (text.isEmpty())
        return QList<ListStruct>{};
    // A line break or tab an outside writer left raw inside a string reads as that character.
    QString escaped = text;
    escaped.replace(u'\t', QStringLiteral("\\t")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(escaped.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray()) {
        if (error != nullptr)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("not an array");
        return std::nullopt;
    }
    QList<ListStruct> rows;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject()) {
            if (error != nullptr)
                *error = QStringLiteral("an element is not an object");
            return std::nullopt;
        }
        const std::optional<ListStruct> row = fromJson4Production(element.toObject(), error);
        if (!row)
            return std::nullopt;
        rows.append(*row);
    }
    return rows;
}

std::optional<ListStruct> ListStruct::fromJson4Production(const QJsonObject& object, QString* error)
{
    ListStruct row = blank();
    const bool read = readInteger(object, QStringLiteral("product_id"), row.product_id, error)
        && readInteger(object, QStringLiteral("sku_id"), row.sku_id, error)
        && readInteger(object, QStringLiteral("service_id"), row.service_id, error)
        && readInteger(object, QStringLiteral("inout_id"), row.inout_id, error)
        && readInteger(object, QStringLiteral("store_id"), row.store_id, error)
        && readBool(object, QStringLiteral("isSub"), row.isSub, error);
    if (!read)
        return std::nullopt;
    row.fee = readReal(object, QStringLiteral("fee"));
    row.count = readReal(object, QStringLiteral("count"));
    row.service_fix_price = readReal(object, QStringLiteral("service_fix_price"));
    return row;
}
