#pragma once

#include <cstdint>
#include <string_view>

namespace refserver {

// One line per request on the standard error: time, path, action, status and duration.
// Never a body, a password, a token, a code or a picture.
class RequestLog {
public:
    static void request(std::string_view path, std::string_view action, int status, std::int64_t millis);
    static void note(std::string_view text);
};

} // namespace refserver
