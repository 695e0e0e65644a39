/*
 * Turns a text into rich text with tappable addresses. The text is cut at each address found: the
 * pieces between are escaped as plain text, the addresses become anchors, and the label sends a
 * tapped anchor to LinkOpener.
 */
#include "kit/LinkedText.h"

#include <QLabel>
#include <QRegularExpression>

#include "kit/DisplayPrefs.h"
#include "kit/LinkOpener.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {

// Web addresses and e-mail addresses in a text the server wrote.
const QRegularExpression& addresses()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|www\.)[^\s<>"']+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString plainHtml(const QString& text)
{
    // Escaping comes before the line breaks are put in; the other way round, the inserted tags
    // would be escaped too and appear as text.
    return MyText::faEn(text, false).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString linkHtml(const QString& address)
{
    QString target = address;
    // Tested before the search for a scheme separator, so a www address that carries another full
    // address in its query still gets the web scheme. What has no separator is taken as e-mail.
    if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        target = QStringLiteral("http://") + address;
    else if (!address.contains(QStringLiteral("://")))
        target = QStringLiteral("mailto:") + address;
    return QStringLiteral("<a href=\"%1\" style=\"color:%2;\">%3</a>")
        .arg(target.toHtmlEscaped(), MyColors::color_primary().name(), address.toHtmlEscaped());
}

} // namespace

QString LinkedText::html(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    QString html;
    qsizetype done = 0;
    QRegularExpressionMatchIterator found = addresses().globalMatch(plain);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        QString address = match.captured();
        // A sentence's closing mark is not part of the address before it.
        while (!address.isEmpty() && QStringLiteral(".,;:!?)").contains(address.back()))
            address.chop(1);
        html += plainHtml(plain.mid(done, match.capturedStart() - done)) + linkHtml(address);
        // Continues from the trimmed end, so marks cut off the address return as plain text. A
        // match at 4 of length 11 that ends in a full stop gives 4 + 10 = 14, and the next piece
        // begins with that full stop.
        done = match.capturedStart() + address.size();
    }
    html += plainHtml(plain.mid(done));
    return QStringLiteral("<div dir=\"rtl\" style=\"line-height:180%;\">%1</div>").arg(html);
}

QLabel* LinkedText::label(const QString& text, double size)
{
    auto* label = new QLabel(html(text));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Left on, the label would open links by itself and not emit linkActivated, and the check in
    // LinkOpener would be bypassed.
    label->setOpenExternalLinks(false);
    label->setFont(DisplayPrefs::font(size * DisplayPrefs::fontFactor(), QFont::Light));
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { LinkOpener::open(QUrl(link), {.allowMailto = true}); });
    return label;
}
