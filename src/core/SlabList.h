#pragma once

#include <QtGlobal>

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

#include "core/BigSlab.h"

// Values appended once, read back by position. A long read is written in 2 MiB slabs that
// never move (in huge pages where the system has them) instead of being copied at every
// growth of one block; a short one, the most common, stays in a plain list that grows as
// it fills (64 KiB at the most) and takes no slab.
template <typename T>
class SlabList {
public:
    void append(const T& value)
    {
        if (size_ < kFirst) {
            first_.push_back(value);
        } else {
            if ((size_ - kFirst) % kPerSlab == 0)
                slabs_.push_back(BigSlab::make());
            new (slab(size_)) T(value);
        }
        ++size_;
    }
    qsizetype size() const { return size_; }
    T& operator[](qsizetype i) { return i < kFirst ? first_[size_t(i)] : *std::launder(static_cast<T*>(slab(i))); }
    const T& operator[](qsizetype i) const
    {
        return i < kFirst ? first_[size_t(i)] : *std::launder(static_cast<const T*>(slab(i)));
    }

private:
    static constexpr qsizetype kFirst = std::max<qsizetype>(1, qsizetype((64 << 10) / sizeof(T)));
    static constexpr qsizetype kPerSlab = qsizetype(BigSlab::kBytes / sizeof(T));
    static_assert(std::is_trivially_destructible_v<T> && kPerSlab > 0);

    // The place of value i (past the first ones) in its slab.
    void* slab(qsizetype i) const
    {
        return static_cast<T*>(slabs_[size_t((i - kFirst) / kPerSlab)].get()) + (i - kFirst) % kPerSlab;
    }

    std::vector<T> first_;
    std::vector<BigSlab::Ptr> slabs_;
    qsizetype size_ = 0;
};
