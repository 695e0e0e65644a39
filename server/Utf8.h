#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace refserver {

// Texts of the app are UTF-8: lengths count characters, cuts never split one.
class Utf8 {
public:
    static bool isValid(std::string_view text);
    static size_t length(std::string_view text);
    // At most `maxBytes` bytes, ending on a whole character.
    static std::string cut(std::string_view text, size_t maxBytes);
};

} // namespace refserver
