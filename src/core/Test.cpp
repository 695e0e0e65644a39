#include "core/Test.h"

#include "core/Common.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

const QString kNull = QStringLiteral("null");

// Reads a plain decimal number: optional sign, digits with at most one point,
// optional exponent; white space at either end ignored. Words (infinity, NaN) and
// hexadecimal forms do not read.
std::optional<double> readDecimal(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto isDigit = [&](qsizetype at) { return at < n && s[at] >= u'0' && s[at] <= u'9'; };

    const bool negative = i < n && s[i] == u'-';
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    std::string digits;
    long long pointShift = 0;
    for (; isDigit(i); ++i)
        digits += static_cast<char>(s[i].unicode());
    if (i < n && s[i] == u'.') {
        for (++i; isDigit(i); ++i, --pointShift)
            digits += static_cast<char>(s[i].unicode());
    }
    if (digits.empty())
        return std::nullopt;

    long long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        const bool expNegative = i < n && s[i] == u'-';
        if (i < n && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        // Beyond this every double is already infinite or zero.
        constexpr long long kCap = 100'000'000;
        for (; isDigit(i); ++i)
            exponent = std::min(kCap, exponent * 10 + (s[i].unicode() - u'0'));
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // No decimal point in the text handed to strtod, so the locale cannot misread it.
    const std::string plain = (negative ? "-" : "") + digits + "e" + std::to_string(exponent + pointShift);
    return std::strtod(plain.c_str(), nullptr);
}

// The plain form read straight gives what the tolerant reader gives (both round the
// decimal once, to the nearest double), without its clean-up passes.
std::optional<double> readCanonical(const QString& text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > Test::kLongestPlain)
        return std::nullopt;
    char latin[Test::kLongestPlain]{};
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7f)
            return std::nullopt;
        latin[i] = char(c);
    }
    return Test::plainNumber(std::string_view(latin, size_t(n)));
}

// Cut toward zero; readings past the 64-bit range stop at its ends.
qint64 truncated(double value)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// A span's opening and closing marks, made once per name: lists wrap 100 000 texts.
struct Tag {
    QString open;
    QString close;
};

Tag tagNamed(const QString& name)
{
    return {u'<' + name + u'>', QStringLiteral("<//") + name + u'>'};
}

QString wrap(const QString& text, const Tag& tag)
{
    QString wrapped;
    wrapped.reserve(tag.open.size() + text.size() + tag.close.size());
    return wrapped.append(tag.open).append(text).append(tag.close);
}

// A span that is not doubled: empty texts and texts already holding its tag stay as they are.
QString wrapOnce(const QString& text, const Tag& tag)
{
    if (text.isEmpty() || text.contains(tag.open))
        return text;
    return wrap(text, tag);
}

} // namespace

std::optional<double> Test::longPlainNumber(std::string_view text)
{
    double value = 0;
    // Out of range (too large or too small) is left to the tolerant reader.
    if (ShortDecimal::hasForm(text) && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    return std::nullopt;
}

double Test::tDouble(const QString& text)
{
    if (const std::optional<double> canonical = readCanonical(text))
        return *canonical;
    return tDoubleTolerant(text);
}

qint64 Test::tInt(const QString& text)
{
    if (const std::optional<double> canonical = readCanonical(text))
        return truncated(*canonical);
    if (text.isEmpty() || text == kNull || text == QStringLiteral("n"))
        return 0;
    const QString cleaned = Common::getDoubleString(text);
    if (cleaned.isEmpty())
        return 0;
    return truncated(tDouble(cleaned));
}

double Test::tDoubleTolerant(const QString& text)
{
    if (text.isEmpty() || text == kNull || text == QStringLiteral("NaN"))
        return 0;
    // A reading past the largest double is no amount either.
    const double value = readDecimal(Common::getDoubleString(text)).value_or(0);
    return std::isfinite(value) ? value : 0;
}

bool Test::isDouble(const QString& text)
{
    if (text.isEmpty() || text == kNull)
        return false;
    return readDecimal(text).has_value();
}

QString Test::leftToRight(const QString& text)
{
    return QChar(0x202A) + text + QChar(0x202C);
}

QString Test::bold(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("bold"));
    return wrapOnce(text, tag);
}

QString Test::red(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("red"));
    return wrapOnce(text, tag);
}

QString Test::gold(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("gold"));
    return wrapOnce(text, tag);
}

QString Test::small(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("small"));
    return wrapOnce(text, tag);
}

QString Test::green(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("green"));
    return text.isEmpty() ? text : wrap(text, tag);
}

QString Test::blue(const QString& text)
{
    static const Tag tag = tagNamed(QStringLiteral("blue"));
    return wrap(text, tag);
}

QString Test::replace_last(const QString& text, const QString& part)
{
    const qsizetype at = part.isEmpty() ? -1 : text.lastIndexOf(part);
    return at < 0 ? text : QString(text).remove(at, part.size());
}

double Test::tDouble(const QVariantMap& row, const QString& column)
{
    return tDouble(row.value(column).toString());
}

qint64 Test::tInt(const QVariantMap& row, const QString& column)
{
    return tInt(row.value(column).toString());
}

QString Test::tString(const QVariantMap& row, const QString& column)
{
    return row.value(column).toString();
}
