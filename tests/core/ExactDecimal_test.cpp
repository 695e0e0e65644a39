#include <gtest/gtest.h>

#include "core/ExactDecimal.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <random>
#include <vector>

TEST(ExactDecimal, EveryFiniteDoubleComesBackUnchanged)
{
    std::mt19937_64 rng(7);
    const double edges[] = {0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                            -1.7976931348623157e308, 0.1, 1e23, 9007199254740993.0};
    for (const double x : edges)
        EXPECT_EQ(ExactDecimal::fromDouble(x).toDouble(), x) << x;
    for (int i = 0; i < 20000; ++i) {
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
    EXPECT_EQ(q(6.6, 3), 2.2);
    EXPECT_EQ(q(1, 1e-320), HUGE_VAL);
    EXPECT_EQ(q(5e-324, 4), 0);
    EXPECT_EQ(q(1.5e-323, 2), 1e-323);
    // Integers divide like the hardware, which rounds exactly.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 2000; ++i) {
        const double a = static_cast<double>(rng() % 10'000'000'000ULL);
        const double b = static_cast<double>(rng() % 1'000'000 + 1);
        ASSERT_EQ(q(a, b), a / b) << a << "/" << b;
    }
}

namespace {

// Doubles of every kind the program meets: any bit pattern, cents and tenths,
// large and tiny magnitudes, whole numbers about 2^53, with either sign.
double randomValue(std::mt19937_64& rng)
{
    const double sign = rng() % 2 ? -1 : 1;
    switch (rng() % 6) {
    case 0: {
        const double x = std::bit_cast<double>(rng());
        return std::isfinite(x) ? x : 0.1;
    }
    case 1:
        return sign * double(rng() % 1'000'000) / std::pow(10.0, double(rng() % 7));
    case 2:
        return sign * double(rng() % 100'000) * std::pow(10.0, double(rng() % 300));
    case 3:
        return sign * double(rng() % 100'000 + 1) * std::pow(10.0, -double(rng() % 320));
    case 4:
        return sign * (9007199254740992.0 + double(rng() % 64) - 32);
    default:
        return sign * double(rng() >> (rng() % 64));
    }
}

std::uint64_t bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

} // namespace

// The 128-bit path must give bit for bit what arbitrary precision gives.
TEST(ExactDecimal, NarrowPathAgreesWithArbitraryPrecision)
{
    std::mt19937_64 rng(2026);
    ExactDecimal narrowSum;
    ExactDecimal wideSum = ExactDecimal().widened();
    for (int i = 0; i < 50'000; ++i) {
        const double x = randomValue(rng);
        const double y = randomValue(rng);
        const ExactDecimal a = ExactDecimal::fromDouble(x);
        const ExactDecimal b = ExactDecimal::fromDouble(y);
        const ExactDecimal wa = a.widened();
        const ExactDecimal wb = b.widened();
        ASSERT_EQ(bits((a + b).toDouble()), bits((wa + wb).toDouble())) << x << " + " << y;
        ASSERT_EQ(bits((a * b).toDouble()), bits((wa * wb).toDouble())) << x << " * " << y;
        ASSERT_EQ(bits((a * b + a).toDouble()), bits((wa * wb + a).toDouble())) << x << " * " << y << " + " << x;
        if (y != 0)
            ASSERT_EQ(bits(ExactDecimal::divide(a, b)), bits(ExactDecimal::divide(wa, wb))) << x << " / " << y;
        if (i % 16 == 0) {
            const int places = int(rng() % 9);
            ASSERT_EQ((a * b).toFixed(places), (wa * wb).toFixed(places)) << x << " * " << y << " @" << places;
        }
        // Cents times tenths run up a long sum, as the ledgers do.
        const ExactDecimal amount = ExactDecimal::fromDouble(double(rng() % 10'000'000) / 100 * (rng() % 4 ? 1 : -1));
        const ExactDecimal quantity = ExactDecimal::fromDouble(double(rng() % 50 + 1) / 10);
        narrowSum += amount * quantity;
        wideSum += amount.widened() * quantity;
        if (i % 1000 == 0)
            ASSERT_EQ(bits(narrowSum.toDouble()), bits(wideSum.toDouble())) << i;
        ASSERT_EQ(narrowSum.isNegative(), wideSum.isNegative());
    }
}

// A double enters as the decimal of its shortest round-trip text, whichever way it is found.
TEST(ExactDecimal, EntersAsItsShortestText)
{
    std::mt19937_64 rng(5);
    for (int i = 0; i < 200'000; ++i) {
        const double sign = rng() % 2 ? -1 : 1;
        double x = 0;
        switch (rng() % 3) {
        case 0: // k decimals, as quantities and prices are typed
            x = sign * double(rng() % 100'000'000'000ULL) / std::pow(10.0, double(rng() % 9));
            break;
        case 1: // anything in the range the quick search covers
            x = sign * std::ldexp(double(rng() >> 11) / 9007199254740992.0, int(rng() % 71) - 20);
            break;
        default: // next to a short decimal
            x = std::nextafter(sign * double(rng() % 100'000) / 100, rng() % 2 ? 0.0 : 1e9);
            break;
        }
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
        const std::string shortest(buf, res.ptr);
        ASSERT_EQ(ExactDecimal::fromDouble(x).toFixed(40), shortest == "-0" ? "0" : shortest) << shortest;
    }
}

// toFixed in 128 bits writes what arbitrary precision writes: halves, carries into a new digit,
// values far above and below the unit, and scales past 10^38 that leave 128 bits.
TEST(ExactDecimal, FixedTextsInNarrowEqualTheWide)
{
    const double values[] = {0,      0.5,      -0.5,   2.5,    0.05,    0.049999, 9.995,   -9.995,    999.9996,
                             1e-30,  -1e-30,   1e30,   1.5e38, 1e300,   5e-324,   0.125,   123456789.125,
                             1234567.5, 0.1,   1e15 - 0.5, 9007199254740993.0, -1e22, 3.0000000000000004};
    std::mt19937_64 rng(137);
    std::vector<ExactDecimal> decimals;
    for (const double x : values)
        decimals.push_back(ExactDecimal::fromDouble(x));
    for (int i = 0; i < 2'000; ++i)
        decimals.push_back(ExactDecimal::fromDouble(randomValue(rng)));
    decimals.push_back(ExactDecimal::fromDouble(1e20) * ExactDecimal::fromDouble(1e17));
    decimals.push_back(ExactDecimal::fromDouble(-0.015) * ExactDecimal::fromDouble(1e-20));
    for (const ExactDecimal& d : decimals) {
        for (const int places : {-1, 0, 1, 2, 3, 6, 15, 20, 38, 39, 45}) {
            ASSERT_EQ(d.toFixed(places), d.widened().toFixed(places)) << d.toDouble() << " @" << places;
        }
    }
}
