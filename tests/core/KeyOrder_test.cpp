#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>

#include "core/KeyOrder.h"

namespace {

struct Row {
    int key;
    QString text;  // the row's place as read, to tell equal keys apart
};

// Against the stable sort of whole rows, over many ties, long cycles and rows already in place.
TEST(KeyOrderTest, EqualsAStableSortOfTheRows)
{
    for (const int keys : {1, 2, 7, 50, 3000}) {
        QList<Row> rows;
        for (int i = 0; i < 3000; ++i)
            rows.append({(i * 7919) % keys, QString::number(i)});
        for (const bool descending : {false, true}) {
            QList<Row> expected = rows;
            const auto less = [descending](int a, int b) { return descending ? a > b : a < b; };
            std::stable_sort(expected.begin(), expected.end(), [&](const Row& a, const Row& b) { return less(a.key, b.key); });
            QList<Row> ordered = rows;
            orderByKeys(ordered, [](const Row& row) { return row.key; }, less);
            QStringList got;
            QStringList want;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                got << ordered[i].text;
                want << expected[i].text;
            }
            EXPECT_EQ(got, want) << keys << " keys, descending " << descending;
        }
    }
    QList<Row> none;
    orderByKeys(none, [](const Row& row) { return row.key; }, std::less<>());
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
