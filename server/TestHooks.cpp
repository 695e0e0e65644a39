/*
 * Lets tests steer and inspect a running server, either by calling the methods or by POSTing JSON
 * that install() routes to the same methods. Recorded requests and forced replies are held in
 * memory under mutex_, while accounts, messages, sales and SMS data are reached through the shared
 * context and services under the database lock. A method that cannot use its input throws, and the
 * route turns that into a 400 carrying the message. Staff need an existing owner and a session
 * needs an existing user, so tests seed the owner first.
 */
#include "TestHooks.h"

#include <httplib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ActionReply.h"
#include "NetAddress.h"
#include "Secrets.h"
#include "StaffRights.h"

namespace refserver {

namespace {

// A hook's input that cannot be used: answered 400.
struct HookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key, a value that is not a string and a string sent empty all give an empty text.
// Hooks that must tell absent from empty ask contains() first.
std::string text(const Json& input, const char* key)
{
    const auto found = input.find(key);
    return found != input.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Falls back for an absent key and for a value that is not a JSON number, such as "5" in quotes. A
// fraction is cut when read as a whole number: 2.7 as int gives 2. The type follows the fallback
// unless it is named, which is why 64-bit values with a plain 0 as fallback spell it out.
template <typename Number>
Number number(const Json& input, const char* key, Number fallback)
{
    const auto found = input.find(key);
    return found != input.end() && found->is_number() ? found->get<Number>() : fallback;
}

} // namespace

// Only references are kept, so the four objects must outlive this one.
TestHooks::TestHooks(ServerContext& context, Messages& messages, OnlineShopActions& onlineShop, SmsPanel& sms)
    : context_(context)
    , messages_(messages)
    , onlineShop_(onlineShop)
    , sms_(sms)
{
}

void TestHooks::record(const std::string& path, const std::string& action, const std::vector<FormBody::Field>& fields)
{
    const std::lock_guard lock(mutex_);
    // One request is kept for each key, the newest replacing the one before. A request without an
    // action is filed under its path, so lastRequest() finds it when given that path as the
    // action.
    last_[action.empty() ? path : action] = RecordedRequest{.path = path, .fields = fields};
}

std::optional<RecordedRequest> TestHooks::lastRequest(const std::string& action) const
{
    const std::lock_guard lock(mutex_);
    const auto found = last_.find(action);
    // The request is copied out while the lock is held, so a later record() cannot change what the
    // caller got.
    return found == last_.end() ? std::nullopt : std::optional(found->second);
}

void TestHooks::force(const ForcedReply& reply)
{
    const std::lock_guard lock(mutex_);
    // Appended at the end, because takeForced() searches from the front: of several replies that
    // match, the one forced first is used first.
    forced_.push_back(reply);
}

void TestHooks::clearForced()
{
    const std::lock_guard lock(mutex_);
    forced_.clear();
}

std::optional<ForcedReply> TestHooks::takeForced(const std::string& path, const std::string& action)
{
    const std::lock_guard lock(mutex_);
    // The path must be equal, while an empty action matches whatever action came. An earlier reply
    // for the whole path therefore wins over a later one for the exact action, until it is used up
    // or cleared.
    const auto found = std::find_if(forced_.begin(), forced_.end(), [&](const ForcedReply& reply) {
        return reply.path == path && (reply.action.empty() || reply.action == action);
    });
    if (found == forced_.end())
        return std::nullopt;
    // Copied before the erase below, which destroys the stored element.
    ForcedReply reply = *found;
    // With times 2, the first take leaves 1 and the second reaches 0 and removes the entry. A
    // count of 0 is not lowered, so that reply stays until clearForced(). The returned copy holds
    // the count from before this take.
    if (found->times > 0 && --found->times == 0)
        forced_.erase(found);
    return reply;
}

TestHooks::SeededOwner TestHooks::seedOwner(const Accounts::NewOwner& owner, bool mobileValid)
{
    // Held over both the name check and the creation, so that no other holder of the lock can take
    // the name in between.
    const auto lock = context_.db.lock();
    if (!Accounts::isValidUserName(owner.userName) || context_.accounts.isUserNameTaken(owner.userName))
        throw HookError("user name refused");
    const std::optional<UserRecord> user = context_.accounts.createOwner(owner);
    context_.accounts.setMobileValid(user->shopId, mobileValid);
    return {.userId = user->id, .shopCode = context_.accounts.shop(user->shopId)->shopCode};
}

std::int64_t TestHooks::seedStaff(const std::string& ownerName, Accounts::NewStaff staff)
{
    const auto lock = context_.db.lock();
    const std::optional<UserRecord> owner = context_.accounts.user(ownerName);
    // A staff member's name is refused like an unknown one, since the new account is attached to
    // the shop of an owner.
    if (!owner || owner->isStaff)
        throw HookError("no such owner");
    if (!Accounts::isValidUserName(staff.userName) || context_.accounts.isUserNameTaken(staff.userName))
        throw HookError("user name refused");
    // Empty rights are read as an empty JSON object. What normalize() returns is stored in place
    // of the caller's text, and rights it gives no result for are refused before an account is
    // made.
    std::optional<std::string> rights = StaffRights::normalize(staff.permitions.empty() ? "{}" : staff.permitions);
    if (!rights)
        throw HookError("rights refused");
    // `staff` is a copy of the caller's value, so the shop and rights are overwritten here without
    // touching the original.
    staff.shopId = owner->shopId;
    staff.permitions = *rights;
    return context_.accounts.createStaff(staff)->id;
}

// Takes no password: an existing user name is enough, and the address handed on is always
// 127.0.0.1.
std::string TestHooks::openSession(const std::string& userName, const std::string& deviceModel)
{
    const auto lock = context_.db.lock();
    const std::optional<UserRecord> user = context_.accounts.user(userName);
    if (!user)
        throw HookError("no such user");
    return context_.accounts.openSession(user->id, deviceModel, "127.0.0.1").token;
}

bool TestHooks::endSession(const std::string& token)
{
    const auto lock = context_.db.lock();
    return context_.accounts.endSessionWithToken(token);
}

void TestHooks::changeSettings(const std::function<void(ServerSettings&)>& change)
{
    context_.changeSettings(change);
}

// Moves the context's clock, from which setSmsDelivery() also takes its time, so later delivery
// changes carry the moved time.
void TestHooks::advanceClock(std::int64_t seconds)
{
    context_.clock.advance(seconds);
}

std::optional<std::string> TestHooks::lastCode(const std::string& mobile) const
{
    return context_.codes.lastCode(mobile);
}

void TestHooks::addMessage(const std::string& userName, const std::string& title, const std::string& text,
                           const std::string& dateTime)
{
    const auto lock = context_.db.lock();
    const std::optional<UserRecord> user = context_.accounts.user(userName);
    if (!user)
        throw HookError("no such user");
    messages_.add(user->id, title, text, dateTime);
}

// Takes no lock itself: callers already hold the database lock, so the shop they get and the work
// they do with it fall under one hold. HookError is local to this source, so callers in process
// catch an unknown user as std::runtime_error.
std::int64_t TestHooks::shopOf(const std::string& userName)
{
    const std::optional<UserRecord> user = context_.accounts.user(userName);
    if (!user)
        throw HookError("no such user");
    return user->shopId;
}

std::int64_t TestHooks::addComment(const std::string& userName, const OnlineShopActions::Comment& comment)
{
    // Taken before the arguments below are evaluated, because shopOf() reads the accounts and
    // relies on its caller's lock.
    const auto lock = context_.db.lock();
    return onlineShop_.addComment(shopOf(userName), comment);
}

void TestHooks::addSale(const std::string& userName, const OnlineShopActions::Sale& sale)
{
    const auto lock = context_.db.lock();
    onlineShop_.addSale(shopOf(userName), sale);
}

void TestHooks::setSmsCredit(const std::string& userName, std::int64_t credit)
{
    const auto lock = context_.db.lock();
    sms_.outbox().setCredit(shopOf(userName), credit);
}

bool TestHooks::reviewSmsDraft(const std::string& userName, const std::string& kind, bool approved, const std::string& reason)
{
    const auto lock = context_.db.lock();
    return sms_.drafts().review(shopOf(userName), kind, approved, reason);
}

bool TestHooks::setSmsDelivery(std::int64_t messageId, bool delivered)
{
    const auto lock = context_.db.lock();
    return sms_.outbox().setDelivery(messageId, delivered ? SmsOutbox::Delivery::Delivered : SmsOutbox::Delivery::Failed,
                                     context_.clock.now());
}

std::vector<SmsOutbox::Entry> TestHooks::smsOutbox(const std::string& userName)
{
    // read() is enough in place of lock(), as both the user lookup and the outbox query only read.
    const auto lock = context_.db.read();
    return sms_.outbox().newest(shopOf(userName), 0, std::numeric_limits<std::int64_t>::max());
}

void TestHooks::install(httplib::Server& http)
{
    using Hook = std::function<Json(const Json&)>;
    // Maps the last part of the URL to a function that unpacks the JSON, calls the method of this
    // class and packs its result. The functions capture `this`, so this object must live as long
    // as the server may run the route. Hooks with nothing to report return an empty object, since
    // a default Json would be sent as null.
    const std::map<std::string, Hook> hooks = {
        {"seed_owner",
         [this](const Json& in) {
             // Unlike text() and number(), value() uses its default only for an absent key; a
             // `mobile_valid` of another type, such as "yes", throws.
             const SeededOwner owner = seedOwner({.userName = text(in, "user_name"),
                                                  .password = text(in, "password"),
                                                  .storeName = text(in, "store_name"),
                                                  .mobile = text(in, "mobile")},
                                                 in.value("mobile_valid", false));
             return Json{{"user_id", owner.userId}, {"shop_code", owner.shopCode}};
         }},
        {"seed_staff",
         [this](const Json& in) {
             const std::int64_t id = seedStaff(text(in, "owner"), {.userName = text(in, "user_name"),
                                                                   .password = text(in, "password"),
                                                                   .name = text(in, "name"),
                                                                   .permitions = text(in, "permitions")});
             return Json{{"user_id", id}};
         }},
        {"open_session",
         [this](const Json& in) { return Json{{"token", openSession(text(in, "user_name"), text(in, "device_model"))}}; }},
        {"end_session", [this](const Json& in) { return Json{{"ended", endSession(text(in, "token"))}}; }},
        {"last_request",
         [this](const Json& in) {
             const std::optional<RecordedRequest> request = lastRequest(text(in, "action"));
             // A null path tells the test that no request was recorded under that key, as opposed
             // to one recorded with no fields.
             if (!request)
                 return Json{{"path", nullptr}};
             Json fields = Json::array();
             // Sent as a list of pairs and not as an object, which keeps the order and repeated
             // keys: a=1 and a=2 arrive as [["a","1"],["a","2"]].
             for (const auto& [key, value] : request->fields)
                 fields.push_back(Json::array({key, value}));
             return Json{{"path", request->path}, {"fields", fields}};
         }},
        {"force",
         [this](const Json& in) {
             // With only a path given, the action and body are empty, the status is 200 and times
             // is 0: every request that takes a reply for that path gets an empty 200 until it is
             // cleared or an earlier match applies.
             force({.path = text(in, "path"),
                    .action = text(in, "action"),
                    .status = number(in, "status", 200),
                    .body = text(in, "body"),
                    .delayMs = number(in, "delay_ms", 0),
                    .drop = in.value("drop", false),
                    .times = number(in, "times", 0)});
             return Json::object();
         }},
        {"clear_forced",
         [this](const Json&) {
             clearForced();
             return Json::object();
         }},
        {"settings",
         [this](const Json& in) {
             changeSettings([&](ServerSettings& settings) {
                 // The current value is the fallback, so a key left out of the request leaves its
                 // setting unchanged.
                 settings.sessionLimit = number(in, "session_limit", settings.sessionLimit);
                 settings.minimumVersion = number(in, "minimum_version", settings.minimumVersion);
                 // Held to at least 1, so a `page_size` of 0 or -5 is stored as 1.
                 settings.pageSize = std::max(1, number(in, "page_size", settings.pageSize));
                 // text() alone would blank the setting when the key is absent. Asking first keeps
                 // it, while a key sent with an empty string clears it; the two links below work
                 // the same way.
                 if (in.contains("massage_to_show"))
                     settings.messageToShow = text(in, "massage_to_show");
                 settings.newestVersion = number(in, "newest_version", settings.newestVersion);
                 if (in.contains("update_link"))
                     settings.updateLink = text(in, "update_link");
                 if (in.contains("api_help_link"))
                     settings.apiHelpLink = text(in, "api_help_link");
             });
             return Json::object();
         }},
        {"last_code",
         [this](const Json& in) {
             const std::optional<std::string> code = lastCode(text(in, "mobile"));
             // The conditional needs both branches as Json: a missing code goes out as null, not
             // as an empty string.
             return Json{{"code", code ? Json(*code) : Json(nullptr)}};
         }},
        {"add_message",
         [this](const Json& in) {
             addMessage(text(in, "user_name"), text(in, "title"), text(in, "message"), text(in, "date_time"));
             return Json::object();
         }},
        {"add_comment",
         [this](const Json& in) {
             const std::int64_t id = addComment(text(in, "user_name"), {.productId = number<std::int64_t>(in, "product_id", 0),
                                                                        .name = text(in, "name"),
                                                                        .title = text(in, "title"),
                                                                        .comment = text(in, "comment"),
                                                                        .status = number(in, "status", 0)});
             return Json{{"id", id}};
         }},
        {"add_sale",
         [this](const Json& in) {
             // Keeps an absent member apart from an empty one: no `pay_code` gives no value, while
             // "" gives an empty text. contains() must come first, because `in` is const and
             // indexing a const Json by a missing key is undefined.
             const auto optionalText = [&](const char* key) {
                 return in.contains(key) && in[key].is_string() ? std::optional(text(in, key)) : std::nullopt;
             };
             addSale(text(in, "user_name"), {.buySellId = number<std::int64_t>(in, "buy_sell_id", 0),
                                             .amount = text(in, "amount"),
                                             .payCode = optionalText("pay_code"),
                                             .info = optionalText("info")});
             return Json::object();
         }},
        {"sms_credit",
         [this](const Json& in) {
             setSmsCredit(text(in, "user_name"), number<std::int64_t>(in, "credit", 0));
             return Json::object();
         }},
        {"sms_review",
         [this](const Json& in) {
             return Json{{"reviewed", reviewSmsDraft(text(in, "user_name"), text(in, "kind"), in.value("approved", false),
                                                     text(in, "reason"))}};
         }},
        {"sms_delivery",
         [this](const Json& in) {
             // `delivered` defaults to true, so a failed delivery must be asked for with false.
             // "changed" passes on the outbox's own answer.
             return Json{{"changed", setSmsDelivery(number<std::int64_t>(in, "message_id", 0), in.value("delivered", true))}};
         }},
        {"sms_outbox",
         [this](const Json& in) {
             Json entries = Json::array();
             for (const SmsOutbox::Entry& entry : smsOutbox(text(in, "user_name")))
                 entries.push_back({{"id", entry.id},
                                    {"mobile", entry.mobile},
                                    {"person_id", entry.personId},
                                    {"kind", entry.kind},
                                    {"doc_id", entry.docId},
                                    {"text", entry.text},
                                    {"parts", entry.parts},
                                    {"sent", entry.sent},
                                    {"delivery_state", SmsOutbox::deliveryText(entry.delivery)}});
             return Json{{"entries", entries}};
         }},
        {"advance_clock",
         [this](const Json& in) {
             advanceClock(number<std::int64_t>(in, "seconds", 0));
             return Json::object();
         }},
    };
    // The map is captured by copy because it is local to install() and the handler runs after that
    // has returned. The pattern admits only lowercase letters and underscores in a hook's name.
    http.Post(R"(/__test/([a-z_]+))", [hooks](const httplib::Request& request, httplib::Response& response) {
        const auto found = hooks.find(request.matches[1].str());
        ActionReply reply = ActionReply::error(404);
        // Checked before the name and the body, so a peer that is not loopback gets 403 for known
        // and unknown hooks alike and runs none. A loopback peer with an unknown name keeps the
        // 404 set above.
        if (!NetAddress::isLoopback(request.remote_addr)) {
            reply = ActionReply::error(403);
        } else if (found != hooks.end()) {
            // An empty body counts as {}, so hooks without input, such as `clear_forced`, can be
            // posted bare. Malformed JSON gives a discarded value instead of an exception, and
            // fails the object check below.
            const Json input = Json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
            try {
                // Arrays, plain values and discarded input stop here with 400, since the hooks
                // call value(), which throws on anything but an object.
                reply = input.is_object() ? ActionReply::json(found->second(input)) : ActionReply::error(400);
            } catch (const HookError& error) {
                // The hook's message becomes the body, so the test can see which input was
                // refused, for example "no such owner".
                reply = ActionReply::text(error.what(), 400);
            }
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    });
}

} // namespace refserver
