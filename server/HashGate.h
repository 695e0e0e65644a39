#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace refserver {

// Password hashes computed at once: each takes a core for a while, so a flood of sign-ins
// leaves the other cores to everything else. A check that finds too many waiting already is
// turned away rather than hold its worker. The latest hashes' times are kept, so that a check
// that needs no hash can take as long as one that does.
class HashGate {
public:
    using Clock = std::chrono::steady_clock;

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
            , taken_(Clock::now())
        {
        }

        HashGate* gate_;
        Clock::time_point taken_;
    };

    HashGate(int places, int waiting);

    // Waits for a place; nothing when `mayTurnAway` and as many wait as may.
    std::optional<Place> enter(bool mayTurnAway);
    // How long a check entering now would take, its wait for a place included, as the latest
    // hashes took (one after another of them, so that it varies as they do); nothing when it
    // would be turned away.
    std::optional<Clock::duration> likeAHash();

private:
    void leave(Clock::duration hashed);
    bool turnsAway() const { return busy_ >= places_ && waiting_ >= maxWaiting_; }

    const int places_;
    const int maxWaiting_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int busy_ = 0;
    int waiting_ = 0;
    std::array<Clock::duration, 16> hashed_{};
    size_t hashes_ = 0;   // ever timed; the latest are in `hashed_`, round
    size_t drawn_ = 0;
};

} // namespace refserver
