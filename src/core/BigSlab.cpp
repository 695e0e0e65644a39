/*
 * Gets 2 MiB slabs aligned for huge pages where the system offers them, and plain heap memory
 * elsewhere. The same macro picks the branch in make() and in Free, so a slab is released the way
 * it was obtained.
 */
#include "core/BigSlab.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

void BigSlab::Free::operator()(void* slab) const
{
#ifdef MADV_HUGEPAGE
    munmap(slab, kBytes);
#else
    std::free(slab);
#endif
}

BigSlab::Ptr BigSlab::make()
{
#ifdef MADV_HUGEPAGE
    // Twice the size, so that an aligned slab fits inside; the rest is given back at once.
    void* const mapped = mmap(nullptr, 2 * kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::byte*>(mapped);
    // Distance to the next 2 MiB boundary: a mapping at 5 MiB has a lead of 1 MiB, the slab takes
    // 6 to 8 MiB, and the last 1 MiB is unmapped below.
    const size_t lead = (kBytes - reinterpret_cast<std::uintptr_t>(start) % kBytes) % kBytes;
    if (lead > 0)
        munmap(start, lead);
    munmap(start + lead + kBytes, kBytes - lead);
    madvise(start + lead, kBytes, MADV_HUGEPAGE);
    return Ptr(start + lead);
#else
    void* const slab = std::malloc(kBytes);
    if (!slab)
        throw std::bad_alloc();
    return Ptr(slab);
#endif
}

void BigSlab::adviseHuge([[maybe_unused]] const void* data, [[maybe_unused]] size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds the start up and the end down: 6 MiB from address 3 MiB gives 4 to 8 MiB.
    const std::uintptr_t first = (begin + kBytes - 1) / kBytes * kBytes;
    const std::uintptr_t last = (begin + bytes) / kBytes * kBytes;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
