#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // A manager, or a staff member given `right` at any level.
    bool mayUse(std::string_view right) const { return isManager() || StaffRights::level(user.permitions, right) >= 1; }
    // A manager, or a staff member whose `right` reaches every row (level 2) or the rows
    // they added themselves (level 1).
    bool mayView(std::string_view right, const std::string& insertedBy) const
    {
        if (isManager())
            return true;
        const int level = StaffRights::level(user.permitions, right);
        return level > 1 || (level == 1 && insertedBy == user.userName);
    }
};

} // namespace refserver
