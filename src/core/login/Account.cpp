/*
 * Converts accounts to and from JSON, singly as objects and as a list in one text. The list is
 * written by hand to fix the order of its fields, with Qt escaping the strings, and is read back
 * through Qt's parser and fromJson. The key names must agree in toMap, fromJson and encode, or a
 * field comes back empty.
 */
#include "core/login/Account.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString quotedJson(const QString& text)
{
    return u'"' + Account::jsonText(text) + u'"';
}

QString textMember(const QJsonObject& json, const QString& key)
{
    // A missing member, a null or a number gives an empty text and is not converted.
    const QJsonValue value = json.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

QString Account::jsonText(const QString& text)
{
    // One JSON string literal, escaped as QJsonDocument escapes it, quotes dropped.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Drops the leading [" and the closing "], two bytes each: a"b becomes ["a\"b"], 8 bytes, of
    // which the middle 4 are kept.
    return QString::fromUtf8(array.mid(2, array.size() - 4));
}

QJsonObject Account::toMap() const
{
    return {
        {QStringLiteral("userName"), userName}, {QStringLiteral("storeName"), storeName},
        {QStringLiteral("pass"), pass},         {QStringLiteral("shop_code"), shop_code},
        {QStringLiteral("token"), token},       {QStringLiteral("isMarketer"), isMarketer},
    };
}

Account Account::fromJson(const QJsonObject& json)
{
    return {
        .userName = textMember(json, QStringLiteral("userName")),
        .storeName = textMember(json, QStringLiteral("storeName")),
        .pass = textMember(json, QStringLiteral("pass")),
        .shop_code = textMember(json, QStringLiteral("shop_code")),
        .token = textMember(json, QStringLiteral("token")),
        .isMarketer = json.value(QStringLiteral("isMarketer")).toBool(false),
    };
}

QString Account::encode(const QList<Account>& accounts)
{
    // QJsonObject sorts its keys; the stored form keeps the field order.
    QStringList objects;
    for (const Account& account : accounts) {
        // All six values go into one arg() call, which fills the places in a single pass; chained
        // calls would also replace a "%2" inside a store name.
        objects << QStringLiteral("{\"userName\":%1,\"storeName\":%2,\"pass\":%3,\"shop_code\":%4,\"token\":%5,"
                                  "\"isMarketer\":%6}")
                       .arg(quotedJson(account.userName), quotedJson(account.storeName), quotedJson(account.pass),
                            quotedJson(account.shop_code), quotedJson(account.token),
                            account.isMarketer ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return u'[' + objects.join(u',') + u']';
}

QList<Account> Account::decode(const QString& text)
{
    // Malformed text gives a null document, which is no array, so the list comes back empty;
    // elements that are not objects are skipped.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QList<Account> accounts;
    if (!document.isArray())
        return accounts;
    for (const QJsonValue& value : document.array()) {
        if (value.isObject())
            accounts << fromJson(value.toObject());
    }
    return accounts;
}
