#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct HttpReply;

// What the SMS panel's replies hold.
class SmsReply {
public:
    // The JSON object of a reply; for another status than 200, or a body that is no object,
    // the connection-error message is shown and there is none.
    static std::optional<QJsonObject> object(const HttpReply& reply);
    // The JSON object of a body; none for a body that is no object.
    static std::optional<QJsonObject> read(const QByteArray& body);
    // A member as text, whether the server wrote a text or a number; "" when missing.
    static QString text(const QJsonObject& object, const QString& key);
    // A member as a whole number; 0 when missing or unreadable.
    static qint64 whole(const QJsonObject& object, const QString& key);
};
