/*
 * Exercises the server's two brakes on password tries: growing delays that end in a timed
 * lock-out, and a small bound on how many password hashes run or wait at once. Each fixture sets
 * its limits in configure, and the tests then call the login actions as a device would and read
 * the reply. The throttle tests depend on the order of tries, since each failure counts towards
 * the next delay, and they move the server's clock instead of waiting for the lock-out to end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SignInThrottle.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

// Given to the server as its first delay and used again as the lower bound in the checks, so the
// two cannot drift apart.
constexpr int kFirstDelayMs = 200;
constexpr int kLockoutSeconds = 600;

class SignInThrottleTest : public ServerFixture {
protected:
    // Two tries answered at once, the third and fourth delayed, the fourth failure locks out.
    void configure(refserver::ServerConfig& config) override
    {
        config.limits.freeTries = 2;
        config.limits.firstDelayMs = kFirstDelayMs;
        config.limits.lockoutTries = 4;
        config.limits.lockoutSeconds = kLockoutSeconds;
    }
    Json signIn(const std::string& userName, const std::string& password)
    {
        return action(loginPath, "signIn", common({}, {{"userName", userName}, {"password", password}})).json();
    }
    Json removeAll(const std::string& userName, const std::string& password)
    {
        return action(loginPath, "removeAllSessions", common({}, {{"userName", userName}, {"password", password}})).json();
    }
    // How long `request` took to be answered, in milliseconds.
    template <typename Request>
    static long long millisOf(Request request)
    {
        // A monotonic clock, so a change of the system's time during the request cannot bend the
        // measure. The cast rounds down: 399.9 ms counts as 399.
        const auto started = std::chrono::steady_clock::now();
        request();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    }
};

// One password hash at a time and one more waiting, each costly; the throttle out of the way, as
// for tries from ever new addresses.
class SignInStormTest : public ServerFixture {
protected:
    void configure(refserver::ServerConfig& config) override
    {
        config.passwordIterations = 100000;
        config.limits.hashThreads = 1;
        config.limits.hashWaiting = 1;
        // 1 << 30 is over a thousand million tries, out of the storm's reach, and still fits an
        // int.
        config.limits.freeTries = config.limits.lockoutTries = 1 << 30;
    }
};

} // namespace

TEST_F(SignInStormTest, RealSignInsSucceedThroughAStormOfUnknownNames)
{
    std::vector<Account> owners;
    for (int i = 0; i < 4; ++i)
        owners.push_back(owner("storm_owner_" + std::to_string(i)));
    // Written by the test while eight threads read it in their loop condition, hence atomic.
    std::atomic<bool> done = false;
    std::vector<std::thread> storm;
    // `client` is captured by value because the loop variable changes while the threads run. The
    // rest is captured by reference, which holds because the threads are joined before the test
    // returns.
    for (int client = 0; client < 8; ++client)
        storm.emplace_back([&, client] {
            for (int guess = 0; !done; ++guess) {
                const std::string name = "nobody_" + std::to_string(client) + "_" + std::to_string(guess);
                action(loginPath, "signIn", common({}, {{"userName", name}, {"password", "guess"}}));
            }
        });
    // Gives the storm time to take the hashing place and the waiting place before the owners come.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Each one's first sign-in here: its password is hashed, not remembered.
    for (const Account& account : owners) {
        const Reply reply = action(loginPath, "signIn", common({}, {{"userName", account.userName}, {"password", account.password}}));
        // EXPECT and not ASSERT: an early return would skip the joins below, and destroying a
        // thread that is still joinable ends the process.
        EXPECT_EQ(reply.status, 200) << account.userName;
        EXPECT_EQ(reply.json()["massage"], "logInSuccessful") << account.userName;
    }
    done = true;
    for (std::thread& client : storm)
        client.join();
}

TEST_F(SignInThrottleTest, WrongTriesAreDelayedThenLockedOutUntilTheLockOutEnds)
{
    const Account shop = owner("throttled_owner");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(signIn(shop.userName, "wrong-pass")["massage"], "logInError") << i;
    for (int i = 0; i < 2; ++i) {
        Json reply;
        // One request is both timed and checked, its reply carried out of the lambda by reference.
        // The bound is 200 << 0 = 200 ms, then 200 << 1 = 400 ms; there is no upper bound, as a
        // busy machine may take longer.
        EXPECT_GE(millisOf([&] { reply = signIn(shop.userName, "wrong-pass"); }), kFirstDelayMs << i) << i;
        EXPECT_EQ(reply["massage"], "logInError") << i;
    }

    // Locked out: the right password too, and any name from this address, get the lock-out's reply.
    const std::pair<std::string, std::string> tries[] = {{shop.userName, shop.password}, {"other_name", "x"}};
    for (const auto& [userName, password] : tries) {
        const Json locked = signIn(userName, password);
        EXPECT_EQ(locked["massage"], "too_many_tries") << userName;
        EXPECT_EQ(locked["massage_to_show"], refserver::SignInThrottle::lockedMessage) << userName;
        EXPECT_EQ(locked["token"], "") << userName;
    }
    EXPECT_EQ(removeAll(shop.userName, shop.password)["result"], "too_many_tries");
    // A copy without its token, so the live session cannot answer for it and the request rests on
    // the name and password, which the lock-out refuses.
    Account noSession = shop;
    noSession.token.clear();
    const Fields credentials{{"userName", shop.userName}, {"password", shop.password}};
    EXPECT_EQ(action(loginPath, "readMyAccount", common(noSession, credentials)).status, 429);
    // A device signed in before goes on: it holds a live session of the user.
    EXPECT_EQ(upload(shop, "[]").status, 200);

    hooks().advanceClock(kLockoutSeconds);
    EXPECT_EQ(signIn(shop.userName, shop.password)["massage"], "logInSuccessful");
}

TEST_F(SignInThrottleTest, AnUnknownNameIsThrottledAsAWrongPasswordIs)
{
    // Goes through removeAllSessions, the other action that takes a password. A reply or delay
    // unlike a wrong password's would tell the caller which names exist.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(removeAll("nobody_at_all", "guess")["result"], "user_pass_not_found") << i;
    for (int i = 0; i < 2; ++i) {
        Json reply;
        EXPECT_GE(millisOf([&] { reply = removeAll("nobody_at_all", "guess"); }), kFirstDelayMs << i) << i;
        EXPECT_EQ(reply["result"], "user_pass_not_found") << i;
    }
    const Json locked = removeAll("nobody_at_all", "guess");
    EXPECT_EQ(locked["result"], "too_many_tries");
    EXPECT_EQ(locked["message"], refserver::SignInThrottle::lockedMessage);
}
