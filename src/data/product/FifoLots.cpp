#include "data/product/FifoLots.h"

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/ShortDecimal.h"

namespace {

constexpr int kMostPlaces = 6;

constexpr const auto& kPowers = ShortDecimal::kPowers;

// Below 2^50 / 10^k the doubles are less than a quarter of 10^-k apart, so the one k-decimal
// number that reads back as a double is its decimal, as ExactDecimal::fromDouble finds it.
constexpr double kUniqueLimit = 1125899906842624.0; // 2^50

// Integers up to this are doubles.
constexpr qint64 kExactInteger = qint64(1) << 53;

// A count well inside that bound: its double reads back as it.
bool readsBack(qint64 count)
{
    constexpr qint64 kLimit = qint64(1) << 49;
    return count > -kLimit && count < kLimit;
}

// `value` as a count of 10^-places with the fewest places up to six, when its decimal has so
// few and the count stays below 2^50.
bool decimalOf(double value, qint64& count, int& places)
{
    for (int k = 0; k <= kMostPlaces; ++k) {
        const double power = double(kPowers[size_t(k)]);
        const double scaled = std::nearbyint(value * power);
        if (!(std::fabs(scaled) < kUniqueLimit))
            return false;
        if (scaled / power == value) {
            count = qint64(scaled);
            places = k;
            return true;
        }
    }
    return false;
}

// count × 10^by, false on overflow.
bool scaled(qint64& count, int by)
{
    return by == 0 || !__builtin_mul_overflow(count, kPowers[size_t(by)], &count);
}

// The nearest double to count × 10^-places, as ExactDecimal gives it.
double doubleOf(qint64 count, int places)
{
    if (count >= -kExactInteger && count <= kExactInteger)
        return double(count) / double(kPowers[size_t(places)]);
    return ExactDecimal::fromParts(count, -places).toDouble();
}

ExactDecimal exact(double value)
{
    return ExactDecimal::fromDouble(value);
}

ExactDecimal negated(const ExactDecimal& value)
{
    static const ExactDecimal minusOne = exact(-1);
    return value * minusOne;
}

} // namespace

void FifoLots::clear()
{
    before_.resize(1);
    price_.clear();
    fixed_ = true;
    unitPlaces_ = 0;
    pricePlaces_ = 0;
    fixedBefore_.resize(1);
    fixedPrice_.clear();
    fixedCost_.resize(1);
    exact_.clear();
    units_ = {};
    last_ = {};
    rising_ = true;
}

void FifoLots::pushReached(double reached)
{
    rising_ = rising_ && reached >= before_.back();
    before_.push_back(reached);
}

bool FifoLots::widen(int units, int prices)
{
    const int unitsBy = units - unitPlaces_;
    const int pricesBy = prices - pricePlaces_;
    if (unitsBy == 0 && pricesBy == 0)
        return true;
    // Checked whole before anything changes, so a failure leaves the figures as they were.
    const auto fits = [](const std::vector<qint64>& counts, int by) {
        return std::all_of(counts.begin(), counts.end(), [by](qint64 c) { return scaled(c, by); });
    };
    if (!fits(fixedBefore_, unitsBy) || !fits(fixedPrice_, pricesBy) || !fits(fixedCost_, unitsBy + pricesBy))
        return false;
    const auto scale = [](std::vector<qint64>& counts, int by) {
        for (qint64& c : counts)
            scaled(c, by);
    };
    scale(fixedBefore_, unitsBy);
    scale(fixedPrice_, pricesBy);
    scale(fixedCost_, unitsBy + pricesBy);
    unitPlaces_ = units;
    pricePlaces_ = prices;
    return true;
}

bool FifoLots::addFixed(double input, double price)
{
    qint64 in = 0;
    qint64 each = 0;
    int inPlaces = 0;
    int eachPlaces = 0;
    if (!decimalOf(input, in, inPlaces) || !decimalOf(price, each, eachPlaces) ||
        !widen(std::max(unitPlaces_, inPlaces), std::max(pricePlaces_, eachPlaces)))
        return false;
    qint64 reached = 0;
    qint64 cost = 0;
    qint64 total = 0;
    // The units reached stay below 2^50 so that the double they are kept as reads back as them.
    if (!scaled(in, unitPlaces_ - inPlaces) || !scaled(each, pricePlaces_ - eachPlaces) ||
        __builtin_add_overflow(fixedBefore_.back(), in, &reached) || !readsBack(reached) ||
        __builtin_mul_overflow(in, each, &cost) || __builtin_add_overflow(fixedCost_.back(), cost, &total))
        return false;
    fixedBefore_.push_back(reached);
    fixedPrice_.push_back(each);
    fixedCost_.push_back(total);
    pushReached(doubleOf(reached, unitPlaces_));
    return true;
}

void FifoLots::add(double input, double price)
{
    price_.push_back(price);
    last_ = {};
    if (fixed_ && addFixed(input, price))
        return;
    if (fixed_) {
        fixed_ = false;
        units_ = ExactDecimal::fromParts(fixedBefore_.back(), -unitPlaces_);
        exact_.push_back(ExactDecimal::fromParts(fixedCost_.back(), -(unitPlaces_ + pricePlaces_)));
    }
    const ExactDecimal units = exact(input);
    units_ += units;
    exact_.push_back(exact_.back() + units * exact(price));
    pushReached(units_.toDouble());
}

