/*
 * Turns numbers into grouped display text in Latin or Persian digits. An amount first becomes an
 * exact decimal with a fixed number of places, then a single pass adds separators and maps the
 * digits. If that pass meets a character it does not handle, the slower general routine takes
 * over; whole numbers go to that routine directly. The bold, unsigned and red variants all build
 * on the same amount formatting.
 */
#include "data/Formater.h"

#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "core/Common.h"
#include "core/ExactDecimal.h"
#include "core/Test.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The sign of a negative amount: "-", or in Persian digits a left-to-right mark and "−".
QString minus(bool persian)
{
    return persian ? QStringLiteral("\u200E\u2212") : QStringLiteral("-");
}

} // namespace

bool Formater::showFaNum()
{
    return Test::tInt(MyPreferences::getString(QStringLiteral("showFaNum"))) == 1;
}

int Formater::defaultDecimals()
{
    return G::minDecimal();
}

QString Formater::present(const QString& plain, bool persian)
{
    // For "-1234.5" the point is at 5, so the integer part is the 4 characters after the sign;
    // "1234" becomes "1,234" and the result is "-1,234.5". The sign stays out of the grouping,
    // where it would count as a digit.
    const bool negative = plain.startsWith(u'-');
    const qsizetype point = plain.indexOf(u'.');
    const QString integer = plain.mid(negative ? 1 : 0, point < 0 ? -1 : point - (negative ? 1 : 0));

    QString grouped = groupByThree(integer, persian ? QChar(0x066C) : QChar(u','));
    if (point >= 0)
        grouped += (persian ? QChar(0x066B) : QChar(u'.')) + plain.mid(point + 1);
    const QString text = persian ? Common::enToFa(grouped) : grouped;
    if (!negative)
        return text;
    return minus(persian) + text;
}

namespace {

// present() of a plain decimal ("-1234.50") written in one allocation, for the lists that
// format 100 000 amounts; nothing for a text of other characters.
std::optional<QString> presentDecimal(std::string_view plain, bool persian)
{
    const bool negative = !plain.empty() && plain.front() == '-';
    if (negative)
        plain.remove_prefix(1);
    const size_t point = plain.find('.');
    // Without a point, find gives npos and the whole text is the integer part. For "1234.50" this
    // is 4, so the only separator goes in before index 1, where 4 - 1 divides by 3.
    const size_t whole = std::min(point, plain.size());
    const char16_t zero = persian ? u'\u06F0' : u'0';
    QString text;
    text.reserve(qsizetype(plain.size() + whole / 3 + 4));
    if (negative)
        text.append(minus(persian));
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (i == point) {
            text.append(persian ? QChar(0x066B) : QChar(u'.'));
            continue;
        }
        // The half-built text is dropped, and formater falls back on present().
        if (c < '0' || c > '9')
            return std::nullopt;
        if (i > 0 && i < whole && (whole - i) % 3 == 0)
            text.append(persian ? QChar(0x066C) : QChar(u','));
        // Both digit sets are contiguous in Unicode, so adding the digit's value to the set's zero
        // is enough.
        text.append(QChar(char16_t(zero + (c - '0'))));
    }
    return text;
}

} // namespace

QString Formater::groupByThree(const QString& digits, QChar separator)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // In "1234567" separators go in before indexes 1 and 4, giving "1,234,567"; the test on i
        // keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

QString Formater::formater(double x, const FormaterOptions& options)
{
    // The stored places are read only when the caller gives none.
    return formater(x, FormaterStyle{.places = options.decimal_count ? *options.decimal_count : defaultDecimals(),
                                     .persian = !options.alwaysEn && showFaNum()});
}

FormaterStyle Formater::style()
{
    return {.places = defaultDecimals(), .persian = showFaNum()};
}

QString Formater::formater(double x, const FormaterStyle& style)
{
    // Not-a-number and infinity come only from faulty callers; show them as nothing owed.
    const ExactDecimal value = ExactDecimal::fromDouble(std::isfinite(x) ? x : 0);
    const std::string plain = value.toFixed(style.places);
    if (std::optional<QString> text = presentDecimal(plain, style.persian))
        return *text;
    return present(QString::fromStdString(plain), style.persian);
}

QString Formater::formater_int(qint64 n)
{
    // Goes by the integer's own text and not through double, which could not hold every value
    // beyond 2^53 exactly.
    return present(QString::number(n), showFaNum());
}

QString Formater::formaterBold(double x, const FormaterBoldOptions& options)
{
    return Test::bold(formater(x, {.decimal_count = options.decimal_count}));
}

QString Formater::generatePriceNoMinuse(double x)
{
    return formater(x == 0 ? 0.0 : std::fabs(x));
}

QString Formater::redIfMinus(double x)
{
    // Written as a negation so that not-a-number also takes the plain path and shows as zero.
    // -1500 is passed on as 1500, so the colour stands in for the minus sign.
    if (!(x < 0))
        return formater(x);
    return Test::red(formater(-x));
}
