/*
 * Stores shops, users, sessions and app passwords in the database and decides whether a password
 * or token holds. Constructing the object creates the tables and times one hash. checkPassword
 * goes from the cheapest test to the dearest, and openSession hands out a raw token of which the
 * table keeps just the digest; liveSession finds the session again by that digest. Beside the
 * database, two mutexes guard state in memory: the passwords already checked, and the last-seen
 * times waiting for flushSeen or writeKeptSeen.
 */
#include "Accounts.h"

#include <algorithm>

#include "Secrets.h"
#include "ServerTransaction.h"
#include "StaffRights.h"
#include "Utf8.h"

namespace refserver {

namespace {

constexpr size_t kCodeBytes = 16;   // tokens, shop codes and session ids: 128 bits

// IF NOT EXISTS lets this run at each start, but it also means that a column added here does not
// reach a table that already exists. No statement of this class deletes from app_password: its
// rows go by the cascades from session and account, so those clauses carry the rule that a bound
// app password lasts as long as its session.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS shop(
  id INTEGER PRIMARY KEY,
  shop_code TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  mobile TEXT NOT NULL DEFAULT '',
  mobile_valid INTEGER NOT NULL DEFAULT 0,
  created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS account(
  id INTEGER PRIMARY KEY,
  shop_id INTEGER NOT NULL REFERENCES shop(id),
  user_name TEXT NOT NULL UNIQUE,
  pass_hash TEXT NOT NULL,
  is_staff INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  info TEXT NOT NULL DEFAULT '',
  permitions TEXT NOT NULL DEFAULT '',
  last_seen TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS account_shop ON account(shop_id);
CREATE TABLE IF NOT EXISTS session(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  public_id TEXT NOT NULL UNIQUE,
  device_model TEXT NOT NULL DEFAULT '',
  ip TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL,
  last_seen TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS session_by_user ON session(user_id);
CREATE TABLE IF NOT EXISTS app_password(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
  hash TEXT NOT NULL,
  session_id INTEGER REFERENCES session(id) ON DELETE CASCADE,
  created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS app_password_user ON app_password(user_id);
)";

// readUser takes these columns by position, 0 to 9, so both must change together. The trailing
// space lets callers append their WHERE clause.
constexpr const char* kUserColumns =
    "SELECT id, shop_id, user_name, pass_hash, is_staff, name, phone, info, permitions, last_seen FROM account ";

// Read by position in readSession, 0 to 5; the order must match there.
constexpr const char* kSessionColumns = "SELECT id, user_id, public_id, device_model, ip, last_seen FROM session ";

// Steps the statement once per call, so the same function serves a single lookup and a loop that
// runs until nothing is left.
std::optional<SessionRecord> readSession(Statement& statement)
{
    if (!statement.step())
        return std::nullopt;
    return SessionRecord{.id = statement.integer(0),
                         .userId = statement.integer(1),
                         .publicId = statement.text(2),
                         .deviceModel = statement.text(3),
                         .ip = statement.text(4),
                         .lastSeen = statement.text(5)};
}

// Serves both shop queries, which must select id, shop_code, name, mobile and mobile_valid in this
// order.
std::optional<ShopRecord> readShop(Statement& statement)
{
    if (!statement.step())
        return std::nullopt;
    return ShopRecord{.id = statement.integer(0),
                      .shopCode = statement.text(1),
                      .name = statement.text(2),
                      .mobile = statement.text(3),
                      .mobileValid = statement.integer(4) == 1};
}

} // namespace

// The database and the clock are kept by reference and must outlive this object. The schema runs
// first, since the other methods expect its tables.
Accounts::Accounts(ServerDb& db, const ServerClock& clock, int iterations, const ServerLimits& limits)
    : db_(db)
    , clock_(clock)
    , iterations_(iterations)
    , textChars_(limits.textChars)
    , hashing_(limits.hashThreads, limits.hashWaiting)
    , cacheKey_(Secrets::randomHex(32))
{
    db_.exec(kSchema);
    // Timed: what a password of no user is answered after before another hash is.
    hashPassword(Secrets::randomHex(kCodeBytes));
}

// Plain range comparisons keep the locale out of it, and the bytes of a non-English letter fail
// them. "ali_7" passes with exactly 5 characters, "ali7" fails by length. There is no upper bound
// here; fits checks that.
bool Accounts::isValidUserName(std::string_view name)
{
    return name.size() >= minUserName && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// The limit is inclusive: a text whose length equals textChars_ still fits. An empty list fits
// too.
bool Accounts::fits(std::initializer_list<std::string_view> texts) const
{
    return std::all_of(texts.begin(), texts.end(), [this](std::string_view text) { return Utf8::length(text) <= textChars_; });
}

bool Accounts::isUserNameTaken(std::string_view name)
{
    return db_.query("SELECT 1 FROM account WHERE user_name = ?", name).step();
}

std::string Accounts::hashPassword(std::string_view password)
{
    // Never read, but it must stay a named local: the place is held until the function returns, so
    // the hash on the next line runs inside it.
    const std::optional<HashGate::Place> place = hashing_.enter(false);
    return Secrets::hashPassword(password, iterations_);
}

// Needs the writer's lease, as lastInsertId must still mean the row just inserted. The dereference
// relies on that row being found. Name, phone, info and permitions start as the empty defaults of
// the schema.
UserRecord Accounts::insertUser(std::int64_t shopId, const std::string& userName, const std::string& passHash,
                                bool isStaff)
{
    db_.run("INSERT INTO account(shop_id, user_name, pass_hash, is_staff) VALUES(?, ?, ?, ?)", shopId, userName, passHash,
            isStaff ? 1 : 0);
    return *userById(db_.lastInsertId());
}

std::optional<UserRecord> Accounts::createOwner(const NewOwner& owner)
{
    // Hashed before the lease is taken, so that other writers do not wait for PBKDF2. The price is
    // that a taken user name costs a hash too.
    const std::string hash = hashPassword(owner.password);
    // One lease covers the name check and both inserts; otherwise another writer could take the
    // name after the check, and the insert would break the UNIQUE rule.
    const auto lease = db_.lock();
    if (isUserNameTaken(owner.userName))
        return std::nullopt;
    db_.run("INSERT INTO shop(shop_code, name, mobile, created) VALUES(?, ?, ?, ?)", Secrets::randomHex(kCodeBytes),
            owner.storeName, owner.mobile, now());
    // Here lastInsertId is still the id of the shop inserted above; an insert placed between the
    // two would tie the owner to a wrong shop.
    return insertUser(db_.lastInsertId(), owner.userName, hash, false);
}

// Works in two steps under one lease: insertUser writes the row with empty details, then
// updateStaffDetails fills them in. The returned record is the one edited in memory, so it matches
// the row without another read.
std::optional<UserRecord> Accounts::createStaff(const NewStaff& staff)
{
    const std::string hash = hashPassword(staff.password);
    const auto lease = db_.lock();
    if (isUserNameTaken(staff.userName))
        return std::nullopt;
    UserRecord record = insertUser(staff.shopId, staff.userName, hash, true);
    record.name = staff.name;
    record.phone = staff.phone;
    record.info = staff.info;
    // No rights given is stored as StaffRights::none() rather than as an empty text.
    record.permitions = staff.permitions.empty() ? StaffRights::none() : staff.permitions;
    updateStaffDetails(record);
    return record;
}

// Writes just the four detail columns. A user name, password hash or shop changed in the record is
// not stored.
void Accounts::updateStaffDetails(const UserRecord& staff)
{
    db_.run("UPDATE account SET name = ?, phone = ?, info = ?, permitions = ? WHERE id = ?", staff.name, staff.phone,
            staff.info, staff.permitions, staff.id);
}

void Accounts::updateShop(std::int64_t shopId, const std::string& name, const std::string& mobile)
{
    // The right-hand sides of an SQL UPDATE see the row as it was, so the CASE compares the new
    // number with the old one although the same statement replaces it. With "111" stored and
    // verified, saving "111" keeps mobile_valid at 1, while saving "222" sets it to 0.
    db_.run("UPDATE shop SET name = ?, mobile_valid = CASE WHEN mobile = ? THEN mobile_valid ELSE 0 END, mobile = ? "
            "WHERE id = ?",
            name, mobile, mobile, shopId);
}

void Accounts::setMobileValid(std::int64_t shopId, bool valid)
{
    db_.run("UPDATE shop SET mobile_valid = ? WHERE id = ?", valid ? 1 : 0, shopId);
}

// Returns a list because mobile is not UNIQUE: several shops may have verified the same number.
std::vector<UserRecord> Accounts::ownersWithVerifiedMobile(const std::string& mobile)
{
    Statement statement = db_.query(std::string(kUserColumns) + "WHERE is_staff = 0 AND shop_id IN "
                                    "(SELECT id FROM shop WHERE mobile = ? AND mobile_valid = 1) ORDER BY id", mobile);
    std::vector<UserRecord> owners;
    while (std::optional<UserRecord> owner = readUser(statement))
        owners.push_back(std::move(*owner));
    return owners;
}

// The entry in checked_ needs no clearing: its HMAC covers the old hash, so it no longer matches
// once the user is read with the new one.
void Accounts::setPassword(std::int64_t userId, std::string_view password)
{
    const std::string hash = hashPassword(password);
    const auto lease = db_.lock();
    db_.run("UPDATE account SET pass_hash = ? WHERE id = ?", hash, userId);
}

void Accounts::removeUser(std::int64_t userId)
{
    // Sessions go before the account row they refer to.
    db_.run("DELETE FROM session WHERE user_id = ?", userId);
    db_.run("DELETE FROM account WHERE id = ?", userId);
    // Without this the remembered HMAC of a removed user would stay in memory as long as this
    // object.
    const std::lock_guard lock(checkedMutex_);
    checked_.erase(userId);
}

std::optional<UserRecord> Accounts::readUser(Statement& statement)
{
    if (!statement.step())
        return std::nullopt;
    return UserRecord{.id = statement.integer(0),
                      .shopId = statement.integer(1),
                      .userName = statement.text(2),
                      .passHash = statement.text(3),
                      .isStaff = statement.integer(4) == 1,
                      .name = statement.text(5),
                      .phone = statement.text(6),
                      .info = statement.text(7),
                      .permitions = statement.text(8),
                      .lastSeen = statement.text(9)};
}

std::optional<UserRecord> Accounts::user(std::string_view userName)
{
    Statement statement = db_.query(std::string(kUserColumns) + "WHERE user_name = ?", userName);
    return readUser(statement);
}

std::optional<UserRecord> Accounts::userById(std::int64_t id)
{
    Statement statement = db_.query(std::string(kUserColumns) + "WHERE id = ?", id);
    return readUser(statement);
}

std::vector<UserRecord> Accounts::staffOf(std::int64_t shopId)
{
    Statement statement = db_.query(std::string(kUserColumns) + "WHERE shop_id = ? AND is_staff = 1 ORDER BY id", shopId);
    std::vector<UserRecord> staff;
    while (std::optional<UserRecord> record = readUser(statement))
        staff.push_back(std::move(*record));
    return staff;
}

// Takes the first row found; createOwner makes one owner together with each shop.
std::optional<UserRecord> Accounts::ownerOf(std::int64_t shopId)
{
    Statement statement = db_.query(std::string(kUserColumns) + "WHERE shop_id = ? AND is_staff = 0", shopId);
    return readUser(statement);
}

std::optional<ShopRecord> Accounts::shop(std::int64_t id)
{
    Statement statement = db_.query("SELECT id, shop_code, name, mobile, mobile_valid FROM shop WHERE id = ?", id);
    return readShop(statement);
}

std::optional<ShopRecord> Accounts::shopByCode(std::string_view code)
{
    Statement statement =
        db_.query("SELECT id, shop_code, name, mobile, mobile_valid FROM shop WHERE shop_code = ?", code);
    return readShop(statement);
}

// The order matters for cost: an empty password, an unknown user, a remembered password and an app
// password are all settled before PBKDF2 is considered. Reaching the end means a real hash was
// computed and matched.
Accounts::Checked Accounts::checkPassword(const std::optional<UserRecord>& user, std::string_view password)
{
    if (password.empty())
        return {};
    if (!user) {
        // Taken before likeAHash, so time spent in that call counts towards the delay. If it
        // returns 80 ms, the answer is due 80 ms after this moment; if it returns nothing, the
        // reply is Busy, as it is for a known user who gets no place.
        const auto began = HashGate::Clock::now();
        const std::optional<HashGate::Clock::duration> hash = hashing_.likeAHash();
        return hash ? Checked{.answerAt = began + *hash} : Checked{.check = Check::Busy};
    }
    // Covering the stored hash as well as the password ties the entry to that hash: a changed
    // pass_hash gives another HMAC, and the old entry stops matching by itself.
    const std::string mac = Secrets::hmacSha256(cacheKey_, user->passHash + '\n' + std::string(password));
    {
        // The inner block frees the mutex before the database query and PBKDF2 below, so a slow
        // check does not hold up others.
        const std::lock_guard lock(checkedMutex_);
        const auto found = checked_.find(user->id);
        if (found != checked_.end() && Secrets::equal(found->second, mac))
            return {.check = Check::Right};
    }
    // A match here is deliberately not put in checked_: a remembered app password would go on
    // working after its session had ended.
    if (boundAppPassword(user->id, password))
        return {.check = Check::Right};
    // Unlike in hashPassword, a missing place is acted on here, before any hash is computed. The
    // place is held until the function returns.
    const std::optional<HashGate::Place> place = hashing_.enter(true);
    if (!place)
        return {.check = Check::Busy};
    if (!Secrets::verifyPassword(password, user->passHash))
        return {};
    // Only a right password gets here, so wrong ones are never remembered. There is one entry per
    // user, and a later one replaces it.
    const std::lock_guard lock(checkedMutex_);
    checked_[user->id] = mac;
    return {.check = Check::Right};
}

bool Accounts::boundAppPassword(std::int64_t userId, std::string_view password)
{
    // Checked before the real password: it costs a digest, the real one PBKDF2.
    const auto lease = db_.read();
    // A user may have several bound app passwords, one for each sign-in made with one, so every
    // row is compared until one matches.
    Statement bound = db_.query("SELECT hash FROM app_password WHERE user_id = ? AND session_id IS NOT NULL", userId);
    const std::string hash = Secrets::sha256Hex(password);
    while (bound.step())
        if (Secrets::equal(bound.text(0), hash))
            return true;
    return false;
}

// The raw password exists only in the return value; the row keeps its digest. A fast digest is
// enough because the password is random, not chosen by a person. session_id is left NULL, which is
// what marks it as unbound.
std::string Accounts::createAppPassword(std::int64_t userId)
{
    const std::string password = Secrets::randomHex(kCodeBytes);
    db_.run("INSERT INTO app_password(user_id, hash, created) VALUES(?, ?, ?)", userId, Secrets::sha256Hex(password),
            clock_.now());
    return password;
}

std::optional<std::int64_t> Accounts::unboundAppPassword(std::int64_t userId, std::string_view password)
{
    // The bound is exclusive: at time 10000 the window of 600 seconds reaches back to 9400, so a
    // row created at 9401 counts and one created at 9400 does not.
    Statement unbound = db_.query("SELECT id, hash FROM app_password WHERE user_id = ? AND session_id IS NULL AND created > ?",
                                  userId, clock_.now() - appPasswordWindow);
    const std::string hash = Secrets::sha256Hex(password);
    while (unbound.step())
        if (Secrets::equal(unbound.text(1), hash))
            return unbound.integer(0);
    return std::nullopt;
}

// Moves the app password from what unboundAppPassword finds to what boundAppPassword finds. The
// lookup and this call belong under one writer's lease, so that two sign-ins cannot both find it
// unbound.
void Accounts::bindAppPassword(std::int64_t appPasswordId, std::int64_t sessionId)
{
    db_.run("UPDATE app_password SET session_id = ? WHERE id = ?", sessionId, appPasswordId);
}

Accounts::OpenedSession Accounts::openSession(std::int64_t userId, std::string_view deviceModel, std::string_view ip)
{
    OpenedSession opened{.token = Secrets::randomHex(kCodeBytes)};
    // Read once for both columns, so a new session starts with last_seen equal to created.
    const std::string time = now();
    db_.run("INSERT INTO session(user_id, token_hash, public_id, device_model, ip, created, last_seen) "
            "VALUES(?, ?, ?, ?, ?, ?, ?)",
            userId, Secrets::sha256Hex(opened.token), Secrets::randomHex(kCodeBytes), Utf8::cut(deviceModel, textChars_), ip,
            time, time);
    opened.id = db_.lastInsertId();
    return opened;
}

// The user id is part of the condition, so a valid token of another user finds nothing.
std::optional<SessionRecord> Accounts::liveSession(std::int64_t userId, std::string_view token)
{
    Statement statement = db_.query(std::string(kSessionColumns) + "WHERE token_hash = ? AND user_id = ?",
                                    Secrets::sha256Hex(token), userId);
    return readSession(statement);
}

std::vector<SessionRecord> Accounts::sessions(std::int64_t userId)
{
    Statement statement = db_.query(std::string(kSessionColumns) + "WHERE user_id = ? ORDER BY id", userId);
    std::vector<SessionRecord> list;
    while (std::optional<SessionRecord> session = readSession(statement))
        list.push_back(std::move(*session));
    return list;
}

int Accounts::sessionCount(std::int64_t userId)
{
    Statement statement = db_.query("SELECT COUNT(*) FROM session WHERE user_id = ?", userId);
    // COUNT(*) yields one row even when nothing matches, so the result of step needs no test.
    statement.step();
    return int(statement.integer(0));
}

void Accounts::endSession(std::int64_t sessionId)
{
    db_.run("DELETE FROM session WHERE id = ?", sessionId);
}

void Accounts::endSessions(std::int64_t userId)
{
    db_.run("DELETE FROM session WHERE user_id = ?", userId);
}

bool Accounts::endSessionWithToken(std::string_view token)
{
    db_.run("DELETE FROM session WHERE token_hash = ?", Secrets::sha256Hex(token));
    // Reports on the last statement, so no other may run in between.
    return db_.changes() > 0;
}

// The name is compared as it is with public_id and by digest with token_hash, so the caller need
// not say which it has. The user id keeps one user from ending another's session.
bool Accounts::endSessionOf(std::int64_t userId, std::string_view tokenOrPublicId)
{
    db_.run("DELETE FROM session WHERE user_id = ? AND (public_id = ? OR token_hash = ?)", userId, tokenOrPublicId,
            Secrets::sha256Hex(tokenOrPublicId));
    return db_.changes() > 0;
}

void Accounts::touch(std::int64_t userId, std::optional<std::int64_t> sessionId)
{
    const std::string time = now();
    Seen users{{userId, time}};
    Seen sessions;
    if (sessionId)
        sessions[*sessionId] = time;
    // The writer's holder can write at once within its own lease; others must not wait for the
    // writer just to note a time.
    if (db_.holdsWriter()) {
        writeSeen(users, sessions);
        return;
    }
    // Kept times join the new ones, which win over them.
    const std::lock_guard lock(seenMutex_);
    // merge adds only the ids missing from the target, so the new time stays. With 7 and 9 kept
    // and 7 seen again, users ends with the new time of 7 and the kept one of 9; the swap then
    // makes that the kept map, and the old time of 7 is dropped.
    users.merge(seenUsers_);
    sessions.merge(seenSessions_);
    seenUsers_.swap(users);
    seenSessions_.swap(sessions);
}

void Accounts::flushSeen()
{
    {
        const std::lock_guard lock(seenMutex_);
        // Spares the writer and a transaction when nothing waits. The mutex is let go again before
        // the lease is asked for; touch may add times meanwhile, and writeKeptSeen takes those
        // too.
        if (seenUsers_.empty() && seenSessions_.empty())
            return;
    }
    const std::optional<ServerDb::Lease> lease = db_.tryLock();
    // The times stay in the maps for a later call.
    if (!lease)
        return;
    ServerTransaction transaction(db_);
    writeKeptSeen();
    transaction.commit();
}

void Accounts::writeKeptSeen()
{
    Seen users;
    Seen sessions;
    {
        // Swapping the maps out keeps the mutex for a moment only, so touch does not wait for the
        // updates.
        const std::lock_guard lock(seenMutex_);
        users.swap(seenUsers_);
        sessions.swap(seenSessions_);
    }
    try {
        writeSeen(users, sessions);
    } catch (...) {
        // Kept again for the transaction run again, or the next one; times kept since win.
        const std::lock_guard lock(seenMutex_);
        seenUsers_.merge(users);
        seenSessions_.merge(sessions);
        throw;
    }
}

// An id whose row has been deleted since simply updates nothing.
void Accounts::writeSeen(const Seen& users, const Seen& sessions)
{
    for (const auto& [id, time] : users)
        db_.run("UPDATE account SET last_seen = ? WHERE id = ?", time, id);
    for (const auto& [id, time] : sessions)
        db_.run("UPDATE session SET last_seen = ? WHERE id = ?", time, id);
}

} // namespace refserver
