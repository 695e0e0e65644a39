#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "HashGate.h"
#include "ServerClock.h"
#include "ServerDb.h"
#include "ServerLimits.h"

namespace refserver {

struct ShopRecord {
    std::int64_t id = 0;
    std::string shopCode;
    std::string name;    // the store name
    std::string mobile;
    bool mobileValid = false;
};

// An owner or a staff member: one user name space for both.
struct UserRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::string userName;
    std::string passHash;
    bool isStaff = false;
    std::string name;
    std::string phone;
    std::string info;
    std::string permitions;
    std::string lastSeen;
};

struct SessionRecord {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string publicId;    // names the session to others than its own device
    std::string deviceModel;
    std::string ip;
    std::string lastSeen;
};

// Shops, their owners and staff, and the sessions each login opens. Passwords are kept as
// salted PBKDF2 hashes and tokens as SHA-256 digests; a password once checked is remembered
// (as an HMAC under a key of this run) so that the next request of the same user does not pay
// for PBKDF2 again. Reads run under the caller's database lease; what hashes a password
// computes the hash first and then takes the writer itself, so that no lease is held while
// PBKDF2 runs (unless the caller holds one).
class Accounts {
public:
    static constexpr size_t minUserName = 5;
    static constexpr size_t minPassword = 5;

    Accounts(ServerDb& db, const ServerClock& clock, int iterations, const ServerLimits& limits);

    // At least 5 characters, each an English letter, a digit or "_".
    static bool isValidUserName(std::string_view name);
    // Every text is short enough for an account to keep (names, passwords, phone, note).
    bool fits(std::initializer_list<std::string_view> texts) const;
    bool isUserNameTaken(std::string_view name);

    struct NewOwner {
        std::string userName;
        std::string password;
        std::string storeName;
        std::string mobile;
    };
    // Nothing when the user name is taken.
    std::optional<UserRecord> createOwner(const NewOwner& owner);
    struct NewStaff {
        std::int64_t shopId = 0;
        std::string userName;
        std::string password;
        std::string name;
        std::string phone;
        std::string info;
        std::string permitions;
    };
    std::optional<UserRecord> createStaff(const NewStaff& staff);
    void updateStaffDetails(const UserRecord& staff);
    // Another mobile number than the stored one is no longer verified.
    void updateShop(std::int64_t shopId, const std::string& name, const std::string& mobile);
    void setMobileValid(std::int64_t shopId, bool valid);
    // The owners whose shop has this number, verified.
    std::vector<UserRecord> ownersWithVerifiedMobile(const std::string& mobile);
    void setPassword(std::int64_t userId, std::string_view password);
    // Removes the user with every session.
    void removeUser(std::int64_t userId);

    std::optional<UserRecord> user(std::string_view userName);
    std::optional<UserRecord> userById(std::int64_t id);
    std::vector<UserRecord> staffOf(std::int64_t shopId);
    std::optional<ShopRecord> shop(std::int64_t id);
    std::optional<ShopRecord> shopByCode(std::string_view code);
    std::optional<UserRecord> ownerOf(std::int64_t shopId);

    enum class Check { Right, Wrong, Busy };
    struct Checked {
        Check check = Check::Wrong;
        // A wrong one's answer goes no sooner than this.
        std::optional<HashGate::Clock::time_point> answerAt;
    };
    // The user's password, or an app password whose session is still open. For no user, any
    // password is wrong without a hash, so that a storm of unknown names leaves the hashing to
    // real sign-ins, and answered as late as a wrong one's hash would be. Busy when too many
    // checks wait for a hash already. Best called outside any lease: a password not remembered
    // costs PBKDF2.
    Checked checkPassword(const std::optional<UserRecord>& user, std::string_view password);

    // App passwords, given by the mobile login in place of the real password: random,
    // kept hashed, unbound until the next sign-in with them opens a session (within
    // appPasswordWindow seconds), then valid as long as that session.
    static constexpr std::int64_t appPasswordWindow = 600;
    std::string createAppPassword(std::int64_t userId);
    // The unbound app password of the user that `password` is, if any.
    std::optional<std::int64_t> unboundAppPassword(std::int64_t userId, std::string_view password);
    void bindAppPassword(std::int64_t appPasswordId, std::int64_t sessionId);

    struct OpenedSession {
        std::int64_t id = 0;
        std::string token;
    };
    // The device model is kept to its first `textChars` bytes.
    OpenedSession openSession(std::int64_t userId, std::string_view deviceModel, std::string_view ip);
    std::optional<SessionRecord> liveSession(std::int64_t userId, std::string_view token);
    std::vector<SessionRecord> sessions(std::int64_t userId);
    int sessionCount(std::int64_t userId);
    void endSession(std::int64_t sessionId);
    void endSessions(std::int64_t userId);
    // False when no session has this token.
    bool endSessionWithToken(std::string_view token);
    // Ends the user's session named by its token or its public id; false when the user has none so named.
    bool endSessionOf(std::int64_t userId, std::string_view tokenOrPublicId);
    // The user was seen now, through this session when there is one: written at once by the
    // writer's holder, else kept until flushSeen finds the writer free.
    void touch(std::int64_t userId, std::optional<std::int64_t> sessionId);
    void flushSeen();
    // The kept times, written within the transaction of the writer's holder: no commit of their own.
    void writeKeptSeen();

    std::string now() const { return ServerClock::localText(clock_.now()); }

private:
    std::string hashPassword(std::string_view password);
    // Under the writer's lease.
    UserRecord insertUser(std::int64_t shopId, const std::string& userName, const std::string& passHash, bool isStaff);
    std::optional<UserRecord> readUser(Statement& statement);
    bool boundAppPassword(std::int64_t userId, std::string_view password);
    // Last-seen times by user or session id.
    using Seen = std::map<std::int64_t, std::string>;
    void writeSeen(const Seen& users, const Seen& sessions);

    ServerDb& db_;
    const ServerClock& clock_;
    int iterations_;
    const size_t textChars_;
    HashGate hashing_;
    std::string cacheKey_;
    std::mutex checkedMutex_;
    std::unordered_map<std::int64_t, std::string> checked_;
    std::mutex seenMutex_;
    Seen seenUsers_;   // not yet written
    Seen seenSessions_;
};

} // namespace refserver
