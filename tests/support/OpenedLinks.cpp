/*
 * Registers itself with Qt as the handler of a fixed list of schemes and records each link. Qt
 * calls open by name, so it must stay a slot.
 */
#include "support/OpenedLinks.h"

#include <QDesktopServices>

namespace {
const char* const kSchemes[] = {"http", "https", "mailto", "javascript", "file", "ftp", "tel"};
}

OpenedLinks::OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

OpenedLinks::~OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void OpenedLinks::open(const QUrl& link)
{
    links_.append(link);
}
