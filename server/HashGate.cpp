/*
 * Counts the busy places under one mutex: enter() sleeps until one is free, and the Place it
 * returns gives it back on destruction, with the time it was held. Those times fill a ring of
 * sixteen, from which likeAHash() draws its estimates.
 */
#include "HashGate.h"

#include <algorithm>
#include <utility>

namespace refserver {

// The emptied source has a null gate, so one place is not given back twice.
HashGate::Place::Place(Place&& other) noexcept
    : gate_(std::exchange(other.gate_, nullptr))
    , taken_(other.taken_)
{
}

HashGate::Place::~Place()
{
    if (gate_)
        gate_->leave(Clock::now() - taken_);
}

HashGate::HashGate(int places, int waiting)
    : places_(std::max(1, places))
    , maxWaiting_(std::max(0, waiting))
{
}

std::optional<HashGate::Place> HashGate::enter(bool mayTurnAway)
{
    std::unique_lock lock(mutex_);
    if (mayTurnAway && turnsAway())
        return std::nullopt;
    ++waiting_;
    freed_.wait(lock, [this] { return busy_ < places_; });
    --waiting_;
    ++busy_;
    return Place(*this);
}

std::optional<HashGate::Clock::duration> HashGate::likeAHash()
{
    const std::lock_guard lock(mutex_);
    if (turnsAway())
        return std::nullopt;
    if (hashes_ == 0)
        return Clock::duration();
    const Clock::duration hash = hashed_[drawn_++ % std::min(hashes_, hashed_.size())];
    // The checks ahead of it, past the places, each wait for a place's turn.
    const int ahead = std::max(0, busy_ + waiting_ + 1 - places_);
    // With 4 places, 4 busy and 1 waiting, ahead is 2: a hash of 100 ms gives 100 + 200 / 4 = 150
    // ms.
    return hash + hash * ahead / places_;
}

void HashGate::leave(Clock::duration hashed)
{
    {
        const std::lock_guard lock(mutex_);
        --busy_;
        hashed_[hashes_++ % hashed_.size()] = hashed;
    }
    freed_.notify_one();
}

} // namespace refserver
