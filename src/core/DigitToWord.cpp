/*
 * Turns a number text into Persian words by splitting it at the point and spelling each side.
 * toWord bounds the length and drops the commas, convert names the integer part in groups of three
 * digits, and fractionWords hands its digits back to convert, which ends there because they hold
 * no point. The pieces are joined with surplus spaces that toWord removes last.
 */
#include "core/DigitToWord.h"

#include <QRegularExpression>
#include <array>

namespace {

const std::array<const char16_t*, 20> kUnits = {
    u"", u" یک", u" دو", u" سه", u" چهار", u" پنج", u" شش", u" هفت", u" هشت", u" نه",
    u" ده", u" یازده", u" دوازده", u" سیزده", u" چهارده", u" پانزده", u" شانزده", u" هفده", u" هجده",
    u" نوزده"};
// Tens and hundreds end in the joining " و", so the next word can simply be appended;
// withoutTrailingAnd cuts it when nothing follows, as in 20 or 100.
const std::array<const char16_t*, 10> kTens = {
    u"", u"", u" بیست و", u" سی و", u" چهل و", u" پنجاه و", u" شصت و", u" هفتاد و", u" هشتاد و",
    u" نود و"};
const std::array<const char16_t*, 10> kHundreds = {
    u"", u" صد و", u" دویست و", u" سیصد و", u" چهارصد و", u" پانصد و", u" ششصد و", u" هفتصد و",
    u" هشتصد و", u" نهصد و"};
// Trillions down to thousands.
const std::array<const char16_t*, 4> kGroups = {u" تریلیون و", u" میلیارد و", u" میلیون و", u" هزار و"};

const QString kZero = QStringLiteral("صفر");
const QString kPoint = QStringLiteral(" ممیز ");
const QString kMinus = QStringLiteral("− ");
const QString kBadFormat = QStringLiteral("فرمت ورودی اشتباه است.");
const QString kTooLong = QStringLiteral("طول عدد باید کمتر از 16 رقم باشد.");
const QString kAnd = QStringLiteral(" و");

QString withoutTrailingAnd(QString words)
{
    // The space in kAnd matters: " دو" (two) ends in the same letter and must stay whole.
    if (words.endsWith(kAnd))
        words.chop(kAnd.size());
    return words;
}

} // namespace

QString DigitToWord::safeParseInt(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QString DigitToWord::wordsOfCount(int count)
{
    // Count must lie in 0..999 to stay inside the tables. 345 gives hundreds entry 3, tens entry 4
    // and unit 5; a rest below 20 is a single entry of kUnits.
    const int rest = count % 100;
    QString words = QString::fromUtf16(kHundreds[static_cast<size_t>(count / 100)]);
    if (rest >= 20)
        words += QString::fromUtf16(kTens[static_cast<size_t>(rest / 10)])
               + QString::fromUtf16(kUnits[static_cast<size_t>(rest % 10)]);
    else
        words += QString::fromUtf16(kUnits[static_cast<size_t>(rest)]);
    return withoutTrailingAnd(words);
}

// The digits after the point are read as written: leading zeros are spelled, so
// 12.05 and 12.5 do not read alike.
QString DigitToWord::fractionWords(const QString& fraction)
{
    const QString digits = safeParseInt(fraction);
    if (digits.isEmpty())
        return {};
    qsizetype zeros = 0;
    // Stops before the last digit, so convert gets at least one: "05" reads zero five, "00" zero
    // zero.
    while (zeros < digits.size() - 1 && digits.at(zeros) == u'0')
        ++zeros;
    QString words;
    for (qsizetype i = 0; i < zeros; ++i)
        words += u' ' + kZero;
    return words + u' ' + convert(digits.mid(zeros));
}

QString DigitToWord::convert(const QString& number)
{
    const qsizetype point = number.indexOf(u'.');
    const QString integer = point < 0 ? number : number.left(point);
    // Only the text up to a second point counts: 1.2.3 reads as 1.2.
    const QString fraction = point < 0 ? QString() : number.mid(point + 1).section(u'.', 0, 0);
    const QString digits = safeParseInt(integer);
    if (digits.isEmpty())
        return kBadFormat;

    const QString frac = fractionWords(fraction);
    // Callers normalise the minus sign to a hyphen-minus, so both mark a negative amount;
    // a negative fraction of zero (-0.5) keeps its sign too.
    const bool negative = integer.contains(u'−') || integer.contains(u'-');
    const bool integerIsZero = digits.count(u'0') == digits.size();
    const QString fractionDigits = safeParseInt(fraction);
    const bool fractionIsZero = fractionDigits.count(u'0') == fractionDigits.size();

    QString words;
    if (integerIsZero) {
        words = kZero;
    } else {
        // Five groups of three, so at most 15 digits fit, which toWord's length check ensures.
        // 1234567 becomes 000 000 001 234 567, and empty groups are skipped.
        const QString padded = digits.rightJustified(15, u'0');
        for (size_t g = 0; g < kGroups.size(); ++g) {
            const int count = padded.mid(static_cast<qsizetype>(g) * 3, 3).toInt();
            if (count == 0)
                continue;
            // 1000 is read "هزار", without a leading "یک"; higher groups keep it.
            const bool oneThousand = g == kGroups.size() - 1 && count == 1;
            words += (oneThousand ? QString() : wordsOfCount(count)) + QString::fromUtf16(kGroups[g]);
        }
        words = withoutTrailingAnd(words + wordsOfCount(padded.right(3).toInt()));
    }
    // An empty fraction counts as zero, so -0 and -0.00 lose the sign.
    if (negative && !(integerIsZero && fractionIsZero))
        words = kMinus + words;
    if (!frac.isEmpty())
        words += kPoint + frac;
    return words;
}

QString DigitToWord::toWord(const QString& number)
{
    if (number.isEmpty())
        return {};
    if (number.size() >= 16)
        return kTooLong;
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    QString words = convert(QString(number).remove(u','));
    return words.replace(spaces, QStringLiteral(" ")).trimmed();
}
