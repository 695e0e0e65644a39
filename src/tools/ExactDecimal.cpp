#include "tools/ExactDecimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

namespace {

cpp_int powerOfTen(unsigned n)
{
    return boost::multiprecision::pow(cpp_int(10), n);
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

} // namespace

ExactDecimal::ExactDecimal(cpp_int mantissa, int exponent)
    : mantissa_(std::move(mantissa)), exponent_(exponent)
{
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    // -0.0 compares equal to 0, so both zeros become the default pair 0 × 10^0.
    if (!std::isfinite(value) || value == 0)
        return {};
    // Shortest round-trip text in scientific form, e.g. "-1.2345e+03".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, res.ptr - buf);

    const bool negative = text.front() == '-';
    const size_t ePos = text.find('e');
    // The shortest text has at most 17 significant digits, so they fit in 64 bits. -1234.5 prints
    // as "-1.2345e+03": digits 12345, four of them after the point, exponent 3, hence -12345 ×
    // 10^(3 - 4).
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
    // from_chars takes a leading minus but stops at a plus.
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);

    cpp_int mantissa(digits);
    if (negative)
        mantissa = -mantissa;
    return {std::move(mantissa), exponent - fractionDigits};
}

double ExactDecimal::toDouble() const
{
    return parseMantissaExponent(mantissa_.str(), exponent_);
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const
{
    if (other.isZero())
        return *this;
    if (isZero())
        return other;
    if (exponent_ == other.exponent_)
        return {mantissa_ + other.mantissa_, exponent_};
    // The smaller exponent is kept, so the other mantissa is scaled up and nothing is lost: 1.5 +
    // 0.25 becomes 15 × 10 + 25 = 175 at exponent -2. The difference must not be negative, since
    // powerOfTen takes an unsigned.
    if (exponent_ < other.exponent_)
        return {mantissa_ + other.mantissa_ * powerOfTen(other.exponent_ - exponent_), exponent_};
    return {mantissa_ * powerOfTen(exponent_ - other.exponent_) + other.mantissa_, other.exponent_};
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
    return {mantissa_ * other.mantissa_, exponent_ + other.exponent_};
}

double ExactDecimal::divide(const ExactDecimal& dividend, const ExactDecimal& divisor)
{
    if (dividend.isZero())
        return 0;
    const auto asFraction = [](const ExactDecimal& d) {
        return d.exponent_ >= 0 ? cpp_rational(d.mantissa_ * powerOfTen(d.exponent_))
                                : cpp_rational(d.mantissa_, powerOfTen(-d.exponent_));
    };
    // The rational is in lowest terms with its sign in the numerator, so den is positive and only
    // num needs abs before its digits are counted.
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
    // 1 / 3 has shift 800: the quotient is 800 threes with rest 1, and ends as 33…31 at exponent
    // -801. Without that last digit, a value just above a midpoint would look like an exact tie.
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
    cpp_int magnitude = abs(mantissa_);
    if (exponent_ >= -places) {
        magnitude *= powerOfTen(exponent_ + places);
    } else {
        const cpp_int unit = powerOfTen(-places - exponent_);
        cpp_int rest;
        // 1.005 to two places: unit is 10, 1005 splits into 100 and 5, and 5 × 2 reaches 10, so
        // the result is 101, later "1.01". The dividend goes in as a copy because magnitude also
        // receives the quotient.
        divide_qr(cpp_int(magnitude), unit, magnitude, rest);
        if (rest * 2 >= unit)
            ++magnitude;
    }
    if (magnitude.is_zero())
        return "0";

    std::string digits = magnitude.str();
    // Pads until one digit stands before the point: 5 with two places becomes "005", which reads
    // "0.05".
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
