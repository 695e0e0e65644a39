/*
 * Turns stored phone numbers and web addresses into links. Phone links keep only what dialable()
 * lets through, and the messenger link first rewrites the number to international form. Web
 * addresses all pass through httpLink(), which decides what is accepted.
 */
#include "net/ContactLinks.h"

#include <QRegularExpression>

#include "net/MakerLinks.h"

namespace {

// Ten characters get the country code in front; eleven beginning with "0" lose the "0" for it.
QString international(const QString& number, const QString& code)
{
    if (number.size() == 10)
        return code + number;
    if (number.size() == 11 && number.startsWith(u'0'))
        return code + number.mid(1);
    return number;
}

} // namespace

// A "+" counts only as the first character after trimming, and only ASCII digits are kept: " +98
// (912) 000-0000" gives "+989120000000".
QString ContactLinks::dialable(const QString& phone)
{
    const QString trimmed = phone.trimmed();
    QString digits = trimmed.startsWith(u'+') ? QStringLiteral("+") : QString();
    for (const QChar c : trimmed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QUrl ContactLinks::tel(const QString& phone)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(dialable(phone));
    return url;
}

QUrl ContactLinks::sms(const QString& phone)
{
    QUrl url;
    url.setScheme(QStringLiteral("sms"));
    url.setPath(dialable(phone));
    return url;
}

// The length is taken from the text as stored, separators included, since messenger() applies
// dialable() only afterwards. "09120000000" has eleven characters, so it loses its "0" and becomes
// "989120000000". "0093700000000" has thirteen, passes the first step unchanged and becomes
// "93700000000".
QString ContactLinks::messengerNumber(const QString& phone)
{
    QString number = phone;
    if (number.startsWith(QStringLiteral("0098")))
        number = QStringLiteral("98") + number.mid(4);
    number = international(number, QStringLiteral("98"));
    if (number.startsWith(QStringLiteral("0093"))) {
        number = QStringLiteral("93") + number.mid(4);
        number = international(number, QStringLiteral("93"));
    }
    return number;
}

QUrl ContactLinks::messenger(const QString& phone)
{
    return MakerLinks::whatsappChat(dialable(messengerNumber(phone)));
}

std::optional<QUrl> ContactLinks::httpLink(const QString& text)
{
    // Strict mode makes malformed text invalid where the default mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> ContactLinks::webLink(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A text with another scheme, such as "mailto:", gets no prefix and is then refused by
    // httpLink().
    return httpLink(scheme.match(trimmed).hasMatch() ? trimmed : QStringLiteral("https://") + trimmed);
}
