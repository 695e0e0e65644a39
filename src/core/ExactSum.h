#pragma once

#include <QtGlobal>

#include <memory>

#include "core/ExactDecimal.h"

// A running money sum, exact in decimal: the same result as Common::sum of the same
// values, in any order, without holding them. NaN counts as nothing; with an infinite
// value the sum is the plain floating-point one (±inf, or NaN for both).
//
// Small, since passes keep one per invoice: while the sum fits a 64-bit mantissa with a
// power-of-ten exponent (everyday amounts and quantities), nothing else is held.
class ExactSum {
public:
    ExactSum() = default;
    ExactSum(const ExactSum& other);
    ExactSum& operator=(const ExactSum& other);
    ExactSum(ExactSum&&) noexcept = default;
    ExactSum& operator=(ExactSum&&) noexcept = default;

    void add(double value);
    double value() const;

private:
    struct Wide {
        ExactDecimal exact;
        double plain = 0;
        bool infinite = false;
    };

    bool addSmall(qint64 mantissa, int exponent);
    Wide& widen();

    qint64 mantissa_ = 0;
    qint8 exponent_ = 0;
    std::unique_ptr<Wide> wide_;
};
