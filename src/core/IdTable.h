#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "core/BigSlab.h"

// Values by random ids, each in its slot of one flat table with its id (open addressing),
// so that finding a row's value is one read of memory. `Value` has an `id` and a `number`,
// negative while its slot is free.
template <typename Value>
class IdTable {
public:
    // Room for `count` values at once, so that filling them never moves the table.
    void reserve(size_t count)
    {
        int bits = bits_;
        while (size_t(1) << bits < 2 * (count + 1))
            ++bits;
        if (bits > bits_ || slots_.empty())
            rehash(bits);
    }

    // The value of `id`; a new one gets `fresh` as its number.
    Value& at(qint64 id, qint32 fresh)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        Value& slot = slotFor(id);
        if (slot.number < 0) {
            slot.id = id;
            slot.number = fresh;
            ++used_;
        }
        return slot;
    }

    // The value of `id`, or nullptr while it has none.
    Value* find(qint64 id) { return const_cast<Value*>(std::as_const(*this).find(id)); }
    const Value* find(qint64 id) const
    {
        if (slots_.empty())
            return nullptr;
        const Value& slot = slotFor(id);
        return slot.number < 0 ? nullptr : &slot;
    }

    size_t size() const { return used_; }

    // Asks for the slot of `id` to be brought to the cache ahead of its use. Always inlined,
    // here and in the callers that wrap it: a call that only prefetches counts for the
    // compiler as doing nothing, and is dropped.
    [[gnu::always_inline]] void prefetch(qint64 id) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[home(id)]);
    }

    template <typename Each>
    void forEach(Each each)
    {
        for (Value& slot : slots_)
            if (slot.number >= 0)
                each(slot);
    }

private:
    // The slot holding `id`, or the free one where it goes.
    Value& slotFor(qint64 id) { return const_cast<Value&>(std::as_const(*this).slotFor(id)); }
    const Value& slotFor(qint64 id) const
    {
        for (size_t i = home(id);; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].number < 0 || slots_[i].id == id)
                return slots_[i];
    }

    size_t home(qint64 id) const { return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> (64 - bits_)); }

    void grow() { rehash(slots_.empty() ? bits_ : bits_ + 1); }

    void rehash(int bits)
    {
        Slots old(size_t(1) << bits);
        bits_ = bits;
        old.swap(slots_);
        for (const Value& value : old)
            if (value.number >= 0)
                slotFor(value.id) = value;
    }

    // A large table is written whole as it is made: in huge pages where the system has them,
    // one fault per 2 MiB instead of one per 4 KiB.
    template <typename T>
    struct HugeAllocator {
        using value_type = T;
        template <typename U>
        struct rebind {
            using other = HugeAllocator<U>;
        };
        HugeAllocator() = default;
        template <typename U>
        HugeAllocator(const HugeAllocator<U>&) {}
        T* allocate(size_t n)
        {
            const size_t bytes = n * sizeof(T);
            if (bytes < BigSlab::kBytes)
                return static_cast<T*>(::operator new(bytes));
            const size_t slabs = (bytes + BigSlab::kBytes - 1) / BigSlab::kBytes;
            void* const data = std::aligned_alloc(BigSlab::kBytes, slabs * BigSlab::kBytes);
            if (!data)
                throw std::bad_alloc();
            BigSlab::adviseHuge(data, bytes);
            return static_cast<T*>(data);
        }
        void deallocate(T* data, size_t n)
        {
            if (n * sizeof(T) < BigSlab::kBytes)
                ::operator delete(data);
            else
                std::free(data);
        }
        bool operator==(const HugeAllocator&) const { return true; }
    };
    using Slots = std::vector<Value, HugeAllocator<Value>>;

    Slots slots_;
    size_t used_ = 0;
    int bits_ = 9;
};
