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

    template <typename Each>
    void forEach(const List& list, Each each)
    {
        qint32 left = list.size;
        for (qint32 at = list.head; left > 0; at = block(at).next)
            for (int i = 0; i < kBlock && left > 0; ++i, --left)
                each(*std::launder(reinterpret_cast<const T*>(block(at).slot(i))));
    }

private:
    static constexpr int kBlock = 8;
    // Left unwritten until a value is put in it.
    struct Block {
        alignas(T) std::byte values[kBlock * sizeof(T)];
        qint32 next;
        std::byte* slot(int i) { return values + i * sizeof(T); }
    };
    static constexpr qint32 kSlab = qint32(BigSlab::kBytes / sizeof(Block));
    static_assert(std::is_trivially_destructible_v<T> && kSlab > 0);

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
