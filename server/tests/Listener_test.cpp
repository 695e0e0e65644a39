#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/RawClient.h"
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
            const std::string from = "127.0.0." + std::to_string(2 + i % 4);
            ready.arrive_and_wait();
            const auto start = Clock::now();
            const RawClient client(port(), from.c_str());
            if (client.connected()) {
                connectMillis[size_t(i)] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (client.send(request))
                    replies[size_t(i)] = client.receive(30);
            }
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
