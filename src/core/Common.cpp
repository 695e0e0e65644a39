#include "core/Common.h"

#include "core/Clock.h"
#include "core/ExactDecimal.h"
#include "core/ExactSum.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNull = QStringLiteral("null");

QString withoutNull(const QString& text)
{
    return text == kNull ? QString() : text;
}

// Persian (U+06F0…) and Arabic-Indic (U+0660…) digits to Latin.
QString latinDigits(QString text, char16_t zero)
{
    for (QChar& c : text) {
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            c = QChar(u'0' + (c.unicode() - zero));
    }
    return text;
}

constexpr char16_t kPersianZero = 0x06F0;
constexpr char16_t kArabicZero = 0x0660;

// A character as faToEn writes it: Persian and Arabic-Indic digits and marks as Latin ones;
// -1 for joiners and direction marks, isolates among them (texts copied from a screen may
// carry them), which carry no value.
constexpr int latinOf(char16_t c)
{
    if (c < 0x060C)
        return c;
    if (c >= kPersianZero && c <= kPersianZero + 9)
        return u'0' + (c - kPersianZero);
    if (c >= kArabicZero && c <= kArabicZero + 9)
        return u'0' + (c - kArabicZero);
    switch (c) {
    case 0x200C:
    case 0x200F:
    case 0x200E:
    case 0x2066:
    case 0x2069: return -1;
    case 0x2212:
    case 0x2013:
    case 0x2014: return u'-';
    case 0x066B: return u'.';
    case 0x066C:
    case 0x060C: return u',';
    default: return c;
    }
}

// A character as normalizeFull writes it: the Arabic forms of yeh, kaf, waw and alef as the
// Persian ones.
constexpr char16_t normalOf(char16_t c)
{
    switch (c) {
    case u'\u064A':
    case u'\u0649':
    case u'\u0626': return u'\u06CC';
    case u'\u0643':
    case u'\uFED9':
    case u'\uFEDB': return u'\u06A9';
    case u'\u0624': return u'\u0648';
    case u'\u0625':
    case u'\u0623':
    case u'\u0622': return u'\u0627';
    default: return c;
    }
}

} // namespace

QString Common::faToEn(const QString& text)
{
    QString s = withoutNull(text);
    // Every character on its own, in one pass: each mark below becomes one Latin mark or nothing.
    qsizetype at = 0;
    while (at < s.size() && latinOf(s.at(at).unicode()) == s.at(at).unicode())
        ++at;
    if (at == s.size()) {
        // Never null, as it has always been: an empty text binds as '' and not as NULL.
        if (s.isNull())
            s.detach();
        return s;
    }
    QString latin(s.size(), Qt::Uninitialized);
    QChar* out = std::copy(s.cbegin(), s.cbegin() + at, latin.data());
    for (; at < s.size(); ++at) {
        if (const int c = latinOf(s.at(at).unicode()); c >= 0)
            *out++ = QChar(char16_t(c));
    }
    latin.truncate(out - latin.constData());
    return latin;
}

QString Common::enToFa(const QString& text)
{
    QString s = withoutNull(text);
    for (QChar& c : s) {
        if (c >= u'0' && c <= u'9')
            c = QChar(kPersianZero + (c.unicode() - u'0'));
        else if (c == u',')
            c = QChar(0x066C);
    }
    return s;
}

QString Common::faToEnOnlyNum(const QString& text)
{
    return latinDigits(withoutNull(text), kPersianZero);
}

QString Common::getOnlyNum(const QString& text)
{
    // Marks typed in Persian survive as their Latin form; the same marks typed in
    // Latin are dropped, as is everything else that is not a digit.
    QString s = faToEn(text);
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            s.remove(c);
    }
    return s;
}

QString Common::getDoubleString(const QString& text)
{
    QString s = faToEn(text);
    s.remove(QChar(0x202C)).remove(QChar(0x202D));
    s.remove(QStringLiteral("&quot"));
    s.remove(u',').remove(QChar(0x066C)).remove(u'"');
    s.replace(u'/', u'.').replace(QChar(0x066B), u'.');
    return s;
}

bool Common::isInt(const std::optional<QString>& text)
{
    if (!text)
        return false;
    bool ok = false;
    text->trimmed().toLongLong(&ok, 10);
    return ok;
}

qint64 Common::getSumIntegerNumbers(qint64 n)
{
    if (n <= 9)
        return n;
    qint64 sum = 0;
    for (; n > 9; n /= 10)
        sum += n % 10;
    return sum + n;
}

namespace {

template <typename Values>
double exactSum(const Values& values)
{
    ExactSum total;
    for (const double v : values)
        total.add(v);
    return total.value();
}

} // namespace

