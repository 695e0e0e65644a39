/*
 * Checks ExactDecimal against doubles: round trips, fixed-place text and division. Fixed seeds
 * make the random cases repeat from run to run.
 */
#include <gtest/gtest.h>

#include "tools/ExactDecimal.h"

#include <bit>
#include <cmath>
#include <random>

TEST(ExactDecimal, EveryFiniteDoubleComesBackUnchanged)
{
    std::mt19937_64 rng(7);
    const double edges[] = {0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                            -1.7976931348623157e308, 0.1, 1e23, 9007199254740993.0};
    for (const double x : edges)
        EXPECT_EQ(ExactDecimal::fromDouble(x).toDouble(), x) << x;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole range of exponents, which random values in an
        // interval would not; infinities and NaNs are skipped.
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x))
            ASSERT_EQ(ExactDecimal::fromDouble(x).toDouble(), x) << x;
    }
}

TEST(ExactDecimal, ToFixedRoundsHalfAwayFromZero)
{
    struct Case {
        double x;
        int places;
        const char* text;
    };
    // Trailing zeros are dropped (1234.5 at two places), large values get no exponent, and -1
    // places gives the same whole number as 0 would.
    const Case cases[] = {
        {1.005, 2, "1.01"},   // the binary value is below 1.005; its decimal is not
        {2.675, 2, "2.68"},
        {-2.5, 0, "-3"},
        {2.5, 0, "3"},
        {0.005, 2, "0.01"},
        {-0.004, 2, "0"},     // rounds to zero: no sign
        {1234.5, 2, "1234.5"},
        {100, 2, "100"},
        {1e21, 2, "1000000000000000000000"},
        {1.5e-7, 8, "0.00000015"},
        {123.456, -1, "123"},
        {0, 3, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactDecimal::fromDouble(c.x).toFixed(c.places), c.text) << c.x << " @" << c.places;
}

TEST(ExactDecimal, QuotientIsTheNearestDouble)
{
    const auto q = [](double a, double b) {
        return ExactDecimal::divide(ExactDecimal::fromDouble(a), ExactDecimal::fromDouble(b));
    };
    EXPECT_EQ(q(1, 3), 1.0 / 3.0);
    EXPECT_EQ(q(-2, 3), -2.0 / 3.0);
    EXPECT_EQ(q(1, 4), 0.25);
    // Plain double division gives 2.1999999999999997 here, because 6.6 is stored slightly low.
    EXPECT_EQ(q(6.6, 3), 2.2);
    // From here on the range limits: 1e320 overflows to infinity, a quarter of the smallest double
    // goes to zero, and 7.5e-324, about 1.5 smallest steps, goes up to two.
    EXPECT_EQ(q(1, 1e-320), HUGE_VAL);
    EXPECT_EQ(q(5e-324, 4), 0);
    EXPECT_EQ(q(1.5e-323, 2), 1e-323);
    // Integers divide like the hardware, which rounds exactly.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 2000; ++i) {
        const double a = static_cast<double>(rng() % 10'000'000'000ULL);
        // Adding 1 keeps the divisor from being zero.
        const double b = static_cast<double>(rng() % 1'000'000 + 1);
        ASSERT_EQ(q(a, b), a / b) << a << "/" << b;
    }
}
