#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "core/KeyOrder.h"

namespace {

template <typename Key>
struct KeyedRow {
    Key key;
    QString text;  // the row's place as read, to tell equal keys apart
};
using Row = KeyedRow<qint64>;

// Orders `rows` under `less` as orderByKeys does and as a stable sort of the whole rows does.
template <typename Row, typename Less>
void expectAsStableSort(const QList<Row>& rows, Less less, const std::string& what)
{
    QList<Row> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [&](const Row& a, const Row& b) { return less(a.key, b.key); });
    QList<Row> ordered = rows;
    orderByKeys(ordered, [](const Row& row) { return row.key; }, less);
    QStringList got;
    QStringList want;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        got << ordered[i].text;
        want << expected[i].text;
    }
    EXPECT_EQ(got, want) << what;
}

// Against the stable sort of whole rows, over many ties, long cycles and rows already in
// place; integer keys in their natural order (radix) and under any other comparison, spans
// within a digit, across several, on both sides of 0, and the whole range of the key.
TEST(KeyOrderTest, EqualsAStableSortOfTheRows)
{
    const std::pair<const char*, std::function<qint64(int)>> spans[] = {
        {"1 key", [](int) { return 0; }},
        {"2 keys", [](int i) { return (i * 7919) % 2; }},
        {"7 keys", [](int i) { return (i * 7919) % 7; }},
        {"50 keys", [](int i) { return (i * 7919) % 50; }},
        {"3000 keys", [](int i) { return (i * 7919) % 3000; }},
        {"both signs", [](int i) { return qint64((i * 7919) % 61 - 30) * 1000000007; }},
        {"whole range", [](int i) {
             const qint64 extremes[] = {std::numeric_limits<qint64>::min(), -1, 0, 1, std::numeric_limits<qint64>::max()};
             return extremes[(i * 104729) % 5];
         }},
    };
    for (const auto& [name, keyOf] : spans) {
        QList<Row> rows;
        for (int i = 0; i < 3000; ++i)
            rows.append({keyOf(i), QString::number(i)});
        expectAsStableSort(rows, std::less<>(), name + std::string(", ascending"));
        expectAsStableSort(rows, std::greater<>(), name + std::string(", descending"));
        expectAsStableSort(rows, [](qint64 a, qint64 b) { return a / 3 > b / 3; }, name + std::string(", thirds descending"));
    }
    QList<Row> none;
    orderByKeys(none, [](const Row& row) { return row.key; }, std::less<>());
    EXPECT_TRUE(none.isEmpty());
    QList<Row> one = {{-5, "a"}};
    orderByKeys(one, [](const Row& row) { return row.key; }, std::greater<>());
    EXPECT_EQ(one.first().text, "a");
}

// Amounts: all whole (by radix, as integers), or not (by comparison), against the stable sort.
TEST(KeyOrderTest, AmountsEqualAStableSortOfTheRows)
{
    const double big = 9007199254740992.0;  // 2^53, where doubles start to skip integers
    const std::pair<const char*, std::function<double(int)>> spans[] = {
        {"whole, both signs", [](int i) { return double((i * 7919) % 97 - 48) * 1000; }},
        {"whole, zero of both signs", [](int i) { return i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : double(i % 5); }},
        {"whole, beyond 2^53", [big](int i) { return (i % 2 == 0 ? big * 4 : -big * 2) + double(i % 7) * 4; }},
        {"whole, the integers' edges", [](int i) {
             const double edges[] = {-9223372036854774784.0, -1, 0, 9223372036854774784.0};  // the doubles nearest ±2^63 within
             return edges[(i * 104729) % 4];
         }},
        {"one amount with a fraction", [](int i) { return i == 1500 ? 0.5 : double((i * 7919) % 50); }},
        {"2^63, beyond an integer", [](int i) { return i % 2 == 0 ? 9223372036854775808.0 : double(i % 11); }},
        {"infinities", [](int i) {
             const double ends[] = {-std::numeric_limits<double>::infinity(), 3, std::numeric_limits<double>::infinity()};
             return ends[i % 3];
         }},
    };
    for (const auto& [name, keyOf] : spans) {
        QList<KeyedRow<double>> rows;
        for (int i = 0; i < 3000; ++i)
            rows.append({keyOf(i), QString::number(i)});
        expectAsStableSort(rows, std::less<>(), name + std::string(", ascending"));
        expectAsStableSort(rows, std::greater<>(), name + std::string(", descending"));
    }
}

} // namespace