double Common::sum(const QList<double>& values)
{
    return exactSum(values);
}

double Common::sum(std::initializer_list<double> values)
{
    return exactSum(values);
}

double Common::sum2(double a, double b)
{
    a = std::isnan(a) ? 0 : a;
    b = std::isnan(b) ? 0 : b;
    if (std::isinf(a) || std::isinf(b))
        return a + b;
    return (ExactDecimal::fromDouble(a) + ExactDecimal::fromDouble(b)).toDouble();
}

double Common::multiply(double a, double b)
{
    a = std::isnan(a) ? 0 : a;
    b = std::isnan(b) ? 0 : b;
    if (std::isinf(a) || std::isinf(b))
        return a * b;
    // Whole factors (counts times whole prices, the usual line) whose product stays
    // below 2^53 multiply exactly in binary already; + 0.0 gives zero the decimal's sign.
    if (a == std::trunc(a) && b == std::trunc(b)) {
        const double product = a * b;
        if (std::fabs(product) < 0x1p53)
            return product + 0.0;
    }
    return (ExactDecimal::fromDouble(a) * ExactDecimal::fromDouble(b)).toDouble();
}

double Common::devide(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return a / b;
    // A zero divisor (an empty quantity, a zero rate) shows as 0 rather than stopping the page.
    if (b == 0)
        return 0;
    return ExactDecimal::divide(ExactDecimal::fromDouble(a), ExactDecimal::fromDouble(b));
}

// Text checks and clean-ups of forms.

QString Common::normalizeFull(const QString& text)
{
    // Every character on its own, in one pass, the text shared when none changes.
    qsizetype at = 0;
    while (at < text.size() && normalOf(text.at(at).unicode()) == text.at(at).unicode())
        ++at;
    if (at == text.size())
        return text.trimmed();
    QString s = text;
    for (QChar* c = s.data() + at; c != s.data() + s.size(); ++c)
        *c = QChar(normalOf(c->unicode()));
    return s.trimmed();
}

QString Common::validateFileName(const QString& text)
{
    static const QString bad = QStringLiteral("[]\\.'<>*/|?\":");
    QString name = text;
    for (QChar& c : name) {
        // Control characters and line breaks are refused in Windows file names too.
        if (bad.contains(c) || c.isSpace() || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // Device names are refused by Windows even with an extension added.
    static const QStringList reserved = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return names;
    }();
    if (name.isEmpty() || reserved.contains(name, Qt::CaseInsensitive))
        name += u'_';
    return name;
}

namespace {
const QString kIllegalChars = QStringLiteral("\"'|\\;<>{}");
}

QString Common::clearString(const QString& text)
{
    QString s = text;
    for (const QChar c : kIllegalChars)
        s.remove(c);
    return s;
}

QString Common::findIllegalChars(const QString& text)
{
    for (const QChar c : kIllegalChars) {
        if (text.contains(c))
            return QString(c);
    }
    return {};
}

bool Common::isCardNumValid(const QString& text)
{
    const QString digits = QString(text).remove(u'-').remove(u' ');
    qint64 sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Persian and Arabic digits count as theirs; anything else as 0.
        qint64 value = std::max(0, digits.at(i).digitValue());
        // Counted from the left, the 1st, 3rd, ... digits are doubled.
        if (i % 2 == 0) {
            value *= 2;
            if (value >= 10)
                value = getSumIntegerNumbers(value);
        }
        sum += value;
    }
    return sum % 10 == 0;
}

bool Common::isUserNameValid(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

QString Common::timeDifferent(qint64 milli)
{
    qint64 d = 0;
    // A stored time at the bottom of the range reads as long ago instead of wrapping round.
    if (__builtin_sub_overflow(Clock::nowMilli(), milli, &d))
        d = std::numeric_limits<qint64>::max();
    if (d < 60000)
        return QStringLiteral("چند لحظه پیش");
    if (d / 60000 < 60)
        return QString::number(d / 60000) + QStringLiteral(" دقیقه پیش");
    if (d / 3600000 < 24)
        return QString::number(d / 3600000) + QStringLiteral(" ساعت پیش");
    const qint64 days = d / 86400000;
    if (days == 1)
        return QStringLiteral("دیروز");
    if (days < 30)
        return QString::number(days) + QStringLiteral(" روز پیش");
    // From 360 to 364 days this reads twelve months, until a whole year has passed.
    if (days < 365)
        return QString::number(d / 2592000000LL) + QStringLiteral(" ماه پیش");
    return QString::number(d / 31536000000LL) + QStringLiteral(" سال پیش");
}