ExactDecimal FifoLots::costBefore(size_t lot) const
{
    // exact_ starts with the cost before the first lot that did not fit, which fixedCost_ ends with.
    if (lot < fixedCost_.size())
        return ExactDecimal::fromParts(fixedCost_[lot], -(unitPlaces_ + pricePlaces_));
    return exact_[lot + 1 - fixedCost_.size()];
}

size_t FifoLots::lotOf(double units) const
{
    // Sales in date order mostly stay in the lot of the one before, which is the first lot
    // whose inputs reach `units` when no input was negative.
    const size_t k = last_.lot;
    if (rising_ && k + 1 < before_.size() && before_[k] < units && units <= before_[k + 1])
        return k;
    return size_t(std::lower_bound(before_.begin() + 1, before_.end(), units) - (before_.begin() + 1));
}

ExactDecimal FifoLots::costOfFirst(double units) const
{
    if (units <= 0)
        return {};
    if (units >= before_.back())
        return costBefore(before_.size() - 1);
    if (last_.exactKnown && units == last_.units)
        return last_.exact;
    // The lot's price costs the part inside it.
    const size_t k = lotOf(units);
    const ExactDecimal inside = exact(units) + exact(-before_[k]);
    last_ = {.units = units, .lot = k, .exactKnown = true, .exact = costBefore(k) + inside * exact(price_[k])};
    return last_.exact;
}

bool FifoLots::fixedCostOfFirst(double units, qint64 count, int places, qint64& cost) const
{
    const int by = places - unitPlaces_;
    if (units <= 0) {
        cost = 0;
        return true;
    }
    if (units >= before_.back()) {
        cost = fixedCost_.back();
        return scaled(cost, by);
    }
    if (last_.fixedPlaces == places && units == last_.units) {
        cost = last_.fixed;
        return true;
    }
    const size_t k = lotOf(units);
    qint64 before = fixedBefore_[k];
    qint64 inside = 0;
    qint64 upTo = fixedCost_[k];
    if (!scaled(before, by) || __builtin_sub_overflow(count, before, &inside) ||
        __builtin_mul_overflow(inside, fixedPrice_[k], &cost) || !scaled(upTo, by) ||
        __builtin_add_overflow(upTo, cost, &cost))
        return false;
    last_ = {.units = units, .lot = k, .fixedPlaces = places, .fixed = cost};
    return true;
}

double FifoLots::saleProfit(double unitsBefore, double units, double price) const
{
    qint64 from = 0;
    qint64 count = 0;
    qint64 each = 0;
    int fromPlaces = 0;
    int countPlaces = 0;
    int eachPlaces = 0;
    if (fixed_ && decimalOf(unitsBefore, from, fromPlaces) && decimalOf(units, count, countPlaces) &&
        decimalOf(price, each, eachPlaces)) {
        // Units in the most decimals of the three, revenue and costs in the most of the prices too.
        const int places = std::max({unitPlaces_, fromPlaces, countPlaces});
        const int prices = std::max(pricePlaces_, eachPlaces);
        qint64 to = 0;
        qint64 costFrom = 0;
        qint64 costTo = 0;
        qint64 profit = 0;
        // The end reads back from its double, which the slow path costs.
        if (scaled(from, places - fromPlaces) && scaled(count, places - countPlaces) &&
            !__builtin_add_overflow(from, count, &to) && readsBack(to) && fixedCostOfFirst(unitsBefore, from, places, costFrom) &&
            fixedCostOfFirst(doubleOf(to, places), to, places, costTo) && scaled(costFrom, prices - pricePlaces_) &&
            scaled(costTo, prices - pricePlaces_) && !__builtin_mul_overflow(count, each, &profit) &&
            scaled(profit, prices - eachPlaces) && !__builtin_add_overflow(profit, costFrom, &profit) &&
            !__builtin_sub_overflow(profit, costTo, &profit))
            return doubleOf(profit, places + prices);
    }
    const double end = Common::sum2(unitsBefore, units);
    return (exact(price) * exact(units) + costOfFirst(unitsBefore) + negated(costOfFirst(end))).toDouble();
}

double FifoLots::remainingAfter(double consumed) const
{
    // What the outputs have not consumed yet, at the price each lot came in at.
    qint64 count = 0;
    int countPlaces = 0;
    if (fixed_ && decimalOf(consumed, count, countPlaces)) {
        const int places = std::max(unitPlaces_, countPlaces);
        qint64 all = fixedCost_.back();
        qint64 cost = 0;
        qint64 left = 0;
        if (scaled(count, places - countPlaces) && scaled(all, places - unitPlaces_) &&
            fixedCostOfFirst(consumed, count, places, cost) && !__builtin_sub_overflow(all, cost, &left))
            return doubleOf(left, places + pricePlaces_);
    }
    return (costBefore(before_.size() - 1) + negated(costOfFirst(consumed))).toDouble();
}
