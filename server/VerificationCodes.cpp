/*
 * Issues short-lived numeric codes and checks them against the verify_code table. issue() reports
 * the time left on a live code or, within the hourly caps, stores a new one; check() finds the
 * live row and either marks it used or counts a failed try. Both select it with kLive, so they
 * agree on what is live. Each reads first and writes in a later statement, which is why callers
 * must hold the writer lease throughout.
 */
#include "VerificationCodes.h"

#include <algorithm>

#include "Secrets.h"

namespace refserver {

namespace {

// Purpose and owner are part of the match, so a login code cannot verify a number. Callers read
// the columns by position: 0 is the id, 1 the MAC, 2 the expiry.
constexpr const char* kLive = "SELECT id, code_mac, expires FROM verify_code WHERE purpose = ? AND owner = ? AND mobile = ? "
                              "AND used = 0 AND tries < ? AND expires > ? ORDER BY id DESC LIMIT 1";

} // namespace

VerificationCodes::VerificationCodes(ServerDb& db, const ServerClock& clock, bool keepForHooks, SmsDemoFile& demo)
    : db_(db)
    , clock_(clock)
    , key_(Secrets::randomHex(32))
    , keepForHooks_(keepForHooks)
    , demo_(demo)
{
    // Servers that share a database check each other's codes: they share the key, made once.
    if (db_.engine() == ServerDb::Engine::Postgres) {
        const auto lease = db_.lock();
        db_.exec("CREATE TABLE IF NOT EXISTS server_key(name TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL)");
        // The first server's key stays: a later server's insert does nothing, and the select below
        // replaces its own random key with the stored one.
        db_.run("INSERT INTO server_key(name, value) VALUES('codes', ?) ON CONFLICT(name) DO NOTHING", key_);
        Statement shared = db_.query("SELECT value FROM server_key WHERE name = 'codes'");
        shared.step();
        key_ = shared.text(0);
    }
    // The two indexes serve the hourly counts in issue(), by mobile and by address.
    db_.exec(R"(
CREATE TABLE IF NOT EXISTS verify_code(
  id INTEGER PRIMARY KEY,
  purpose TEXT NOT NULL,
  owner INTEGER NOT NULL,
  mobile TEXT NOT NULL,
  address TEXT NOT NULL,
  code_mac TEXT NOT NULL,
  created INTEGER NOT NULL,
  expires INTEGER NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0,
  used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS verify_code_mobile ON verify_code(mobile, created);
CREATE INDEX IF NOT EXISTS verify_code_address ON verify_code(address, created);
)");
}

bool VerificationCodes::isMobileNumber(const std::string& text)
{
    return text.size() == 11 && text.starts_with("09")
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

VerificationCodes::Issued VerificationCodes::issue(const Purpose& purpose, const std::string& mobile,
                                                   const std::string& address)
{
    const std::int64_t now = clock_.now();
    Statement live = db_.query(kLive, purpose.name, purpose.owner, mobile, maxTries, now);
    // No second code is made while one is live. A code issued at 1000 expires at 1120, so asking
    // again at 1030 returns 90 seconds with fresh left false.
    if (live.step())
        return {.remaining = live.integer(2) - now};

    // Used and expired codes count too, for every purpose, so using up a code does not free a
    // place under the cap. The column name is joined into the SQL and must stay a literal; the
    // value is bound.
    const auto countSince = [&](const char* column, const std::string& value) {
        Statement count = db_.query(std::string("SELECT COUNT(*) FROM verify_code WHERE ") + column + " = ? AND created > ?",
                                    value, now - 3600);
        count.step();
        return count.integer(0);
    };
    if (countSince("mobile", mobile) >= perNumberPerHour || countSince("address", address) >= perAddressPerHour)
        return {.capped = true};

    const std::string code = Secrets::randomDigits(digits);
    db_.run("INSERT INTO verify_code(purpose, owner, mobile, address, code_mac, created, expires) VALUES(?, ?, ?, ?, ?, ?, ?)",
            purpose.name, purpose.owner, mobile, address, Secrets::hmacSha256(key_, code), now, now + lifetime);
    if (keepForHooks_) {
        // last_ has a mutex of its own because lastCode() reads it without taking the database
        // lease.
        const std::lock_guard lock(lastMutex_);
        last_[mobile] = code;
    }
    demo_.append(ServerClock::localText(now), mobile, "کد تایید: " + code);
    return {.fresh = true, .remaining = lifetime};
}

VerificationCodes::Check VerificationCodes::check(const Purpose& purpose, const std::string& mobile,
                                                  const std::string& code)
{
    Statement live = db_.query(kLive, purpose.name, purpose.owner, mobile, maxTries, clock_.now());
    if (!live.step())
        return Check::NoCode;
    const std::int64_t id = live.integer(0);
    if (Secrets::equal(live.text(1), Secrets::hmacSha256(key_, code))) {
        // Once marked used, the row no longer matches kLive, so the same code cannot pass twice.
        db_.run("UPDATE verify_code SET used = 1 WHERE id = ?", id);
        return Check::Right;
    }
    // The fifth wrong try brings tries to maxTries and kLive stops matching: a sixth check gets
    // NoCode even with the right code.
    db_.run("UPDATE verify_code SET tries = tries + 1 WHERE id = ?", id);
    return Check::Wrong;
}

std::optional<std::string> VerificationCodes::lastCode(const std::string& mobile) const
{
    const std::lock_guard lock(lastMutex_);
    const auto found = last_.find(mobile);
    return found == last_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace refserver
