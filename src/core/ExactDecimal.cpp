#include "core/ExactDecimal.h"

#include <limits>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

namespace {

using Narrow = __int128;
using NarrowMagnitude = unsigned __int128;

cpp_int powerOfTen(unsigned n)
{
    return boost::multiprecision::pow(cpp_int(10), n);
}

constexpr std::array<Narrow, 39> kNarrowPowers = [] {
    std::array<Narrow, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimals tried before the general shortest-text search, and the bound on the
// scaled value below which a k-decimal reading is unique.
constexpr int kQuickDecimals = 6;
constexpr double kQuickLimit = 1125899906842624.0; // 2^50

// Every integer up to this is a double.
constexpr Narrow kExactInteger = Narrow(1) << 53;

// value × 10^places, false when it leaves 128 bits.
bool scaleNarrow(Narrow& value, int places)
{
    if (places == 0)
        return true;
    if (places < 0 || places >= int(kNarrowPowers.size()))
        return false;
    return !__builtin_mul_overflow(value, kNarrowPowers[places], &value);
}

// |mantissa| × 10^exponent in units of 10^-places, the last half rounded up, as toFixed
// rounds; nothing when a step leaves 128 bits.
std::optional<NarrowMagnitude> fixedMagnitude(Narrow mantissa, int exponent, int places)
{
    NarrowMagnitude magnitude = mantissa < 0 ? -NarrowMagnitude(mantissa) : NarrowMagnitude(mantissa);
    const int shift = exponent + places;
    if (shift >= 0) {
        if (shift >= int(kNarrowPowers.size())
            || __builtin_mul_overflow(magnitude, NarrowMagnitude(kNarrowPowers[size_t(shift)]), &magnitude))
            return std::nullopt;
        return magnitude;
    }
    if (-shift >= int(kNarrowPowers.size()))
        return std::nullopt;
    const auto unit = NarrowMagnitude(kNarrowPowers[size_t(-shift)]);
    const NarrowMagnitude rest = magnitude % unit;
    return magnitude / unit + (rest >= unit - rest ? 1 : 0);
}

// The decimal digits of a magnitude, "0" for zero.
std::string digitsOf(NarrowMagnitude magnitude)
{
    char buf[40];
    char* const end = buf + sizeof buf;
    char* begin = end;
    do {
        *--begin = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return {begin, end};
}

// Significant digits that make a sticky-digit decimal round to the right double:
// a midpoint between two doubles has at most 767 of them.
constexpr int kQuotientDigits = 800;

// Bits of a positive number to decimal digits, rounded up.
int decimalDigitsOf(const cpp_int& n)
{
    if (n.is_zero())
        return 1;
    return static_cast<int>(boost::multiprecision::msb(n) * 0.30103) + 1;
}

// strtod reads a text without a decimal point the same way in every locale.
double parseMantissaExponent(const std::string& digits, long long exponent)
{
    const std::string text = digits + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

// The nearest double to mantissa × 10^exponent: one exact operation when both parts are
// exact doubles, otherwise the correctly rounded reading of its text.
double narrowToDouble(Narrow mantissa, int exponent)
{
    if (mantissa == 0)
        return 0;
    if (mantissa >= -kExactInteger && mantissa <= kExactInteger && exponent >= -22 && exponent <= 22) {
        const auto m = static_cast<double>(static_cast<std::int64_t>(mantissa));
        return exponent >= 0 ? m * kExactPowers[exponent] : m / kExactPowers[-exponent];
    }
    char buf[64];
    char* const end = buf + sizeof buf;
    char* begin = end - 16; // room for "e" and the exponent
    NarrowMagnitude magnitude = mantissa < 0 ? -NarrowMagnitude(mantissa) : NarrowMagnitude(mantissa);
    for (; magnitude != 0; magnitude /= 10)
        *--begin = char('0' + int(magnitude % 10));
    if (mantissa < 0)
        *--begin = '-';
    char* tail = end - 16;
    *tail++ = 'e';
    tail = std::to_chars(tail, end, exponent).ptr;
    double value = 0;
    if (std::from_chars(begin, tail, value).ec == std::errc())
        return value;
    // Past the normal range: strtod says infinity, a subnormal or zero.
    *tail = '\0';
    return std::strtod(begin, nullptr);
}

} // namespace

ExactDecimal::ExactDecimal(Narrow mantissa, int exponent)
    : narrow_(mantissa), exponent_(exponent)
{
}

ExactDecimal::ExactDecimal(Wide mantissa, int exponent)
    : exponent_(exponent), wide_(std::make_shared<const Wide>(std::move(mantissa)))
{
}

ExactDecimal::Wide ExactDecimal::wideMantissa() const
{
    if (wide_)
        return *wide_;
    const NarrowMagnitude magnitude = narrow_ < 0 ? -NarrowMagnitude(narrow_) : NarrowMagnitude(narrow_);
    Wide wide(static_cast<std::uint64_t>(magnitude >> 64));
    wide <<= 64;
    wide += static_cast<std::uint64_t>(magnitude);
    return narrow_ < 0 ? Wide(-wide) : wide;
}

ExactDecimal ExactDecimal::widened() const
{
    return wide_ ? *this : ExactDecimal(wideMantissa(), exponent_);
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    // A whole number below 2^53 is its own shortest text.
    if (std::fabs(value) < 9007199254740992.0 && std::trunc(value) == value)
        return {Narrow(static_cast<std::int64_t>(value)), 0};
    // A quantity or a price with a few decimals. Below 2^50 / 10^k the doubles are less
    // than a quarter of 10^-k apart, so at most one k-decimal number m / 10^k reads back
    // as the value; a shorter text would be that same number without its trailing
    // zeros, so when it reads back it is the shortest text.
    for (int k = 1; k <= kQuickDecimals; ++k) {
        const double scaled = std::nearbyint(value * kExactPowers[k]);
        if (std::fabs(scaled) >= kQuickLimit)
            break;
        // m and 10^k are exact, so the division rounds once, as reading the text does.
        if (scaled / kExactPowers[k] == value)
            return {Narrow(static_cast<std::int64_t>(scaled)), -k};
    }
    // Shortest round-trip text in scientific form, e.g. "-1.2345e+03".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, res.ptr - buf);

    const bool negative = text.front() == '-';
    const size_t ePos = text.find('e');
    unsigned long long digits = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + static_cast<unsigned>(c - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    const char* expBegin = text.data() + ePos + 1;
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);

    const Narrow mantissa = negative ? -Narrow(digits) : Narrow(digits);
    return {mantissa, exponent - fractionDigits};
}

bool ExactDecimal::smallParts(qint64& mantissa, int& exponent) const
{
    constexpr Narrow kLowest = std::numeric_limits<qint64>::min();
    constexpr Narrow kHighest = std::numeric_limits<qint64>::max();
    if (wide_ || narrow_ < kLowest || narrow_ > kHighest || exponent_ < -18 || exponent_ > 18)
        return false;
    mantissa = qint64(narrow_);
    exponent = exponent_;
    return true;
}

ExactDecimal ExactDecimal::fromParts(qint64 mantissa, int exponent)
{
    return mantissa == 0 ? ExactDecimal{} : ExactDecimal{Narrow(mantissa), exponent};
}

double ExactDecimal::toDouble() const
{
    if (!wide_)
        return narrowToDouble(narrow_, exponent_);
    return parseMantissaExponent(wide_->str(), exponent_);
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const
{
    if (other.isZero())
        return *this;
    if (isZero())
        return other;
    if (!wide_ && !other.wide_) {
        const int exponent = std::min(exponent_, other.exponent_);
        Narrow a = narrow_;
        Narrow b = other.narrow_;
        Narrow sum = 0;
        if (scaleNarrow(a, exponent_ - exponent) && scaleNarrow(b, other.exponent_ - exponent) &&
            !__builtin_add_overflow(a, b, &sum))
            return {sum, exponent};
    }
    return wideSum(other);
}

ExactDecimal ExactDecimal::wideSum(const ExactDecimal& other) const
{
    const Wide a = wideMantissa();
    const Wide b = other.wideMantissa();
    if (exponent_ == other.exponent_)
        return {Wide(a + b), exponent_};
    if (exponent_ < other.exponent_)
        return {Wide(a + b * powerOfTen(other.exponent_ - exponent_)), exponent_};
    return {Wide(a * powerOfTen(exponent_ - other.exponent_) + b), other.exponent_};
}

ExactDecimal& ExactDecimal::operator+=(const ExactDecimal& other)
{
    *this = *this + other;
    return *this;
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const
{
    if (isZero() || other.isZero())
        return {};
    Narrow product = 0;
    if (!wide_ && !other.wide_ && !__builtin_mul_overflow(narrow_, other.narrow_, &product))
        return {product, exponent_ + other.exponent_};
    return {Wide(wideMantissa() * other.wideMantissa()), exponent_ + other.exponent_};
}

double ExactDecimal::divide(const ExactDecimal& dividend, const ExactDecimal& divisor)
{
    if (dividend.isZero())
        return 0;
    if (!dividend.wide_ && !divisor.wide_ && divisor.narrow_ != 0) {
        // Brought to one exponent, two integers that are exact doubles divide with the
        // hardware's single, correct rounding.
        const int exponent = std::min(dividend.exponent_, divisor.exponent_);
        Narrow a = dividend.narrow_;
        Narrow b = divisor.narrow_;
        const auto asDouble = [](Narrow n) { return static_cast<double>(static_cast<std::int64_t>(n)); };
        const auto exact = [](Narrow n) { return n >= -kExactInteger && n <= kExactInteger; };
        if (scaleNarrow(a, dividend.exponent_ - exponent) && scaleNarrow(b, divisor.exponent_ - exponent) &&
            exact(a) && exact(b))
            return asDouble(a) / asDouble(b);
    }
    const auto asFraction = [](const ExactDecimal& d) {
        const Wide m = d.wideMantissa();
        return d.exponent_ >= 0 ? cpp_rational(m * powerOfTen(d.exponent_))
                                : cpp_rational(m, powerOfTen(-d.exponent_));
    };
    const cpp_rational q = asFraction(dividend) / asFraction(divisor);
    const cpp_int num = abs(boost::multiprecision::numerator(q));
    const cpp_int den = boost::multiprecision::denominator(q);

    // Carry the quotient far enough, then mark a non-zero rest with one more digit
    // so that strtod rounds the way the exact fraction would.
    const int shift = std::max(0, kQuotientDigits - decimalDigitsOf(num) + decimalDigitsOf(den));
    cpp_int quotient;
    cpp_int rest;
    divide_qr(num * powerOfTen(shift), den, quotient, rest);
    long long exponent = -shift;
    if (!rest.is_zero()) {
        quotient = quotient * 10 + 1;
        --exponent;
    }
    const double magnitude = parseMantissaExponent(quotient.str(), exponent);
    return q.sign() < 0 ? -magnitude : magnitude;
}

std::string ExactDecimal::toFixed(int places) const
{
    places = std::max(places, 0);
    std::string digits;
    if (const std::optional<NarrowMagnitude> narrow = wide_ ? std::nullopt : fixedMagnitude(narrow_, exponent_, places))
        digits = digitsOf(*narrow);
    else {
        cpp_int magnitude = abs(wideMantissa());
        if (exponent_ >= -places) {
            magnitude *= powerOfTen(exponent_ + places);
        } else {
            const cpp_int unit = powerOfTen(-places - exponent_);
            cpp_int rest;
            divide_qr(cpp_int(magnitude), unit, magnitude, rest);
            if (rest * 2 >= unit)
                ++magnitude;
        }
        digits = magnitude.str();
    }
    if (digits == "0")
        return "0";

    if (digits.size() <= static_cast<size_t>(places))
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = isNegative() ? "-" + integer : integer;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}
