/*
 * Keeps the recent picks as one JSON array of strings in a preference, read again on each call, so
 * no copy in memory can go stale.
 */
#include "kit/emoji/EmojiRecents.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/prefs/MyPreferences.h"

QStringList EmojiRecents::list()
{
    // An unset preference or text that is not a JSON array ends as an empty list, not as an error.
    const QString stored = MyPreferences::getPrefrences().getString(prefKey).value_or(QString());
    QStringList recents;
    for (const QJsonValue& value : QJsonDocument::fromJson(stored.toUtf8()).array())
        if (value.isString() && !value.toString().isEmpty())
            recents.append(value.toString());
    return recents.mid(0, maxCount);
}

void EmojiRecents::add(const QString& emoji)
{
    if (emoji.isEmpty())
        return;
    QStringList recents = list();
    recents.removeAll(emoji);
    recents.prepend(emoji);
    const QJsonArray array = QJsonArray::fromStringList(recents.mid(0, maxCount));
    MyPreferences::getPrefrences().setString(prefKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}
