#pragma once

#include <QStringList>

#include "data/invoice/ListStruct.h"

// Counts and amounts over an order's lines with a count above 0.
struct OrderTotals {
    qint64 lines = 0;
    double count = 0;
    double amount = 0;
};

// The lines an order is taken on, one per offered product, each with a count of 0. Exactly
// one source applies: the catalogue (its product keys in order; SKU keys are not offered,
// nor products without stock when it shows only available goods; its price choice sets
// the fee), else the chosen keys (their products, in the order of the product list), else
// every product that is not removed, newest first.
class OrderLines {
public:
    static ListRows build(qint64 catalogId, const QStringList& chosenKeys);
    // build's lines for stored order `orderId` (0: a new one, all counts 0), each product
    // line with the count the order gave it.
    static ListRows ofOrder(qint64 catalogId, const QStringList& chosenKeys, qint64 orderId);
    // Every product line takes the count of the stored line of its product (the last one
    // wins); an empty or unreadable content leaves every count at 0.
    static void restoreCounts(const ListRows& lines, const QString& content);
    static OrderTotals totals(const ListRows& lines);
    // Whether the pager offers a stored line: a product line, not a SKU, service or free one.
    static bool isOffered(const ListStruct& line);
};
