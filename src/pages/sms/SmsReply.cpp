#include "pages/sms/SmsReply.h"

#include <QJsonDocument>
#include <QVariant>

#include "core/Common.h"
#include "net/CustomHttpClient.h"

std::optional<QJsonObject> SmsReply::object(const HttpReply& reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (reply.statusCode != 200 || !document.isObject()) {
        Common::handel_connection_error(reply);
        return std::nullopt;
    }
    return document.object();
}

QString SmsReply::text(const QJsonObject& object, const QString& key)
{
    return object.value(key).toVariant().toString();
}

qint64 SmsReply::whole(const QJsonObject& object, const QString& key)
{
    return text(object, key).toLongLong();
}
