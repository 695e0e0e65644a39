#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

namespace refserver {

// Password hashes computed at once: each takes a core for a while, so a flood of sign-ins
// leaves the other cores to everything else. A check that finds too many waiting already is
// turned away rather than hold its worker.
class HashGate {
public:
    // A place to hash in, given back when it ends.
    class Place {
    public:
        Place(Place&& other) noexcept;
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        Place& operator=(Place&&) = delete;

    private:
        friend class HashGate;
        explicit Place(HashGate& gate)
            : gate_(&gate)
        {
        }

        HashGate* gate_;
    };

    HashGate(int places, int waiting);

    // Waits for a place; nothing when `mayTurnAway` and as many wait as may.
    std::optional<Place> enter(bool mayTurnAway);

private:
    void leave();

    const int places_;
    const int maxWaiting_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int busy_ = 0;
    int waiting_ = 0;
};

} // namespace refserver
