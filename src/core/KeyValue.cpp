/*
 * Writes a pair as a one-member JSON object and finds keys by exact, case-sensitive comparison.
 */
#include "core/KeyValue.h"

#include <QJsonValue>

QJsonObject KeyValue::toJson() const
{
    return QJsonObject{{key, QJsonValue::fromVariant(value)}};
}

bool KeyValue::isArrayHaveKey(const QList<KeyValue>& list, const QString& key)
{
    return std::any_of(list.begin(), list.end(), [&](const KeyValue& kv) { return kv.key == key; });
}
