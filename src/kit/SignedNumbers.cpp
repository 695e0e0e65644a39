#include "kit/SignedNumbers.h"

namespace {

constexpr QChar kIsolateStart{0x2066};  // LRI
constexpr QChar kIsolateEnd{0x2069};    // PDI
constexpr QChar kLeftToRightMark{0x200E};

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669);
}

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

// Group separators and decimal marks, Latin and Persian.
bool isSeparator(QChar c)
{
    return c == u',' || c == u'.' || c == QChar(0x066C) || c == QChar(0x066B);
}

// The end of the signed number whose minus is at `minus`, or `minus` when none starts there:
// a minus after a letter or a digit joins words ("A-12", "1403-01"), it is no sign.
qsizetype numberEnd(const QString& text, qsizetype minus)
{
    if (minus + 1 >= text.size() || !isDigit(text.at(minus + 1)))
        return minus;
    const qsizetype before = minus > 0 && text.at(minus - 1) == kLeftToRightMark ? minus - 2 : minus - 1;
    if (before >= 0 && text.at(before).isLetterOrNumber())
        return minus;
    qsizetype end = minus + 1;
    while (end < text.size()
           && (isDigit(text.at(end)) || (isSeparator(text.at(end)) && end + 1 < text.size() && isDigit(text.at(end + 1)))))
        ++end;
    return end;
}

} // namespace

QString SignedNumbers::leftToRight(const QString& text)
{
    QString drawn;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isMinus(text.at(at)))
            continue;
        const qsizetype end = numberEnd(text, at);
        if (end == at)
            continue;
        // A left-to-right mark before the minus goes inside with it.
        const qsizetype start = at > 0 && text.at(at - 1) == kLeftToRightMark ? at - 1 : at;
        if (drawn.isEmpty())
            drawn.reserve(text.size() + 8);
        drawn.append(QStringView(text).mid(copied, start - copied)).append(kIsolateStart);
        drawn.append(QStringView(text).mid(start, end - start)).append(kIsolateEnd);
        copied = end;
        at = end - 1;
    }
    if (copied == 0)
        return text;
    return drawn.append(QStringView(text).mid(copied));
}
