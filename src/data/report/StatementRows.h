#pragma once

#include <memory>
#include <vector>

#include "data/report/StatementReport.h"

// A statement's rows as they are read, in blocks that never move: a year of a store's
// movements is written here once and copied once, in order, into the report's list,
// instead of being copied again at every growth of one block.
class StatementRows {
public:
    using Row = StatementReport::Struct;

    void append(const Row& row)
    {
        if ((size_ & kMask) == 0)
            blocks_.push_back(std::make_unique<Row[]>(kBlock));
        blocks_.back()[size_ & kMask] = row;
        ++size_;
    }
    qsizetype size() const { return size_; }
    Row& operator[](qsizetype i) { return blocks_[size_t(i >> kShift)][i & kMask]; }
    const Row& operator[](qsizetype i) const { return blocks_[size_t(i >> kShift)][i & kMask]; }

private:
    static constexpr qsizetype kShift = 12;
    static constexpr qsizetype kBlock = qsizetype(1) << kShift;
    static constexpr qsizetype kMask = kBlock - 1;

    std::vector<std::unique_ptr<Row[]>> blocks_;
    qsizetype size_ = 0;
};
