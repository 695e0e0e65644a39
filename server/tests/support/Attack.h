#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/RawClient.h"

// Clients from a few loopback addresses, `perAddress` from each on a connection of its own: one
// sends `start(i)` (`i`: its number among those of its address), then a byte every `drip` when
// that is not zero, and reads nothing the server sends. One the server ends is opened again
// `again` later, until the attack ends. Whole in this header, as RawClient.
class Attack {
public:
    struct Plan {
        std::vector<std::string> addresses;
        int perAddress = 1;
        std::function<std::string(int)> start;
        std::chrono::milliseconds drip{0};
        std::chrono::milliseconds again{50};
    };

    Attack(int port, const Plan& plan)
    {
        for (const std::string& from : plan.addresses)
            for (int i = 0; i < plan.perAddress; ++i)
                threads_.emplace_back([this, port, from, sent = plan.start(i), drip = plan.drip, again = plan.again] {
                    while (!done_) {
                        const RawClient client(port, from.c_str());
                        if (client.connected() && client.sendUntil(sent, done_)) {
                            ++holding_;
                            for (auto next = Clock::now() + drip; !done_ && !client.hungUp();
                                 std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
                                if (drip.count() == 0 || Clock::now() < next)
                                    continue;
                                if (!client.send("a"))
                                    break;
                                next += drip;
                            }
                            --holding_;
                        }
                        std::this_thread::sleep_for(again);
                    }
                });
    }
    ~Attack()
    {
        done_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    Attack(const Attack&) = delete;
    Attack& operator=(const Attack&) = delete;

    // Clients that have sent their start on a connection the server has not ended.
    int holding() const { return holding_; }
    // Waits, ten seconds at most, until `count` clients hold a connection with their start sent;
    // then `after` more, for the server to take in what they sent.
    void settle(int count, std::chrono::milliseconds after) const
    {
        for (const auto start = Clock::now(); holding_ < count && Clock::now() - start < std::chrono::seconds(10);)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(after);
    }

private:
    using Clock = std::chrono::steady_clock;

    std::atomic<bool> done_ = false;
    std::atomic<int> holding_ = 0;
    std::vector<std::thread> threads_;
};
