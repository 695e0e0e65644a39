/*
 * Adds doubles one at a time into an exact total, held at first as a 64-bit mantissa with a
 * power-of-ten exponent. When a value or the new total does not fit that pair, add() moves the
 * total to a heap-held Wide and never moves it back. From then on the small pair is stale, so
 * add() and value() look at wide_ before using it.
 */
#include "core/ExactSum.h"

#include <algorithm>
#include <cmath>

#include "core/ShortDecimal.h"

namespace {

constexpr const auto& kPowers = ShortDecimal::kPowers;

// m × 10^by, false on overflow.
bool scaled(qint64& m, int by)
{
    // On overflow m is left holding the wrapped product, so callers pass a copy.
    return by == 0 || (by < int(kPowers.size()) && !__builtin_mul_overflow(m, kPowers[size_t(by)], &m));
}

} // namespace

ExactSum::ExactSum(const ExactSum& other)
    : mantissa_(other.mantissa_), exponent_(other.exponent_),
      wide_(other.wide_ ? std::make_unique<Wide>(*other.wide_) : nullptr)
{
}

ExactSum& ExactSum::operator=(const ExactSum& other)
{
    if (this != &other) {
        mantissa_ = other.mantissa_;
        exponent_ = other.exponent_;
        wide_ = other.wide_ ? std::make_unique<Wide>(*other.wide_) : nullptr;
    }
    return *this;
}

bool ExactSum::addSmall(qint64 mantissa, int exponent)
{
    if (mantissa_ == 0) {
        mantissa_ = mantissa;
        exponent_ = qint8(exponent);
        return true;
    }
    // Going to the smaller exponent only multiplies, so no digit is lost: 15×10^-1 plus 25×10^-2
    // becomes 150 + 25 = 175 at 10^-2. On overflow the members are still untouched, and the caller
    // can add the same value another way.
    const int common = std::min(int(exponent_), exponent);
    qint64 a = mantissa_;
    qint64 b = mantissa;
    qint64 sum = 0;
    if (!scaled(a, exponent_ - common) || !scaled(b, exponent - common) || __builtin_add_overflow(a, b, &sum))
        return false;
    mantissa_ = sum;
    // A zero total drops its exponent, so value() can take its whole-number path.
    exponent_ = qint8(sum == 0 ? 0 : common);
    return true;
}

ExactSum::Wide& ExactSum::widen()
{
    if (!wide_) {
        wide_ = std::make_unique<Wide>();
        wide_->exact = ExactDecimal::fromParts(mantissa_, exponent_);
        // An infinite sum is all that is left of the plain one: its finite part changes nothing.
        wide_->plain = wide_->exact.toDouble();
    }
    return *wide_;
}

void ExactSum::add(double value)
{
    if (std::isnan(value))
        return;
    // Whole quantities, the most common, need no decimal digits.
    if (!wide_ && std::fabs(value) < 0x1p53 && value == std::trunc(value) && addSmall(qint64(value), 0))
        return;
    if (!wide_ && std::isfinite(value)) {
        const ExactDecimal exact = ExactDecimal::fromDouble(value);
        qint64 mantissa = 0;
        int exponent = 0;
        if (exact.smallParts(mantissa, exponent) && addSmall(mantissa, exponent))
            return;
    }
    Wide& wide = widen();
    wide.infinite = wide.infinite || std::isinf(value);
    wide.plain += value;
    // Once an infinity is in, value() reads only plain, so exact is no longer kept up.
    if (!wide.infinite)
        wide.exact += ExactDecimal::fromDouble(value);
}

double ExactSum::value() const
{
    if (wide_)
        return wide_->infinite ? wide_->plain : wide_->exact.toDouble();
    // A whole sum below 2^53 is its own double.
    constexpr qint64 kExact = qint64(1) << 53;
    if (exponent_ == 0 && mantissa_ > -kExact && mantissa_ < kExact)
        return double(mantissa_);
    return ExactDecimal::fromParts(mantissa_, exponent_).toDouble();
}
