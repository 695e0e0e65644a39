#pragma once

#include <string_view>

namespace refserver {

class NetAddress {
public:
    // 127.0.0.0/8, ::1 and their IPv4-mapped form; "localhost" too.
    static bool isLoopback(std::string_view address);
};

} // namespace refserver
