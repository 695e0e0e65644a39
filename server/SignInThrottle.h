#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ServerClock.h"
#include "ServerLimits.h"

namespace refserver {

// Wrong passwords, counted per user name and per address (whether the user exists or not):
// the first few tries are answered at once, each further one only after twice the delay of the
// one before, and enough failures lock the name or the address out for a while. A try of a
// name under way counts as a failure until it ends, so that guesses sent at once wait like
// guesses in a row.
// A delay holds a worker: past a quarter of the workers waiting so, a try is turned away as busy.
class SignInThrottle {
public:
    // What becomes of a try: its password is checked, or it is answered at once.
    enum class Verdict { Check, Locked, Busy };

    // One password try; counted as it ends.
    class Try {
    public:
        Try(Try&& other) noexcept;
        ~Try();
        Try(const Try&) = delete;
        Try& operator=(const Try&) = delete;
        Try& operator=(Try&&) = delete;

        Verdict verdict() const { return verdict_; }
        void succeeded() { outcome_ = Outcome::Right; }
        void failed() { outcome_ = Outcome::Wrong; }

    private:
        friend class SignInThrottle;
        enum class Outcome { None, Right, Wrong };
        Try(SignInThrottle* throttle, Verdict verdict, std::vector<std::string> keys);

        SignInThrottle* throttle_;
        Verdict verdict_;
        std::vector<std::string> keys_;   // counted under way: the tries checked
        Outcome outcome_ = Outcome::None;
    };

    // The reply code of a locked-out sign-in, and what the app shows of it.
    static constexpr const char* lockedCode = "too_many_tries";
    static constexpr const char* lockedMessage =
        "تعداد تلاش‌های ناموفق برای ورود بیش از حد مجاز است. لطفا دقایقی بعد دوباره تلاش کنید.";

    SignInThrottle(const ServerLimits& limits, const ServerClock& clock);

    // Waits as long as the earlier failures ask; a locked try at once when the name or the
    // address is locked out, or has as many tries under way as would lock it.
    Try begin(const std::string& userName, const std::string& address);
    // A try that is not throttled: the device holds a live session of the user.
    Try unthrottled() { return Try(nullptr, Verdict::Check, {}); }

private:
    struct Entry {
        int failures = 0;
        int underWay = 0;
        std::int64_t lastFailure = 0;
        std::int64_t lockedUntil = 0;
    };

    void end(const std::vector<std::string>& keys, Try::Outcome outcome);
    // Forgets failures older than a lock-out, and entries that hold nothing any more.
    void forgetOld(std::int64_t now);

    const ServerLimits& limits_;
    const ServerClock& clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;   // "n" + user name, "a" + address
    int begun_ = 0;
    int delayed_ = 0;   // tries waiting out their delay
};

} // namespace refserver
