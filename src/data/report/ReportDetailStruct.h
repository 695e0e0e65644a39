#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <numeric>
#include <vector>

#include "data/report/ReportText.h"

// One row of a report's detail list: a record with its picture, a name and two markup lines.
struct ReportDetailStruct {
    // The glyph shown when the record has no picture of its own.
    enum class Icon { Add, Person, Cart, Card, Input, Output, Money, Bank };

    qint64 id{};            // the record; also the number in its picture's file name
    qint64 dateLong{};      // the digits of the row's date (and time), to sort by
    ReportText name{};
    ReportText line1{};     // markup
    ReportText line2{};     // markup
    // Both name a table's lasting string (Product::preImageName, Product::TABLE): a row holds
    // only where it is.
    QStringView imagePrefix{};  // the table's picture prefix ("product_")
    QStringView view{};         // the record view (NaviPages::recordViews) a tap opens; empty: none
    Icon icon = Icon::Add;
    double value{};         // what a report sorts by besides the date (a stock)
};
// Reports of a hundred thousand rows grow by moving their memory, not each row.
Q_DECLARE_TYPEINFO(ReportDetailStruct, Q_RELOCATABLE_TYPE);

// Sorts rows stably by `less`. A report may hold a hundred thousand rows: the order is
// found on their positions, then each row moves once, in place, following the cycles of that
// order, instead of many times through a second buffer of rows.
template <class Less>
void stableSortRows(QList<ReportDetailStruct>& rows, Less less)
{
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return less(rows[a], rows[b]); });
    ReportDetailStruct* const data = rows.data();
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (order[size_t(start)] == start)
            continue;
        ReportDetailStruct held = std::move(data[start]);
        qsizetype at = start;
        while (order[size_t(at)] != start) {
            const qsizetype from = order[size_t(at)];
            data[at] = std::move(data[from]);
            order[size_t(at)] = at;
            at = from;
        }
        data[at] = std::move(held);
        order[size_t(at)] = at;
    }
}
