#include <gtest/gtest.h>

#include "core/SlabList.h"

namespace {

// The size of a statement row: the first block holds a few hundred, each slab some
// eighteen thousand.
struct Row {
    qint64 id = 0;
    double values[12]{};
};

// Every value reads back by its position, in the first block, across the step into the
// slabs and across slabs, and changed in place stays changed.
TEST(SlabList, ValuesReadBackByPositionAcrossBlocks)
{
    constexpr qsizetype kCount = 50'000;
    SlabList<Row> rows;
    EXPECT_EQ(rows.size(), 0);
    for (qsizetype i = 0; i < kCount; ++i)
        rows.append({.id = i, .values = {double(i) / 4}});
    ASSERT_EQ(rows.size(), kCount);
    for (qsizetype i = 0; i < kCount; ++i) {
        ASSERT_EQ(rows[i].id, i);
        ASSERT_EQ(rows[i].values[0], double(i) / 4);
    }
    rows[kCount - 1].id = -1;
    const SlabList<Row>& read = rows;
    EXPECT_EQ(read[kCount - 1].id, -1);
    EXPECT_EQ(read[kCount - 2].id, kCount - 2);
}

} // namespace
