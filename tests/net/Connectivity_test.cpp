/*
 * Checks whether the server is reported as reachable, how long a ping takes and how that time is
 * put into words. Answers come through callbacks, so each question is followed by a wait that runs
 * the event loop. The same questions are put once with a test server running and once with an
 * address where nothing listens.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "core/Common.h"
#include "net/Connectivity.h"
#include "support/TestServer.h"

namespace {

std::optional<bool> reachable()
{
    std::optional<bool> answer;
    Common::isConnectingToInternet(nullptr, [&](bool yes) { answer = yes; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, Connectivity::connectTimeout + 2000);
    // Empty when no answer came. The wait is 2 s longer than the connect time-out, so a time-out
    // is still reported as an answer.
    return answer;
}

} // namespace

TEST(Connectivity, ReachableOnlyWhenTheServerHostAnswers)
{
    {
        TestServer server;
        EXPECT_EQ(reachable(), std::optional<bool>(true));

        std::optional<qint64> ping;
        Common::serverPing(nullptr, [&](qint64 ms) { ping = ms; });
        (void)QTest::qWaitFor([&] { return ping.has_value(); }, Connectivity::connectTimeout + 2000);
        ASSERT_TRUE(ping);
        // Zero is allowed, as a local answer can take less than a millisecond.
        EXPECT_GE(*ping, 0);
    }
    qputenv("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    EXPECT_EQ(reachable(), std::optional<bool>(false));

    std::optional<qint64> ping;
    Common::serverPing(nullptr, [&](qint64 ms) { ping = ms; });
    (void)QTest::qWaitFor([&] { return ping.has_value(); }, Connectivity::connectTimeout + 2000);
    EXPECT_EQ(ping, std::optional<qint64>(-1));
    qunsetenv("FENDREL_SERVER");
}

TEST(Connectivity, PingTexts)
{
    // The values stand on both sides of each limit: up to 0 is cut off, then the steps end at 100,
    // 300 and 1000.
    const std::pair<qint64, const char*> cases[] = {
        {-1, "قطع"},
        {0, "قطع"},
        {1, "<green>(عالی)<//green>"},
        {100, "<green>(عالی)<//green>"},
        {101, "<green>(خوب)<//green>"},
        {300, "<green>(خوب)<//green>"},
        {301, "(متوسط)"},
        {1000, "(متوسط)"},
        {1001, "<red>ضعیف<//red>"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(Common::serverPingAsString(ms), QString::fromUtf8(text)) << ms;
}
