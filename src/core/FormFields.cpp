/*
 * Keeps form fields in a list searched from the front, where set() leaves a key at most once, and
 * joins them in that order into a request body.
 */
#include "core/FormFields.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

void FormFields::set(const QString& key, const QString& value)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Field& field) { return field.first == key; });
    if (it != items_.end())
        it->second = value;
    else
        items_.append({key, value});
}

QString FormFields::value(const QString& key) const
{
    for (const Field& field : items_)
        if (field.first == key)
            return field.second;
    // A missing key reads as empty, like a field set to an empty value; contains() tells them
    // apart.
    return {};
}

bool FormFields::contains(const QString& key) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const Field& field) { return field.first == key; });
}

QStringList FormFields::keys() const
{
    QStringList keys;
    for (const Field& field : items_)
        keys.append(field.first);
    return keys;
}

QByteArray FormFields::encoded() const
{
    QByteArray body;
    for (const Field& field : items_) {
        if (!body.isEmpty())
            body += '&';
        // A "&" or "=" inside a name or value is encoded and cannot pass for a separator: "a&b"
        // set to "1" gives a%26b=1.
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}
