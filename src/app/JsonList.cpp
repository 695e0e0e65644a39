/*
 * Parses a reply body and keeps only the objects of its array, so [1, {}] gives one object.
 */
#include "app/JsonList.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/Common.h"
#include "net/CustomHttpClient.h"

QList<QJsonObject> JsonList::read(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Malformed JSON gives a null document, which is not an array either, so it ends here too.
    if (!document.isArray()) {
        qWarning() << "JsonList: the reply is not a list";
        Common::handel_connection_error(HttpReply{.statusCode = 200, .body = body});
        return {};
    }
    QList<QJsonObject> objects;
    for (const QJsonValue& value : document.array()) {
        if (value.isObject())
            objects.append(value.toObject());
    }
    return objects;
}
