/*
 * Tells whether an address text means this machine, and reads the numeric address and port of a
 * socket's ends.
 */
#include "NetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace refserver {

bool NetAddress::isLoopback(std::string_view address)
{
    if (address == "localhost")
        return true;
    const std::string text(address);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

void NetAddress::ofSocket(int fd, End end, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto* named = reinterpret_cast<sockaddr*>(&address);
    if ((end == End::Peer ? getpeername(fd, named, &size) : getsockname(fd, named, &size)) != 0)
        return;
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(named, size, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    // Set only after both calls succeed, so a failure leaves the caller's values whole.
    ip = host;
    port = std::atoi(service);
}

} // namespace refserver
