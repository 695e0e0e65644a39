#pragma once

#include <QtGlobal>

#include <new>
#include <type_traits>
#include <vector>

#include "core/BigSlab.h"

// Values appended once, in 2 MiB slabs that never move: a long read is written here once
// (in huge pages where the system has them) instead of being copied at every growth of
// one block, and read back by position.
template <typename T>
class SlabList {
public:
    void append(const T& value)
    {
        if (size_ % kPerSlab == 0)
            slabs_.push_back(BigSlab::make());
        new (slot(size_)) T(value);
        ++size_;
    }
    qsizetype size() const { return size_; }
    T& operator[](qsizetype i) { return *std::launder(static_cast<T*>(slot(i))); }
    const T& operator[](qsizetype i) const { return *std::launder(static_cast<const T*>(slot(i))); }

private:
    static constexpr qsizetype kPerSlab = qsizetype(BigSlab::kBytes / sizeof(T));
    static_assert(std::is_trivially_destructible_v<T> && kPerSlab > 0);

    void* slot(qsizetype i) const { return static_cast<T*>(slabs_[size_t(i / kPerSlab)].get()) + i % kPerSlab; }

    std::vector<BigSlab::Ptr> slabs_;
    qsizetype size_ = 0;
};
