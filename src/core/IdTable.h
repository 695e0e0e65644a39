#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// Values by random ids, each in its slot of one flat table with its id (open addressing),
// so that finding a row's value is one read of memory. `Value` has an `id` and a `number`,
// negative while its slot is free.
template <typename Value>
class IdTable {
public:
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

    // Asks for the slot of `id` to be brought to the cache ahead of its use.
    void prefetch(qint64 id) const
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
    Value& slotFor(qint64 id)
    {
        for (size_t i = home(id);; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].number < 0 || slots_[i].id == id)
                return slots_[i];
    }

    size_t home(qint64 id) const { return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> (64 - bits_)); }

    void grow()
    {
        std::vector<Value> old(size_t(1) << ++bits_);
        old.swap(slots_);
        for (const Value& value : old)
            if (value.number >= 0)
                slotFor(value.id) = value;
    }

    std::vector<Value> slots_;
    size_t used_ = 0;
    int bits_ = 9;
};
