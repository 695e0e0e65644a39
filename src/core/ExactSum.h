#pragma once

#include "core/ExactDecimal.h"

// A running money sum, exact in decimal: the same result as Common::sum of the same
// values, in any order, without holding them. NaN counts as nothing; with an infinite
// value the sum is the plain floating-point one (±inf, or NaN for both).
class ExactSum {
public:
    void add(double value);
    double value() const;

private:
    ExactDecimal exact_;
    double plain_ = 0;
    bool infinite_ = false;
};
