#pragma once

#include <cstddef>
#include <memory>
#include <utility>

// A 2 MiB block of fresh memory for containers that fill large arrays once. Where the system
// has huge pages the block asks for one, so that filling it faults once instead of once per
// 4 KiB page; elsewhere it is plain heap memory. The memory is left unwritten; the holder
// frees it.
class BigSlab {
public:
    static constexpr size_t kBytes = size_t(2) << 20;

    struct Free {
        void operator()(void* slab) const;
    };
    using Ptr = std::unique_ptr<void, Free>;

    // Throws std::bad_alloc when no memory is left.
    static Ptr make();
    // Asks for huge pages for the whole 2 MiB blocks inside a large buffer that is about to be
    // filled once (a list reserved for its rows); nothing where the system has none.
    static void adviseHuge(const void* data, size_t bytes);
    // Room for `count` values in `list`, which is about to be filled once: laid out at once
    // rather than moved as it grows, in huge pages where the system has them.
    template <typename List>
    static void reserve(List& list, size_t count)
    {
        list.reserve(decltype(list.size())(count));
        adviseHuge(std::as_const(list).data(), count * sizeof(typename List::value_type));
    }
};
