/*
 * Checks FifoLots, which costs sales against lots in the order they were added, by comparing it
 * with a plain reference that does the same sums in ExactDecimal. Both get the same lots through
 * add and are then asked for the same profits and remaining worths, which must agree bit for bit.
 * The lots range from everyday weights to values at the edge of what doubles and 64-bit integers
 * hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/Common.h"
#include "core/ExactDecimal.h"
#include "data/product/FifoLots.h"

namespace {

ExactDecimal exact(double value)
{
    return ExactDecimal::fromDouble(value);
}

// The lots costed in exact decimals throughout, as every ledger was before the integer counts.
class ExactWalk {
public:
    void add(double input, double price)
    {
        // The running total stays exact and only its copy in before_ is rounded, so rounding
        // doesn't build up from lot to lot.
        units_ += exact(input);
        before_.push_back(units_.toDouble());
        cost_.push_back(cost_.back() + exact(input) * exact(price));
        price_.push_back(price);
    }

    // Income less the cost of the units between unitsBefore and the end, rounded to a double once,
    // at the last step. With lots of 10 at 100 and 5 at 120, selling 4 at 150 after 8 gives 600 +
    // 800 - 1240 = 160. Units past the last lot add no cost.
    double saleProfit(double unitsBefore, double units, double price) const
    {
        const double end = Common::sum2(unitsBefore, units);
        return (exact(price) * exact(units) + costOfFirst(unitsBefore) + costOfFirst(end) * exact(-1)).toDouble();
    }

    double remainingAfter(double consumed) const
    {
        return (cost_.back() + costOfFirst(consumed) * exact(-1)).toDouble();
    }

private:
    // Cost of the first units, in lot order. For lots of 10 at 100, 5 at 120 and 20 at 95, 12
    // units find k = 1, the first lot ending at or after 12: 1000 + (12 - 10) * 120 = 1240.
    ExactDecimal costOfFirst(double units) const
    {
        if (units <= 0)
            return {};
        // Caps the cost at that of all lots, and also answers when there are none, before price_
        // is indexed.
        if (units >= before_.back())
            return cost_.back();
        const size_t k = size_t(std::lower_bound(before_.begin() + 1, before_.end(), units) - (before_.begin() + 1));
        return cost_[k] + (exact(units) + exact(-before_[k])) * exact(price_[k]);
    }

    // before_[k] and cost_[k] hold the units and cost of the first k lots, price_[k] the price of
    // the lot that follows them. The leading zeros keep the first two one entry longer than
    // price_.
    std::vector<double> before_{0.0};
    std::vector<ExactDecimal> cost_{ExactDecimal()};
    std::vector<double> price_;
    ExactDecimal units_;
};

struct Lot {
    double input;
    double price;
};

// Every sale and worth of the lots as the exact walk gives it, to the bit (a zero's sign too):
// sales one after another from where the last ended, as a ledger is costed, and at points
// anywhere, as single rows are.
TEST(FifoLotsTest, ProfitsAndWorthAreThoseOfTheExactWalkToTheBit)
{
    // The fixed seed gives the same random lots on every run, so a failure can be repeated.
    std::mt19937_64 random(137);
    const auto randomLots = [&random](int count, int unitPlaces, int pricePlaces) {
        std::vector<Lot> lots;
        for (int i = 0; i < count; ++i) {
            // The + 1 keeps a random lot from being empty; the price below may be zero.
            const double units = double(random() % 5000 + 1) / std::pow(10.0, double(random() % (unitPlaces + 1)));
            const double price = double(random() % 2000000) / std::pow(10.0, double(random() % (pricePlaces + 1)));
            lots.push_back({units, price});
        }
        return lots;
    };
    struct Case {
        const char* name;
        std::vector<Lot> lots;
    };
    // In the case past 64 bits, 1e6 * 9e12 is 9e18, just under the signed limit, and the second
    // lot takes the sum over it. 9007199254740993 is 2^53 + 1, which a double rounds to
    // 9007199254740992.
    const std::vector<Case> cases = {
        {"no lots", {}},
        {"whole units and prices", {{10, 100}, {5, 120}, {20, 95}}},
        {"tenths of a kilo", {{0.7, 290}, {2.5, 906.5}, {1.3, 633}, {0.1, 0.3}}},
        {"more decimals lot by lot", {{3, 10}, {2, 10.25}, {0.001, 3}, {4, 0.5}, {0.000001, 0.000001}}},
        {"a seventh decimal mid-way", {{1.5, 10}, {0.1234567, 20}, {2, 30}}},
        {"a price with seven decimals", {{2, 1.2345678}, {3, 4}}},
        {"costs past 64 bits", {{1e6, 9e12}, {1e6, 9e12}, {5, 3}}},
        {"a price near 2^50", {{0.5, 1125899906842623.0}, {3, 1e15}}},
        {"units past 2^49", {{562949953421311.0, 1}, {1, 1}, {3, 2}}},
        {"units in tenths past 2^49", {{56294995342131.1, 7}, {0.1, 1}}},
        {"whole units past 2^53", {{9007199254740993.0, 1}, {2, 1}}},
        {"a negative input", {{10, 5}, {-4, 6}, {8, 7}}},
        {"zero, negative and tiny prices", {{5, 0}, {5, -20}, {2, 1e-6}, {1, -0.0}}},
        {"NaN and infinity", {{3, 2}, {std::nan(""), 4}, {2, HUGE_VAL}, {1, 5}}},
        {"many lots, whole", randomLots(300, 0, 0)},
        {"many lots, up to two decimals", randomLots(300, 2, 2)},
    };
    const std::vector<double> prices = {100, 0.25, 12345.678901, -3, 0, 1e15, 1.0000001, 562949953421312.5};
    const std::vector<double> sales = {1, 0.3, 2.5, 1e-7, 0, -2, 7, 0.1234567, 562949953421312.0, 1e-6};
    // Comparing bits also lets a NaN match an identical NaN, which == would refuse.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };

    for (const Case& c : cases) {
        FifoLots lots;
        ExactWalk walk;
        std::vector<double> points = {0, -1, 0.5, 1, 1e15, 0.1234567, 2.05, 1e300};
        double total = 0;
        for (const Lot& lot : c.lots) {
            lots.add(lot.input, lot.price);
            walk.add(lot.input, lot.price);
            total = Common::sum2(total, lot.input);
            // Asks just before, at and just after each lot's end, where the cost passes from one
            // price to the next.
            for (const double d : {-0.1, 0.0, 0.1, 0.05})
                points.push_back(Common::sum2(total, d));
        }
        // One after another, prices and quantities taking turns.
        double taken = 0;
        // With 10 sales and 8 prices the pairs repeat only after 40 steps, so these 30 all differ.
        for (size_t i = 0; i < 3 * sales.size(); ++i) {
            const double units = sales[i % sales.size()];
            const double price = prices[i % prices.size()];
            EXPECT_EQ(bits(lots.saleProfit(taken, units, price)), bits(walk.saleProfit(taken, units, price)))
                << c.name << ": " << units << " after " << taken << " at " << price;
            // The same sum2 that ExactWalk uses for a sale's end, so the next sale starts exactly
            // there.
            taken = Common::sum2(taken, units);
        }
        // Anywhere, with the lots' last cost found elsewhere.
        for (const double at : points) {
            for (const double units : sales)
                for (const double price : {prices[0], prices[2]})
                    EXPECT_EQ(bits(lots.saleProfit(at, units, price)), bits(walk.saleProfit(at, units, price)))
                        << c.name << ": " << units << " after " << at << " at " << price;
            EXPECT_EQ(bits(lots.remainingAfter(at)), bits(walk.remainingAfter(at))) << c.name << ": after " << at;
        }
        // Cleared, the lots are as new.
        lots.clear();
        // One lot of 2 at 3: selling 1 at 5 earns 5 - 3 = 2 and leaves 1 unit worth 3. Units or
        // costs left over from the case would change both.
        lots.add(2, 3);
        EXPECT_EQ(lots.saleProfit(0, 1, 5), 2) << c.name;
        EXPECT_EQ(lots.remainingAfter(1), 3) << c.name;
    }
}

} // namespace
