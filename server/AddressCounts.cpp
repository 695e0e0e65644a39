/*
 * Gives all connections of one address the same Counts object, remembered weakly so that the map
 * does not keep it alive.
 */
#include "AddressCounts.h"

namespace refserver {

std::shared_ptr<Connection::Counts> AddressCounts::of(const std::string& address)
{
    const std::lock_guard lock(mutex_);
    std::weak_ptr<Connection::Counts>& kept = counts_[address];
    std::shared_ptr<Connection::Counts> counts = kept.lock();
    if (!counts) {
        // The deleter uses this, so the AddressCounts must outlive the Counts it hands out. It
        // also locks mutex_, so the last holder must not let go while that is held.
        counts = std::shared_ptr<Connection::Counts>(new Connection::Counts, [this, address](Connection::Counts* gone) {
            delete gone;
            forget(address);
        });
        kept = counts;
    }
    return counts;
}

void AddressCounts::forget(const std::string& address)
{
    const std::lock_guard lock(mutex_);
    // The address may have connected again meanwhile, with counts of its own.
    if (const auto found = counts_.find(address); found != counts_.end() && found->second.expired())
        counts_.erase(found);
}

} // namespace refserver
