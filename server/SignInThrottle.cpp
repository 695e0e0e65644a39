/*
 * Slows down and then locks out repeated wrong passwords. begin() reads the entries of the name
 * and the address, decides the verdict and, for a try to be checked, counts it under way and
 * sleeps out its delay. The returned Try carries the keys; its destructor calls end(), which takes
 * the count back and records the outcome. One mutex guards the entries and counters, and it is
 * free during the sleep.
 */
#include "SignInThrottle.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace refserver {

namespace {

// Tries between two sweeps of the forgotten entries.
constexpr int kSweepEvery = 1024;

} // namespace

SignInThrottle::Try::Try(SignInThrottle* throttle, Verdict verdict, std::vector<std::string> keys)
    : throttle_(throttle)
    , verdict_(verdict)
    , keys_(std::move(keys))
{
}

// The source loses its throttle, so that only the new object ends the try.
SignInThrottle::Try::Try(Try&& other) noexcept
    : throttle_(std::exchange(other.throttle_, nullptr))
    , verdict_(other.verdict_)
    , keys_(std::move(other.keys_))
    , outcome_(other.outcome_)
{
}

SignInThrottle::Try::~Try()
{
    // Refused tries carry no keys and were never counted, so there is nothing to take back.
    if (throttle_ && !keys_.empty())
        throttle_->end(keys_, outcome_);
}

SignInThrottle::SignInThrottle(const ServerLimits& limits, const ServerClock& clock)
    : limits_(limits)
    , clock_(clock)
{
}

SignInThrottle::Try SignInThrottle::begin(const std::string& userName, const std::string& address)
{
    std::vector<std::string> keys{"n" + userName, "a" + address};
    int tries = 0;
    {
        const std::lock_guard lock(mutex_);
        const std::int64_t now = clock_.now();
        if (++begun_ % kSweepEvery == 0)
            forgetOld(now);
        for (const std::string& key : keys) {
            Entry& entry = entries_[key];
            if (entry.lockedUntil > now)
                return Try(this, Verdict::Locked, {});
            if (entry.lastFailure + limits_.lockoutSeconds <= now)
                entry.failures = 0;
            // Tries under way on one name are guesses sent at once; on one address they may be
            // many devices of one office signing in together.
            tries = std::max(tries, entry.failures + (key.front() == 'n' ? entry.underWay : 0));
        }
        // With lockoutTries at 10, 7 failures and 3 tries under way on the name refuse this one,
        // though no lockedUntil is set.
        if (tries >= limits_.lockoutTries)
            return Try(this, Verdict::Locked, {});
        const bool delayed = tries >= limits_.freeTries;
        // With 16 workers four tries may wait at once; with fewer than 8, one.
        if (delayed && delayed_ >= std::max(1, limits_.workers / 4))
            return Try(this, Verdict::Busy, {});
        delayed_ += delayed ? 1 : 0;
        // Counted before the mutex is released, so a simultaneous try already sees this one.
        for (const std::string& key : keys)
            ++entries_[key].underWay;
    }
    Try attempt(this, Verdict::Check, std::move(keys));
    if (tries < limits_.freeTries)
        return attempt;
    // With freeTries 3 and firstDelayMs 500, 5 tries give 500 << 2 = 2000 ms, or maxDelayMs if
    // that is less.
    const int doublings = std::min(tries - limits_.freeTries, 20);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::min<long long>(limits_.maxDelayMs, (long long)limits_.firstDelayMs << doublings)));
    const std::lock_guard lock(mutex_);
    --delayed_;
    return attempt;
}

// An outcome of None lowers underWay but leaves the failures as they are.
void SignInThrottle::end(const std::vector<std::string>& keys, Try::Outcome outcome)
{
    const std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.now();
    for (const std::string& key : keys) {
        Entry& entry = entries_[key];
        --entry.underWay;
        if (outcome == Try::Outcome::Wrong) {
            entry.lastFailure = now;
            if (++entry.failures >= limits_.lockoutTries) {
                entry.lockedUntil = now + limits_.lockoutSeconds;
                entry.failures = 0;
            }
        } else if (outcome == Try::Outcome::Right && key.front() == 'n') {
            // The right password clears its name; the address keeps its count.
            entry.failures = 0;
        }
        // The erase comes last because it ends the life of `entry`.
        if (entry.underWay == 0 && entry.failures == 0 && entry.lockedUntil <= now)
            entries_.erase(key);
    }
}

// The caller holds the mutex. Entries with tries under way must stay, since end() will still lower
// their count.
void SignInThrottle::forgetOld(std::int64_t now)
{
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        return entry.underWay == 0 && entry.lockedUntil <= now && entry.lastFailure + limits_.lockoutSeconds <= now;
    });
}

} // namespace refserver
