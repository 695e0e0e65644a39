/*
 * Signs a request in by user name and password, then holds the shop code and token it sent against
 * the user found. check() looks up the user, shop and session, then leaves the password to
 * tryPassword(), which asks the throttle first and tells it how the try ended. The order of the
 * tests matters: a wrong shop or a dead session is reported only after the password proved right.
 */
#include "Authentication.h"

#include "ConnectionStream.h"

namespace refserver {

Authentication Authentication::check(ServerContext& context, const FormBody& form, std::string_view userField,
                                     const std::string& address)
{
    Accounts& accounts = context.accounts;
    std::optional<UserRecord> user;
    std::optional<ShopRecord> shop;
    std::optional<SessionRecord> session;
    const std::string token = form.value("token");
    {
        const auto lease = context.db.read();
        user = accounts.user(form.value(userField));
        if (user) {
            shop = accounts.shop(user->shopId);
            if (!token.empty())
                session = accounts.liveSession(user->id, token);
        }
    }
    // Starts as UnknownUser, which Try::Wrong below leaves in place: an unknown name and a wrong
    // password give the same result.
    Authentication outcome;
    // A device that holds a live session of the user is signed in already: never throttled.
    switch (tryPassword(context, user, form.value(userField), form.value("password"), address, !session)) {
    case Try::Locked:
        outcome.result = Result::Locked;
        return outcome;
    case Try::Busy:
        outcome.result = Result::Busy;
        return outcome;
    case Try::Wrong:
        return outcome;
    case Try::Right:
        break;
    }
    // Each spelling that is sent must match; an absent or empty one is skipped.
    for (const char* field : {"shop_code", "shopCode"}) {
        const std::string code = form.value(field);
        if (!code.empty() && code != shop->shopCode) {
            outcome.result = Result::WrongShop;
            return outcome;
        }
    }
    if (!token.empty() && !session) {
        outcome.result = Result::NoSession;
        return outcome;
    }
    const std::optional<std::int64_t> sessionId = session ? std::optional(session->id) : std::nullopt;
    // Reads the user's id, so it has to come before the user is moved into the caller.
    accounts.touch(user->id, sessionId);
    outcome.result = Result::Ok;
    outcome.caller = Caller{.user = std::move(*user), .shop = std::move(*shop), .sessionId = sessionId};
    return outcome;
}

Authentication::Try Authentication::tryPassword(ServerContext& context, const std::optional<UserRecord>& user,
                                                const std::string& userName, std::string_view password,
                                                const std::string& address, bool throttled,
                                                const std::function<bool()>& alsoRight)
{
    SignInThrottle::Try attempt = throttled ? context.throttle.begin(userName, address) : context.throttle.unthrottled();
    switch (attempt.verdict()) {
    case SignInThrottle::Verdict::Locked:
        return Try::Locked;
    case SignInThrottle::Verdict::Busy:
        return Try::Busy;
    case SignInThrottle::Verdict::Check:
        break;
    }
    const Accounts::Checked checked = context.accounts.checkPassword(user, password);
    // Neither failed() nor succeeded() is called here, as the password was not judged.
    if (checked.check == Accounts::Check::Busy)
        return Try::Busy;
    // `alsoRight` is asked only after a Wrong check, and an empty one counts as a no.
    if (checked.check == Accounts::Check::Wrong && !(alsoRight && alsoRight())) {
        if (checked.answerAt)
            ConnectionStream::holdReply(*checked.answerAt);
        attempt.failed();
        return Try::Wrong;
    }
    attempt.succeeded();
    return Try::Right;
}

int Authentication::refusal() const
{
    switch (result) {
    case Result::Locked:
        return 429;
    case Result::Busy:
        return 503;
    // WrongShop and NoSession share 401 with UnknownUser. Ok would land here too, so call this
    // only for a refused request.
    default:
        return 401;
    }
}

} // namespace refserver
