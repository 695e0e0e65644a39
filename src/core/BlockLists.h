#pragma once

#include <QtGlobal>

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "core/BigSlab.h"

// Many lists filled at once, each in the order its values came, in blocks of a few values
// cut from large slabs: no list grows or moves, and memory is taken only as it fills.
template <typename T>
class BlockLists {
public:
    struct List {
        qint32 head = -1;
        qint32 tail = -1;
        qint32 size = 0;
    };

    void add(List& list, const T& value)
    {
        if (list.size % kBlock == 0) {
            const qint32 fresh = newBlock();
            (list.tail < 0 ? list.head : block(list.tail).next) = fresh;
            list.tail = fresh;
        }
        new (block(list.tail).slot(list.size % kBlock)) T(value);
        ++list.size;
    }

    // Asks for the place the list's next value goes to be brought to the cache ahead of `add`
    // (a list's blocks lie among all the others', so its last one is rarely still there).
    void prefetchTail(const List& list)
    {
        if (list.size % kBlock != 0)
            __builtin_prefetch(block(list.tail).slot(list.size % kBlock), 1);
    }

    // The same for the list's first block, ahead of `forEach`.
    void prefetchHead(const List& list) { prefetchBlock(list.head, list.size); }

    template <typename Each>
    void forEach(const List& list, Each each)
    {
        qint32 left = list.size;
        for (qint32 at = list.head; left > 0; at = block(at).next) {
            // The next block comes in while this one is read.
            if (left > kBlock)
                prefetchBlock(block(at).next, left - kBlock);
            for (int i = 0; i < kBlock && left > 0; ++i, --left)
                each(*std::launder(reinterpret_cast<const T*>(block(at).slot(i))));
        }
    }

private:
    static constexpr int kBlock = 8;
    static constexpr size_t kLine = 64;
    // Left unwritten until a value is put in it.
    struct Block {
        alignas(T) std::byte values[kBlock * sizeof(T)];
        qint32 next;
        std::byte* slot(int i) { return values + i * sizeof(T); }
    };
    static constexpr qint32 kSlab = qint32(BigSlab::kBytes / sizeof(Block));
    static_assert(std::is_trivially_destructible_v<T> && kSlab > 0);

    // The cache lines of block `at` that hold its first `values` values.
    void prefetchBlock(qint32 at, qint32 values)
    {
        if (values <= 0)
            return;
        const std::byte* const first = block(at).slot(0);
        const std::byte* const last = block(at).slot(values < kBlock ? values - 1 : kBlock - 1) + sizeof(T) - 1;
        for (const std::byte* line = first; line <= last; line += kLine)
            __builtin_prefetch(line);
        __builtin_prefetch(last);
    }

    qint32 newBlock()
    {
        if (blocks_ % kSlab == 0)
            slabs_.push_back(BigSlab::make());
        return blocks_++;
    }
    Block& block(qint32 at) { return static_cast<Block*>(slabs_[size_t(at / kSlab)].get())[at % kSlab]; }

    std::vector<BigSlab::Ptr> slabs_;
    qint32 blocks_ = 0;
};
