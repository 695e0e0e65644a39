#include "kit/LinkOpener.h"

#include <QDesktopServices>

#include "core/S.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"

bool LinkOpener::isSafe(const QUrl& link, const LinkOpenerOptions& options)
{
    if (!link.isValid())
        return false;
    const QString scheme = link.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !link.host().isEmpty();
    return options.allowMailto && scheme == u"mailto" && !link.path().isEmpty();
}

bool LinkOpener::open(const QUrl& link, const LinkOpenerOptions& options)
{
    if (!isSafe(link, options)) {
        qWarning() << "LinkOpener: refused a link that is not a web address";
        MyPopup::message(S::error(), {.desc = QStringLiteral("این لینک قابل باز شدن نیست."), .title_icon = MyIcons::errorOutline()});
        return false;
    }
    return QDesktopServices::openUrl(link);
}
