#pragma once

#include <optional>
#include <string_view>

namespace refserver {

class DecimalNumber {
public:
    // Latin digits with an optional fraction after ".", nothing around them: "5", "5.0", "12.75".
    static std::optional<double> parse(std::string_view text);
};

} // namespace refserver
