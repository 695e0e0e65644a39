#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The JSON array of items that write themselves (toJson), without blanks.
template <typename Item>
QString jsonArray(const QList<Item>& items)
{
    QStringList parts;
    for (const Item& item : items)
        parts << item.toJson();
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
