#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

// A client on a bare socket, to send what a hostile one sends. Whole in this header: the load
// benchmark's attackers use it without the tests' support library.
class RawClient {
public:
    // `from`: the loopback address it connects from, another client's than 127.0.0.1.
    explicit RawClient(int port, const char* from = "127.0.0.1")
        : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0
                  && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) const
    {
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t written = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            sent += size_t(written);
        }
        return true;
    }
    // What the server sent until it closed, or until nothing came for `seconds`.
    std::string receive(int seconds = 20) const
    {
        std::string got;
        pollfd watched{.fd = fd_, .events = POLLIN, .revents = 0};
        char chunk[4096];
        while (::poll(&watched, 1, seconds * 1000) > 0) {
            const ssize_t read = ::recv(fd_, chunk, sizeof chunk, 0);
            if (read <= 0)
                break;
            got.append(chunk, size_t(read));
        }
        return got;
    }
    // The server closed the connection (within 20 seconds).
    bool closedByServer() const
    {
        pollfd watched{.fd = fd_, .events = POLLIN, .revents = 0};
        char byte = 0;
        return ::poll(&watched, 1, 20000) > 0 && ::recv(fd_, &byte, 1, 0) <= 0;
    }
    // The server has ended the connection, whatever it sent that was not read.
    bool hungUp() const
    {
        pollfd watched{.fd = fd_, .events = POLLRDHUP, .revents = 0};
        return ::poll(&watched, 1, 0) > 0;
    }
    // Sends `bytes` as the server takes them until `done`; false once the server has ended the connection.
    bool sendUntil(std::string_view bytes, const std::atomic<bool>& done) const
    {
        const timeval wait{.tv_sec = 0, .tv_usec = 100000};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        for (size_t sent = 0; sent < bytes.size() && !done;) {
            const ssize_t written = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written > 0)
                sent += size_t(written);
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return false;
        }
        return true;
    }

private:
    int fd_;
    bool connected_ = false;
};
