#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <string>

// An exact decimal number: mantissa × 10^exponent. A double enters as the decimal
// of its shortest round-trip text (so 0.1 is exactly one tenth) and leaves as the
// nearest double, which keeps money sums free of binary rounding.
class ExactDecimal {
public:
    ExactDecimal() = default;

    // Non-finite input has no decimal; it gives zero and callers check first.
    static ExactDecimal fromDouble(double value);
    double toDouble() const;

    ExactDecimal operator+(const ExactDecimal& other) const;
    ExactDecimal operator*(const ExactDecimal& other) const;
    ExactDecimal& operator+=(const ExactDecimal& other);

    // The nearest double to the exact quotient; the divisor must not be zero.
    static double divide(const ExactDecimal& dividend, const ExactDecimal& divisor);

    // Plain text with at most `places` decimals, rounded half away from zero,
    // trailing zeros (and a bare point) dropped; a value that rounds to zero has no sign.
    std::string toFixed(int places) const;

    bool isZero() const { return mantissa_.is_zero(); }
    bool isNegative() const { return mantissa_.sign() < 0; }

private:
    ExactDecimal(boost::multiprecision::cpp_int mantissa, int exponent);

    boost::multiprecision::cpp_int mantissa_;
    int exponent_ = 0;
};
