#include "core/ExactSum.h"

#include <cmath>

void ExactSum::add(double value)
{
    if (std::isnan(value))
        return;
    infinite_ = infinite_ || std::isinf(value);
    plain_ += value;
    if (!infinite_)
        exact_ += ExactDecimal::fromDouble(value);
}

double ExactSum::value() const
{
    return infinite_ ? plain_ : exact_.toDouble();
}
