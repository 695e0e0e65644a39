#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Caller.h"
#include "FormBody.h"
#include "ServerContext.h"

namespace refserver {

// Checks a request's user name and password, and that a `token` or shop code it sends
// (when not empty) is that user's own. Takes the database's leases it needs and none while
// the password is checked. Password tries are throttled by user name and by the sender's
// address, but for a device that holds a live session of the user.
class Authentication {
public:
    enum class Result { Ok, UnknownUser, WrongShop, NoSession, Locked, Busy };

    static Authentication check(ServerContext& context, const FormBody& form, std::string_view userField,
                                const std::string& address);

    enum class Try { Right, Wrong, Locked, Busy };
    // One password try of `userName` (the user, when there is one) from `address`, throttled
    // when `throttled`; a password that is not the user's may still be taken by `alsoRight`.
    static Try tryPassword(ServerContext& context, const std::optional<UserRecord>& user, const std::string& userName,
                           std::string_view password, const std::string& address, bool throttled,
                           const std::function<bool()>& alsoRight = {});
    // The status of a refused request: too many tries, too busy to check, or not authorized.
    int refusal() const;

    Result result = Result::UnknownUser;
    std::optional<Caller> caller;
};

} // namespace refserver
