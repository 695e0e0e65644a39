#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <type_traits>
#include <utility>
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

// Sorts rows stably by the key `keyOf` gives each (ascending). A report may hold a hundred
// thousand rows: the keys are sorted beside their positions, away from the rows, then each
// row moves once, in place, following the cycles of that order. Rows already in order (a
// list read in the order it was written) are left as they are.
template <class KeyOf>
void stableSortRows(QList<ReportDetailStruct>& rows, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(std::declval<const ReportDetailStruct&>()))>;
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (qsizetype at = 0; at < rows.size(); ++at)
        keyed.emplace_back(keyOf(std::as_const(rows)[at]), at);
    const auto byKey = [](const std::pair<Key, qsizetype>& a, const std::pair<Key, qsizetype>& b) {
        return a.first < b.first;
    };
    if (std::is_sorted(keyed.begin(), keyed.end(), byKey))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), byKey);
    ReportDetailStruct* const data = rows.data();
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (keyed[size_t(start)].second == start)
            continue;
        ReportDetailStruct held = std::move(data[start]);
        qsizetype at = start;
        while (keyed[size_t(at)].second != start) {
            const qsizetype from = keyed[size_t(at)].second;
            data[at] = std::move(data[from]);
            keyed[size_t(at)].second = at;
            at = from;
        }
        data[at] = std::move(held);
        keyed[size_t(at)].second = at;
    }
}
