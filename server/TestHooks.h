#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Accounts.h"
#include "FormBody.h"
#include "Messages.h"
#include "OnlineShopActions.h"
#include "ServerContext.h"
#include "ServerSettings.h"
#include "SmsPanel.h"

namespace httplib {
class Server;
}

namespace refserver {

// A reply the server gives in place of the real one, for the tests of the app's failures.
struct ForcedReply {
    std::string path;
    std::string action;  // empty: every request on the path
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool drop = false;   // close the connection without a reply
    int times = 0;       // 0: until cleared
};

struct RecordedRequest {
    std::string path;
    std::vector<FormBody::Field> fields;
};

// What tests may do to a server started with --test-hooks: the same operations as
// calls (in process) and as POSTs of JSON under /__test/, served to loopback peers only.
class TestHooks {
public:
    TestHooks(ServerContext& context, Messages& messages, OnlineShopActions& onlineShop, SmsPanel& sms);

    void record(const std::string& path, const std::string& action, const std::vector<FormBody::Field>& fields);
    std::optional<RecordedRequest> lastRequest(const std::string& action) const;
    void force(const ForcedReply& reply);
    void clearForced();
    std::optional<ForcedReply> takeForced(const std::string& path, const std::string& action);

    struct SeededOwner {
        std::int64_t userId = 0;
        std::string shopCode;
    };
    SeededOwner seedOwner(const Accounts::NewOwner& owner, bool mobileValid = false);
    // A staff member of `ownerName`'s shop; `staff.shopId` is ignored.
    std::int64_t seedStaff(const std::string& ownerName, Accounts::NewStaff staff);
    std::string openSession(const std::string& userName, const std::string& deviceModel = {});
    // Ends the session of a token; false when no session has it.
    bool endSession(const std::string& token);
    void changeSettings(const std::function<void(ServerSettings&)>& change);
    void advanceClock(std::int64_t seconds);
    // The last code made for a number: nothing is sent, so tests read it here.
    std::optional<std::string> lastCode(const std::string& mobile) const;
    void addMessage(const std::string& userName, const std::string& title, const std::string& text,
                    const std::string& dateTime = {});

    // What the web shop brings: a customer's comment (its id) and an online sale, for the shop of `userName`.
    std::int64_t addComment(const std::string& userName, const OnlineShopActions::Comment& comment);
    void addSale(const std::string& userName, const OnlineShopActions::Sale& sale);
    // What the SMS operator and gateway do: the credit of a shop, the review of a template,
    // a text's delivery; and the shop's outbox, newest first.
    void setSmsCredit(const std::string& userName, std::int64_t credit);
    bool reviewSmsDraft(const std::string& userName, const std::string& kind, bool approved, const std::string& reason = {});
    bool setSmsDelivery(std::int64_t messageId, bool delivered);
    std::vector<SmsOutbox::Entry> smsOutbox(const std::string& userName);

    void install(httplib::Server& http);

private:
    // The shop of a user; a hook error for no such user.
    std::int64_t shopOf(const std::string& userName);

    ServerContext& context_;
    Messages& messages_;
    OnlineShopActions& onlineShop_;
    SmsPanel& sms_;
    mutable std::mutex mutex_;
    std::vector<ForcedReply> forced_;
    std::map<std::string, RecordedRequest> last_;
};

} // namespace refserver
