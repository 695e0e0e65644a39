/*
 * Rewrites the glyph-to-text maps inside a finished PDF so that copied or searched text yields
 * plain letters instead of presentation forms and private codes. mended finds each map, has its
 * ranges rewritten line by line through letters, and splices the result in with a new stream
 * length. Since that shifts everything behind it, each splice is recorded as an edit, and the
 * cross-reference offsets are corrected from those edits at the very end.
 */
#include "kit/excel/PdfToUnicode.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace {

// Opening text of a map, searched for as plain bytes, so a compressed map would not be found.
const QByteArray kMapStart = "/CIDInit /ProcSet findresource begin";
constexpr char16_t kPrivateFirst = 0xE000;
constexpr char16_t kPrivateLast = 0xF8FF;
constexpr char16_t kArabic = 0x0600;

// The two blocks of Arabic presentation forms, where a letter has separate codes for its isolated,
// initial, medial and final shapes.
bool presentationForm(char16_t code)
{
    return (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF);
}

QByteArray hex(const QString& text)
{
    QByteArray out = "<";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return out + '>';
}

// Reads four digits per UTF-16 unit; a shorter remainder is dropped.
QString unhex(const QByteArray& digits)
{
    QString text;
    for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
        text += QChar(char16_t(digits.mid(i, 4).toUShort(nullptr, 16)));
    return text;
}

QString lettersOf(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += PdfToUnicode::letters(c.unicode());
    return out;
}

// One line "<first> <last> [<text> …]" or "<first> <last> <text of first>" of a bfrange; the
// second form counts its text up, which a mended text cannot, so it becomes the first.
QByteArray mendRange(const QByteArray& line)
{
    // Needs two codes and something after them, so a line with just two codes, such as a codespace
    // range, passes through untouched.
    static const QRegularExpression range(QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (.*)$"));
    static const QRegularExpression text(QStringLiteral("<([0-9A-Fa-f]*)>"));
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return line;
    const uint first = match.captured(1).toUInt(nullptr, 16);
    const uint last = match.captured(2).toUInt(nullptr, 16);
    const QString rest = match.captured(3);
    QStringList texts;
    if (rest.startsWith(u'[')) {
        for (auto it = text.globalMatch(rest); it.hasNext();)
            texts.append(unhex(it.next().captured(1).toLatin1()));
    } else {
        const QString start = unhex(rest.mid(1, rest.size() - 2).toLatin1());
        if (start.size() != 1)
            return line;
        // The second test stops a reversed range, where last - first would wrap round to a huge
        // count. For example, <0003> <0005> <FE8D> gives FE8D, FE8E and FE8F, written as <0003>
        // <0005> [<0627> <0627> <0628>].
        for (uint k = 0; k <= last - first && last >= first; ++k)
            texts.append(QChar(char16_t(start.at(0).unicode() + k)));
    }
    // Keeps the line up to its second '>', which is both glyph codes as they stood.
    QByteArray out = line.left(line.indexOf('>', line.indexOf('>') + 1) + 1) + " [";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out += (i > 0 ? " " : "") + hex(lettersOf(texts.at(i)));
    return out + ']';
}

QByteArray mendMap(const QByteArray& map)
{
    QList<QByteArray> lines = map.split('\n');
    for (QByteArray& line : lines)
        line = mendRange(line);
    return lines.join('\n');
}

struct Edit {
    qsizetype at;     // where the old bytes began
    qsizetype delta;  // how many bytes the mend added
};

// Compares the old offset with old positions, so edits don't compound. With one edit at 1000
// adding 24 bytes, 990 stays and 2000 becomes 2024; an object whose own map grew begins before the
// edit and keeps its offset.
qsizetype moved(qsizetype offset, const QList<Edit>& edits)
{
    qsizetype out = offset;
    for (const Edit& edit : edits)
        if (edit.at < offset)
            out += edit.delta;
    return out;
}

// The cross-reference table and startxref with each offset past a mend moved by it.
QByteArray mendOffsets(QByteArray pdf, const QList<Edit>& edits)
{
    static const QRegularExpression entry(QStringLiteral("^(\\d{10}) (\\d{5}) n"));
    // The leading newline keeps this from matching inside "startxref".
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    const qsizetype start = pdf.lastIndexOf("\nstartxref\n");
    if (table < 0 || start < table)
        return pdf;
    // Skips "\nxref\n" (6 bytes) and the line with the object numbers. Entries are 20 bytes each
    // up to the 't' of "trailer", and a replaced offset stays 10 digits wide, so the stepping
    // holds.
    const qsizetype header = pdf.indexOf('\n', table + 6);
    for (qsizetype at = header + 1; at + 20 <= start && pdf.at(at) != 't'; at += 20) {
        const QRegularExpressionMatch match = entry.match(QString::fromLatin1(pdf.mid(at, 18)));
        if (match.hasMatch())
            pdf.replace(at, 10, QByteArray::number(moved(match.captured(1).toLongLong(), edits)).rightJustified(10, '0'));
    }
    // 11 is the length of "\nstartxref\n". This number may gain a digit, which is harmless as no
    // offset points behind it.
    const qsizetype number = start + 11;
    qsizetype end = number;
    while (end < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf.at(end))))
        ++end;
    pdf.replace(number, end - number, QByteArray::number(moved(pdf.mid(number, end - number).toLongLong(), edits)));
    return pdf;
}

} // namespace

