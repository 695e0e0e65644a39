/*
 * Cuts the TCP connection under a request still being handled, taking its descriptor from the TLS
 * session or, for a plain connection, searching the process's open descriptors for the socket with
 * the request's two ports.
 */
#include "ConnectionDropper.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

namespace refserver {

namespace {

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// cpp-httplib does not hand the socket to a handler: find it by its two ports.
int socketOf(const httplib::Request& request)
{
    if (request.ssl)
        return SSL_get_fd(request.ssl);
    // With an error code passed, a directory that cannot be opened gives an empty loop instead of
    // an exception, and the result is -1.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // getsockname fails on descriptors that are not sockets, and getpeername on a listening
        // socket, which shares the local port but has no peer; both are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0
            && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0
            && portOf(local) == request.local_port && portOf(peer) == request.remote_port)
            return fd;
    }
    return -1;
}

} // namespace

void ConnectionDropper::drop(const httplib::Request& request)
{
    const int fd = socketOf(request);
    // Shutdown ends both directions but leaves the descriptor open, so its number cannot pass to
    // another connection while the server still holds it; with -1 nothing happens.
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

} // namespace refserver
