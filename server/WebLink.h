#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// A link the web shop publishes as it was given: only http(s) may reach a customer's browser.
class WebLink {
public:
    static constexpr size_t maxLength = 2000;

    // The link as kept: empty stays empty, a bare host name ("myshop.ir/page") gets "https://";
    // nothing for another scheme (javascript:, data:, …), a missing host, blanks or control characters,
    // or more than maxLength bytes.
    static std::optional<std::string> normalize(std::string_view text);
};

} // namespace refserver
