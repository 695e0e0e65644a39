#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ServerClock.h"
#include "ServerDb.h"
#include "SmsDemoFile.h"

namespace refserver {

// Six-digit codes for a mobile number: to verify an owner's number, or to log in with it.
// Nothing is sent from here: no text-message gateway is wired in (the demo writes them to its
// file). Codes are kept as an
// HMAC under a key of this run (on PostgreSQL, of every server that shares the database) and
// compared in constant time; with the test hooks the last
// code of each number is also kept in memory for the hook that reads it. Used under the
// database's writer lease.
class VerificationCodes {
public:
    static constexpr int digits = 6;
    static constexpr std::int64_t lifetime = 120;   // seconds
    static constexpr int maxTries = 5;
    static constexpr int perNumberPerHour = 5;
    static constexpr int perAddressPerHour = 10;

    // What a code is for; `owner` is the verifying user (0 for a login code).
    struct Purpose {
        const char* name;
        std::int64_t owner = 0;
    };
    static Purpose verify(std::int64_t owner) { return {"verify", owner}; }
    static Purpose login() { return {"login", 0}; }

    struct Issued {
        bool capped = false;          // no code: the hour's cap of the number or the address
        bool fresh = false;           // a new code; else the live one's time
        std::int64_t remaining = 0;   // seconds the code stays valid
    };
    enum class Check { Right, Wrong, NoCode };

    VerificationCodes(ServerDb& db, const ServerClock& clock, bool keepForHooks, SmsDemoFile& demo);

    // The live code's remaining seconds, else a new code unless a cap is reached.
    Issued issue(const Purpose& purpose, const std::string& mobile, const std::string& address);
    // A right code is used up; a wrong one counts a try, and the fifth ends the code.
    Check check(const Purpose& purpose, const std::string& mobile, const std::string& code);
    std::optional<std::string> lastCode(const std::string& mobile) const;

    // Eleven digits beginning with "09".
    static bool isMobileNumber(const std::string& text);

private:
    ServerDb& db_;
    const ServerClock& clock_;
    std::string key_;
    bool keepForHooks_;
    SmsDemoFile& demo_;
    mutable std::mutex lastMutex_;
    std::map<std::string, std::string> last_;
};

} // namespace refserver
