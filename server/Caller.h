#pragma once

#include <cstdint>
#include <optional>

#include "Accounts.h"
#include "StaffRights.h"

namespace refserver {

// The user an authenticated request came from.
struct Caller {
    UserRecord user;
    ShopRecord shop;
    std::optional<std::int64_t> sessionId;  // none when the request sent no token

    // The shop's owner, or a staff member with the `admin` right.
    bool isManager() const { return !user.isStaff || StaffRights::isAdmin(user.permitions); }
};

} // namespace refserver
