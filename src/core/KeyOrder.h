#pragma once

#include <QList>

#include <algorithm>
#include <utility>
#include <vector>

// Orders `rows` stably by `key(row)` under `less`: the keys are sorted beside the rows'
// places, then each row is moved once into its place along the permutation's cycles, in
// the list's own memory. Neither is a whole row moved at each step of the sort, nor are the
// rows copied into a second list (fresh memory for thousands of rows costs more than the sort).
template <typename Row, typename Key, typename Less>
void orderByKeys(QList<Row>& rows, Key key, Less less)
{
    if (rows.isEmpty())
        return;
    std::vector<std::pair<decltype(key(rows.first())), qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(key(rows.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
    // Place j takes the row read at keys[j].second; a place done points at itself.
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (keys[size_t(start)].second == start)
            continue;
        Row held = std::move(rows[start]);
        qsizetype at = start;
        for (;;) {
            const qsizetype from = std::exchange(keys[size_t(at)].second, at);
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
}
