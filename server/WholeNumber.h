#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace refserver {

class WholeNumber {
public:
    // Decimal digits only, nothing around them, within 64 bits.
    static std::optional<std::int64_t> parse(std::string_view text);
};

} // namespace refserver
