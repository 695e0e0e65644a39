#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// The objects of a server reply that should be a JSON array. Anything else gives none and
// the common connection-error message: the server answered, but not with its list.
class JsonList {
public:
    static QList<QJsonObject> read(const QByteArray& body);
};
