#pragma once

#include <QtGlobal>

#include <boost/multiprecision/cpp_int.hpp>

#include <memory>
#include <string>

// An exact decimal number: mantissa × 10^exponent. A double enters as the decimal
// of its shortest round-trip text (so 0.1 is exactly one tenth) and leaves as the
// nearest double, which keeps money sums free of binary rounding.
//
// The mantissa lives in 128 bits while it fits, which covers the sums and products of
// everyday amounts; past that it moves to arbitrary precision and stays there.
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

    // The same number held in arbitrary precision, so that it and everything computed
    // from it take the arbitrary-precision path the 128-bit one is checked against.
    ExactDecimal widened() const;

    // The number as a 64-bit mantissa and a power-of-ten exponent from -18 to 18, when it
    // fits; and back.
    bool smallParts(qint64& mantissa, int& exponent) const;
    static ExactDecimal fromParts(qint64 mantissa, int exponent);

    bool isZero() const { return wide_ ? wide_->is_zero() : narrow_ == 0; }
    bool isNegative() const { return wide_ ? wide_->sign() < 0 : narrow_ < 0; }

private:
    using Narrow = __int128;
    using Wide = boost::multiprecision::cpp_int;

    ExactDecimal(Narrow mantissa, int exponent);
    ExactDecimal(Wide mantissa, int exponent);

    Wide wideMantissa() const;
    ExactDecimal wideSum(const ExactDecimal& other) const;

    // Used while wide_ is empty.
    Narrow narrow_ = 0;
    int exponent_ = 0;
    // Shared and never changed, so copies stay cheap.
    std::shared_ptr<const Wide> wide_;
};
