#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Caller.h"
#include "FormBody.h"

namespace refserver {

// One form action as its handler sees it.
struct ActionCall {
    const FormBody& form;
    std::string remoteAddr;
    std::string serverBase;        // scheme and host as the request reached the server, for links
    std::optional<Caller> caller;  // set for the actions of signed-in users

    std::string field(std::string_view key) const { return form.value(key); }
    const Caller& account() const { return *caller; }
};

} // namespace refserver
