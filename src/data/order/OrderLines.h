#pragma once

#include <QHash>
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
//
// A pager shows one line at a time and an order keeps the few counted ones, so a line is
// held as its product, fee and count; its full record (names, units, tax, the defaults) is
// made when it is first shown or counted, and then kept.
class OrderLines {
public:
    OrderLines() = default;
    static OrderLines build(qint64 catalogId, const QStringList& chosenKeys);
    // build's lines for stored order `orderId` (0: a new one, all counts 0), each product
    // line with the count the order gave it.
    static OrderLines ofOrder(qint64 catalogId, const QStringList& chosenKeys, qint64 orderId);

    qsizetype size() const { return lines_.size(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    // The full line at `index`, its count included.
    const ListStruct& line(qsizetype index) const { return *full(index); }
    double count(qsizetype index) const { return lines_.at(index).count; }
    void setCount(qsizetype index, double count);
    // Every product line takes the count of the stored line of its product (the last one
    // wins); an empty or unreadable content leaves every count at 0.
    void restoreCounts(const QString& content);
    OrderTotals totals() const;
    // The full lines with a count above 0, in their order: what an order stores.
    ListRows counted() const;

    // Whether the pager offers a stored line: a product line, not a SKU, service or free one.
    static bool isOffered(const ListStruct& line);

private:
    struct Line {
        qint64 row = 0;  // the product's local row, or 0 for a catalogue's line
        qint64 productId = 0;
        double fee = 0;
        double count = 0;
    };

    const std::shared_ptr<ListStruct>& full(qsizetype index) const;

    QList<Line> lines_;
    // One line with the defaults (the default store among them) as the lines were built,
    // copied for each full line.
    std::shared_ptr<const ListStruct> blank_;
    QString priceColumn_;
    mutable QHash<qsizetype, std::shared_ptr<ListStruct>> made_;
};
