#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

// One column and its value: an ordered list of these states a row to write or the
// condition of an update (pairs joined with AND).
class KeyValue {
public:
    KeyValue(QString key, QVariant value) : key(std::move(key)), value(std::move(value)) {}

    QJsonObject toJson() const;
    static bool isArrayHaveKey(const QList<KeyValue>& list, const QString& key);

    QString key;
    QVariant value;
};

using KeyValues = QList<KeyValue>;
