/*
 * Checks a link's scheme and parts, hands an accepted one to the desktop, and reports either kind
 * of failure to the user. The result is true only when the desktop took the link; on false a
 * message has already been requested, so callers need not add their own.
 */
#include "kit/LinkOpener.h"

#include <QDesktopServices>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"

bool LinkOpener::isSafe(const QUrl& link, const LinkOpenerOptions& options)
{
    if (!link.isValid())
        return false;
    const QString scheme = link.scheme().toLower();
    // The host is required as well: a link with a web scheme and an empty host is refused. An
    // e-mail link has no host, so its path is tested instead.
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
    if (QDesktopServices::openUrl(link))
        return true;
    qWarning() << "LinkOpener: no program opened the link";
    showUnopened(link, options);
    return false;
}

void LinkOpener::showUnopened(const QUrl& link, const LinkOpenerOptions& options)
{
    const QString text = link.toString();
    const QString copyCaption = QStringLiteral("کپی لینک");
    // The text is captured by value because the button can be pressed after this function has
    // returned and the link is gone.
    const auto copy = [text] { Common::copyToClipboard(text); };
    DialogAlertOptions message{.desc = QStringLiteral("برنامه\u200Cای برای باز کردن لینک پیدا نشد. لینک را کپی کنید و در مرورگر باز کنید:")
                                   + u'\n' + Test::leftToRight(text),
                               .title_icon = MyIcons::link(Qt::black),
                               .yes = copyCaption,
                               .yes_work = copy};
    // A file's link: saving the file comes first, the copy second.
    if (options.saveFile) {
        // With a file to save, copying moves from the yes button to the no button, and saving
        // takes its place.
        message.no = copyCaption;
        message.no_work = copy;
        message.yes = QStringLiteral("ذخیره فایل");
        message.yes_work = options.saveFile;
    }
    MyPopup::dialogAlert(S::attention(), std::move(message));
}
