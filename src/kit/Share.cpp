#include "kit/Share.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool Share::text(const QString& subject, const QString& body)
{
    const QByteArray mail = "mailto:?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QDesktopServices::openUrl(QUrl::fromEncoded(mail));
}

bool Share::file(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
