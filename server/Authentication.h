#pragma once

#include <optional>
#include <string_view>

#include "Caller.h"
#include "FormBody.h"
#include "ServerContext.h"

namespace refserver {

// Checks a request's user name and password, and that a `token` or shop code it sends
// (when not empty) is that user's own. Takes the database's leases it needs and none while
// the password is checked.
class Authentication {
public:
    enum class Result { Ok, UnknownUser, WrongShop, NoSession };

    static Authentication check(ServerContext& context, const FormBody& form, std::string_view userField);

    Result result = Result::UnknownUser;
    std::optional<Caller> caller;
};

} // namespace refserver
