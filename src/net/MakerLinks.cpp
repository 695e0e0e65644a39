/*
 * Builds links to the maker's site and messenger pages from base addresses that BuildSetting
 * supplies on each call.
 */
#include "net/MakerLinks.h"

#include <QUrlQuery>

#include "net/BuildSetting.h"

QUrl MakerLinks::makerSite()
{
    return QUrl(BuildSetting::value("FENDREL_MAKER_SITE", FENDREL_MAKER_SITE));
}

QUrl MakerLinks::whatsappChat(const QString& number)
{
    QUrl link(BuildSetting::value("FENDREL_WHATSAPP_CHAT", FENDREL_WHATSAPP_CHAT));
    QUrlQuery query;
    // Encoded beforehand because QUrlQuery leaves a "+" as it is, which servers may read as a
    // blank; +98 goes out as %2B98.
    query.addQueryItem(QStringLiteral("phone"), QString::fromLatin1(QUrl::toPercentEncoding(number)));
    link.setQuery(query);
    return link;
}

QUrl MakerLinks::telegramLink(const QString& name)
{
    // The name stays one path segment whatever it holds.
    return QUrl(BuildSetting::value("FENDREL_TELEGRAM_LINK", FENDREL_TELEGRAM_LINK)
                    + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                QUrl::StrictMode);
}
