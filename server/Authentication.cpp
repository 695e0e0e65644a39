#include "Authentication.h"

namespace refserver {

Authentication Authentication::check(ServerContext& context, const FormBody& form, std::string_view userField)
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
    Authentication outcome;
    if (!user || !accounts.checkPassword(*user, form.value("password")))
        return outcome;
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
    accounts.touch(user->id, sessionId);
    outcome.result = Result::Ok;
    outcome.caller = Caller{.user = std::move(*user), .shop = std::move(*shop), .sessionId = sessionId};
    return outcome;
}

} // namespace refserver
