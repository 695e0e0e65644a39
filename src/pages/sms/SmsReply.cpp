/*
 * Reads JSON replies leniently: object() adds the status check and error message to read(), and
 * whole() parses what text() gives, so 12 and "12" both become 12.
 */
#include "pages/sms/SmsReply.h"

#include <QJsonDocument>
#include <QVariant>

#include "core/Common.h"
#include "net/CustomHttpClient.h"

std::optional<QJsonObject> SmsReply::object(const HttpReply& reply)
{
    const std::optional<QJsonObject> object = reply.statusCode == 200 ? read(reply.body) : std::nullopt;
    if (!object)
        Common::handel_connection_error(reply);
    return object;
}

std::optional<QJsonObject> SmsReply::read(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QString SmsReply::text(const QJsonObject& object, const QString& key)
{
    return object.value(key).toVariant().toString();
}

qint64 SmsReply::whole(const QJsonObject& object, const QString& key)
{
    // Only whole numbers parse: a member of 12.5 gives 0, not 12.
    return text(object, key).toLongLong();
}
