#pragma once

#include <optional>
#include <string_view>

#include "Accounts.h"
#include "Caller.h"
#include "FormBody.h"

namespace refserver {

// Checks a request's user name and password, and that a `token` or shop code it sends
// (when not empty) is that user's own.
class Authentication {
public:
    enum class Result { Ok, UnknownUser, WrongShop, NoSession };

    static Authentication check(Accounts& accounts, const FormBody& form, std::string_view userField);

    Result result = Result::UnknownUser;
    std::optional<Caller> caller;
};

} // namespace refserver