QString PdfToUnicode::letters(char16_t code)
{
    // The low byte is taken as the place in the Arabic block: U+E627 becomes U+0627.
    if (code >= kPrivateFirst && code <= kPrivateLast)
        return QChar(char16_t(kArabic + (code & 0xFF)));
    if (!presentationForm(code))
        return QChar(code);
    // Compatibility normalisation splits a form into its base letters: U+FEFB becomes U+0644
    // U+0627, then reversed to U+0627 U+0644. A form that yields a blank and a mark fails the test
    // below and keeps its order.
    QString text = QString(QChar(code)).normalized(QString::NormalizationForm_KC);
    // The page holds right-to-left glyphs in visual order, which readers turn back; the
    // letters of one ligature (lam-alef, "الله") are turned with them, so they come reversed.
    const bool rightToLeft = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.direction() == QChar::DirAL || c.direction() == QChar::DirR;
    });
    if (rightToLeft)
        std::reverse(text.begin(), text.end());
    return text;
}

QByteArray PdfToUnicode::mended(const QByteArray& pdf)
{
    static const QRegularExpression lengthBefore(QStringLiteral("<< /Length (\\d+) >>\nstream\n$"));
    QByteArray out;
    out.reserve(pdf.size() + pdf.size() / 64);
    QList<Edit> edits;
    qsizetype copied = 0;
    for (qsizetype at = pdf.indexOf(kMapStart); at >= 0; at = pdf.indexOf(kMapStart, at + 1)) {
        // The fixed part of the stream header takes 22 bytes, so 40 leave room for 18 digits of
        // length. Starting no earlier than copied keeps the search out of bytes already written.
        const qsizetype window = std::max<qsizetype>(copied, at - 40);
        // Latin-1 gives one character per byte, so match positions are byte positions.
        const QRegularExpressionMatch match = lengthBefore.match(QString::fromLatin1(pdf.mid(window, at - window)));
        if (!match.hasMatch())
            continue;
        const qsizetype length = match.captured(1).toLongLong();
        const qsizetype header = window + match.capturedStart(0);
        const QByteArray map = mendMap(pdf.mid(at, length));
        const QByteArray replaced =
            "<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map;
        out += pdf.mid(copied, header - copied) + replaced;
        // Counts the length digits as well as the map: growing from 990 to 1010 bytes gives a
        // delta of 21.
        edits.append({header, replaced.size() - (at + length - header)});
        copied = at + length;
    }
    if (edits.isEmpty())
        return pdf;
    out += pdf.mid(copied);
    return mendOffsets(out, edits);
}
