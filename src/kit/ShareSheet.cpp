/*
 * Turns a text into a mailto link and opens it, after refusing blank text with a snack bar.
 */
#include "kit/ShareSheet.h"

#include <QDesktopServices>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"

QUrl ShareSheet::mailLink(const QString& text)
{
    // Encoded so that & or a line break in the text cannot end a field.
    const QByteArray encoded = QUrl::toPercentEncoding(text);
    return QUrl::fromEncoded("mailto:?subject=" + encoded + "&body=" + encoded, QUrl::StrictMode);
}

void ShareSheet::shareText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        Common::showSnackBar(QStringLiteral("متنی برای ارسال وجود ندارد."), MyIcons::info(MyColors::text_always_white()));
        return;
    }
    QDesktopServices::openUrl(mailLink(text));
}
