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

struct Row {
    qint64 key;
    QString text;  // the row's place as read, to tell equal keys apart
};

// Orders `rows` under `less` as orderByKeys does and as a stable sort of the whole rows does.
template <typename Less>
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

} // namespace
