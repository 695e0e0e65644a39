#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/ServerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class ListenerTest : public ServerFixture {};

} // namespace

// 200 clients from four addresses connect at the same moment: none waits for its connect to be
// sent again (a second, when the listener's queue is full), and each is answered.
TEST_F(ListenerTest, ABurstOfConnectsAtOnceIsTakenWithoutWaiting)
{
    constexpr int kClients = 200;
    const Account account = owner("burst_owner");
    const std::string body = "action=check_version&username=" + account.userName + "&password=" + account.password
                           + "&token=" + account.token + "&shop_code=" + account.shopCode;
    const std::string request = "POST " + actionsPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                              + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    std::vector<double> connectMillis(kClients, -1);
    std::vector<std::string> replies(kClients);
    std::latch ready(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
            ::inet_pton(AF_INET, ("127.0.0." + std::to_string(2 + i % 4)).c_str(), &local.sin_addr);
            sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(port())), .sin_addr = {htonl(INADDR_LOOPBACK)}};
            const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
            ready.arrive_and_wait();
            const auto start = Clock::now();
            if (bound && ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
                connectMillis[size_t(i)] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
                    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
                    char chunk[4096];
                    for (ssize_t got = 1; got > 0 && ::poll(&watched, 1, 30000) > 0;)
                        if ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
                            replies[size_t(i)].append(chunk, size_t(got));
                }
            }
            ::close(fd);
        });
    for (std::thread& client : clients)
        client.join();

    for (int i = 0; i < kClients; ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        // A connect sent again after a second is what this catches; the bound leaves a loaded
        // machine room.
        EXPECT_GE(connectMillis[size_t(i)], 0);
        EXPECT_LT(connectMillis[size_t(i)], 900);
        EXPECT_TRUE(replies[size_t(i)].starts_with("HTTP/1.1 200 ")) << replies[size_t(i)].substr(0, 40);
    }
}
