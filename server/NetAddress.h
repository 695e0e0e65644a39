#pragma once

#include <string>
#include <string_view>

namespace refserver {

class NetAddress {
public:
    // 127.0.0.0/8, ::1 and their IPv4-mapped form; "localhost" too.
    static bool isLoopback(std::string_view address);
    // The numeric host and port of a socket's peer, or of its own end (as cpp-httplib gives
    // them to a request); left as they were when the socket has none.
    enum class End { Peer, Local };
    static void ofSocket(int fd, End end, std::string& ip, int& port);
};

} // namespace refserver
