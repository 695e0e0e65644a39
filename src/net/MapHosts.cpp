/*
 * Builds tile addresses and two outside map links, each from a base that BuildSetting supplies on
 * every call and a path or query added here.
 */
#include "net/MapHosts.h"

#include <QLocale>

#include "net/BuildSetting.h"

QString MapHosts::tileHost()
{
    return BuildSetting::base("FENDREL_TILE_HOST", FENDREL_TILE_HOST);
}

QByteArray MapHosts::tileUserAgent()
{
    return BuildSetting::value("FENDREL_TILE_USER_AGENT", FENDREL_TILE_USER_AGENT).toUtf8();
}

QUrl MapHosts::tileUrl(int zoom, int x, int y)
{
    return QUrl(tileHost() + QStringLiteral("/%1/%2/%3.png").arg(zoom).arg(x).arg(y));
}

QString MapHosts::plainNumber(double value)
{
    // QString::number ignores the locale, so the decimal sign is a point and cannot be confused
    // with the comma between coordinates; 0.00001 stays so instead of becoming 1e-05.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QUrl MapHosts::searchLink(double latitude, double longitude)
{
    QUrl link(BuildSetting::base("FENDREL_MAP_SEARCH_HOST", FENDREL_MAP_SEARCH_HOST) + QStringLiteral("/maps/search/"));
    link.setQuery(QStringLiteral("api=1&query=") + plainNumber(latitude) + u',' + plainNumber(longitude));
    return link;
}

QUrl MapHosts::secondLink(double latitude, double longitude)
{
    // Latitude comes first: 35.5 and 51.25 give "/maps/@35.5,51.25,15z".
    return QUrl(BuildSetting::base("FENDREL_MAP_LINK_HOST", FENDREL_MAP_LINK_HOST) + QStringLiteral("/maps/@")
                + plainNumber(latitude) + u',' + plainNumber(longitude) + QStringLiteral(",15z"));
}
