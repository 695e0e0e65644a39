#include "HashGate.h"

#include <algorithm>
#include <utility>

namespace refserver {

HashGate::Place::Place(Place&& other) noexcept
    : gate_(std::exchange(other.gate_, nullptr))
{
}

HashGate::Place::~Place()
{
    if (gate_)
        gate_->leave();
}

HashGate::HashGate(int places, int waiting)
    : places_(std::max(1, places))
    , maxWaiting_(std::max(0, waiting))
{
}

std::optional<HashGate::Place> HashGate::enter(bool mayTurnAway)
{
    std::unique_lock lock(mutex_);
    if (busy_ >= places_ && mayTurnAway && waiting_ >= maxWaiting_)
        return std::nullopt;
    ++waiting_;
    freed_.wait(lock, [this] { return busy_ < places_; });
    --waiting_;
    ++busy_;
    return Place(*this);
}

void HashGate::leave()
{
    {
        const std::lock_guard lock(mutex_);
        --busy_;
    }
    freed_.notify_one();
}

} // namespace refserver
