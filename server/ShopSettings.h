#pragma once

#include <optional>

#include "ActionReply.h"
#include "FormBody.h"

namespace refserver {

// The 24 settings of a shop's online shop, as "update_settings" sends them and "get_settings"
// gives them back: every value a text, links only http(s), choices only their digits, amounts
// plain decimals, texts within their lengths.
class ShopSettings {
public:
    // The settings object of a form, in the order sent; nothing when a value is refused.
    static std::optional<Json> read(const FormBody& form);
    // The public identifier the shop's address ends in; empty until one is set.
    static constexpr const char* shopIdKey = "shop_id";
};

} // namespace refserver
