#include "Authentication.h"

namespace refserver {

Authentication Authentication::check(Accounts& accounts, const FormBody& form, std::string_view userField)
{
    Authentication outcome;
    std::optional<UserRecord> user = accounts.user(form.value(userField));
    if (!user || !accounts.checkPassword(*user, form.value("password")))
        return outcome;
    std::optional<ShopRecord> shop = accounts.shop(user->shopId);
    for (const char* field : {"shop_code", "shopCode"}) {
        const std::string code = form.value(field);
        if (!code.empty() && code != shop->shopCode) {
            outcome.result = Result::WrongShop;
            return outcome;
        }
    }
    std::optional<std::int64_t> sessionId;
    if (const std::string token = form.value("token"); !token.empty()) {
        const std::optional<SessionRecord> session = accounts.liveSession(user->id, token);
        if (!session) {
            outcome.result = Result::NoSession;
            return outcome;
        }
        sessionId = session->id;
    }
    accounts.touch(user->id, sessionId);
    outcome.result = Result::Ok;
    outcome.caller = Caller{.user = std::move(*user), .shop = std::move(*shop), .sessionId = sessionId};
    return outcome;
}

} // namespace refserver
