#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

#include "core/ExactDecimal.h"

// The inputs of one ledger in date order as lots: the units that came in before each lot and
// their cost, so that the cost of the first units taken out is one binary search away.
//
// Costs are exact decimals. While every quantity and price has at most six decimals and the
// figures fit 64 bits (the usual ledger), they are also kept as integers counted in a fixed
// number of decimals, which give the same figures without the decimals' work; the first lot
// that does not fit ends that for the ledger.
class FifoLots {
public:
    void clear();
    void add(double input, double price);
    // Revenue of `units` sold at `price` less the cost of the units after the first `unitsBefore`
    // taken out (none beyond the last input).
    double saleProfit(double unitsBefore, double units, double price) const;
    // Value at cost of what `consumed` units taken out have left.
    double remainingAfter(double consumed) const;

private:
    // The last cost found: a sale starts where the one before it ended, mostly in its lot.
    struct Found {
        double units = 0;
        size_t lot = 0;
        bool exactKnown = false;
        ExactDecimal exact;
        // The cost in 10^-(fixedPlaces + pricePlaces_), when known.
        int fixedPlaces = -1;
        qint64 fixed = 0;
    };

    // The lot whose inputs reach `units`, for 0 < units < the last `before_`.
    size_t lotOf(double units) const;
    ExactDecimal costBefore(size_t lot) const;
    ExactDecimal costOfFirst(double units) const;
    // costOfFirst(units) in 10^-(places + pricePlaces_), `units` being `count` 10^-places
    // (places no fewer than unitPlaces_); false when a figure leaves 64 bits.
    bool fixedCostOfFirst(double units, qint64 count, int places, qint64& cost) const;
    bool addFixed(double input, double price);
    // Counts the figures in `units` and `prices` decimals, which are no fewer than now.
    bool widen(int units, int prices);
    void pushReached(double reached);

    std::vector<double> before_{0.0};
    std::vector<double> price_;
    // While `fixed_`: the units before each lot in 10^-unitPlaces_, each lot's price in
    // 10^-pricePlaces_ and the cost before each lot in 10^-(unitPlaces_ + pricePlaces_).
    bool fixed_ = true;
    int unitPlaces_ = 0;
    int pricePlaces_ = 0;
    std::vector<qint64> fixedBefore_{0};
    std::vector<qint64> fixedPrice_;
    std::vector<qint64> fixedCost_{0};
    // Once not `fixed_`: the cost before the first lot that did not fit and before each lot after it.
    std::vector<ExactDecimal> exact_;
    ExactDecimal units_;
    mutable Found last_;
    // No input was negative, so `before_` never falls.
    bool rising_ = true;
};
