#pragma once

#include <QList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/RadixOrder.h"

namespace keyorder {

// Moves each row once into its place along the order's cycles, in the list's own memory:
// place j takes the row read at `from(j)`; a place done is pointed at itself.
template <typename Row, typename From>
void placeRows(QList<Row>& rows, From from)
{
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (qsizetype(from(start)) == start)
            continue;
        Row held = std::move(rows[start]);
        qsizetype at = start;
        for (;;) {
            const qsizetype next = qsizetype(std::exchange(from(at), at));
            if (next == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[next]);
            at = next;
        }
    }
}

// A whole number within the range of a 64-bit integer: it converts exactly, each value to
// its own integer.
template <typename Floating>
bool isWhole(Floating number)
{
    return std::trunc(number) == number && std::abs(number) < Floating(9223372036854775808.0);  // 2^63
}

} // namespace keyorder

// Orders `rows` stably by `key(row)` under `less`: the keys are sorted beside the rows'
// places, then each row is moved once into its place along the permutation's cycles, in
// the list's own memory. Neither is a whole row moved at each step of the sort, nor are the
// rows copied into a second list (fresh memory for thousands of rows costs more than the sort).
// Integer keys in their natural order, either way, go by radix (see RadixOrder.h), and so do
// floating keys that are all whole.
template <typename Row, typename Key, typename Less>
void orderByKeys(QList<Row>& rows, Key key, Less less)
{
    if (rows.isEmpty())
        return;
    using K = std::decay_t<decltype(key(rows.first()))>;
    if constexpr (std::is_floating_point_v<K> && (std::is_same_v<Less, std::less<>> || std::is_same_v<Less, std::greater<>>)) {
        // Amounts are mostly whole: read as integers they keep their order and their ties
        // (-0 and 0 too), and take the radix.
        if (std::all_of(rows.cbegin(), rows.cend(), [&key](const Row& row) { return keyorder::isWhole(key(row)); })) {
            orderByKeys(rows, [&key](const Row& row) { return qint64(key(row)); }, less);
            return;
        }
    }
    if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool> && (std::is_same_v<Less, std::less<>> || std::is_same_v<Less, std::greater<>>)) {
        std::vector<quint64> from;
        if (radixOrder(from, rows.size(), [&rows, &key](qsizetype at) { return key(rows.at(at)); },
                       std::is_same_v<Less, std::greater<>>)) {
            keyorder::placeRows(rows, [&from](qsizetype at) -> quint64& { return from[size_t(at)]; });
            return;
        }
    }
    std::vector<std::pair<K, qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(key(rows.at(i)), i);
    // Equal keys keep the read order by their places: a stable order without a stable sort's buffer.
    std::sort(keys.begin(), keys.end(), [&less](const auto& a, const auto& b) {
        return less(a.first, b.first) || (!less(b.first, a.first) && a.second < b.second);
    });
    keyorder::placeRows(rows, [&keys](qsizetype at) -> qsizetype& { return keys[size_t(at)].second; });
}
