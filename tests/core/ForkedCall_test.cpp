/*
 * Runs real programs through ForkedCall::run and checks how each call ends and what reply it hands
 * back. The script tests go through one helper that wraps the text in /bin/sh, while the others
 * name the program themselves. Between them they cover a large reply, failed children, limits on
 * memory, time and output, inherited descriptors, a fork among busy threads and the death of the
 * parent.
 */
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/ForkedCall.h"
#include "support/KilledParent.h"

namespace {

// The script travels as one argument after -c, so pipes, loops and $$ work in it. Without limits
// of its own a call still has a 60 s timeout, so a stuck child cannot hang the test run.
ForkedCall::Result shell(const QString& script, const ForkedCall::Limits& limits = {.timeoutMs = 60000})
{
    return ForkedCall::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, limits);
}

} // namespace

TEST(ForkedCall, TheChildsReplyComesBackAndItsFailuresStayInIt)
{
    // More than a pipe holds at once.
    const ForkedCall::Result big = shell(QStringLiteral("head -c 3145728 /dev/zero"));
    EXPECT_EQ(big.end, ForkedCall::End::Replied);
    // 3 << 20 is 3145728, the byte count asked of head, so a lost or doubled chunk shows up here.
    EXPECT_EQ(big.reply, QByteArray(3 << 20, '\0'));
    EXPECT_EQ(shell(QStringLiteral("true")).end, ForkedCall::End::Replied);
    // An assertion, a crash, a failure or a missing program ends the child only.
    for (const QString& script : {QStringLiteral("kill -ABRT $$"), QStringLiteral("echo half; kill -SEGV $$"),
                                  QStringLiteral("echo half; exit 3")}) {
        const ForkedCall::Result failed = shell(script);
        EXPECT_EQ(failed.end, ForkedCall::End::Failed) << script.toStdString();
        // Two of the scripts write "half" before they end; that partial output must not come back
        // as a reply.
        EXPECT_TRUE(failed.reply.isEmpty()) << script.toStdString();
    }
    // Called without the shell, so that it is the program itself that cannot be started.
    EXPECT_EQ(ForkedCall::run(QStringLiteral("/nonexistent/program"), {}, {.timeoutMs = 60000}).end, ForkedCall::End::Failed);
}

TEST(ForkedCall, TheChildRunsWithinItsLimitsAndOwnsNoneOfTheParentsFiles)
{
    // A file this process holds open across an exec.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const int held = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    const ForkedCall::Result seen =
        shell(QStringLiteral("ulimit -v; ulimit -t; ulimit -c; test -e /proc/$$/fd/%1 && echo open || echo closed").arg(held),
              {.memoryBytes = 256LL << 20, .cpuSeconds = 7, .timeoutMs = 60000});
    ::close(held);
    ASSERT_EQ(seen.end, ForkedCall::End::Replied);
    // The shell counts ulimit -v in units of 1024 bytes: 256 << 20 bytes / 1024 = 262144. The core
    // size is 0 although the limits passed in do not mention it.
    EXPECT_EQ(seen.reply, ForkedCall::limitsMemory ? "262144\n7\n0\nclosed\n" : "unlimited\n7\n0\nclosed\n");
}

TEST(ForkedCall, AChildPastALimitIsStopped)
{
    // Each case exceeds one limit and stays far from the others: sleep uses hardly any CPU time,
    // the loop burns its one second long before 60 s pass, and 1048576 bytes overrun a reply limit
    // of 65536.
    const std::pair<QString, ForkedCall::Limits> cases[] = {
        {QStringLiteral("exec sleep 30"), {.timeoutMs = 200}},
        {QStringLiteral("while :; do :; done"), {.cpuSeconds = 1, .timeoutMs = 60000}},
        {QStringLiteral("head -c 1048576 /dev/zero"), {.timeoutMs = 60000, .replyBytes = 65536}},
    };
    for (const auto& [script, limits] : cases) {
        const ForkedCall::Result stopped = shell(script, limits);
        EXPECT_EQ(stopped.end, ForkedCall::End::OverLimit) << script.toStdString();
        EXPECT_TRUE(stopped.reply.isEmpty()) << script.toStdString();
    }
}

TEST(ForkedCall, AChildStartsWhileOtherThreadsHoldTheAllocator)
{
    // A lock held by another thread at the fork would stay held in the child for ever: four
    // threads keep the allocator's arenas busy (blocks smaller than malloc maps by itself).
    std::atomic<bool> done = false;
    std::vector<std::thread> busy;
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back([&done] {
            while (!done) {
                std::vector<QByteArray> blocks;
                // Sizes go 16, 48, 144 and so on up to 104976; the next, 314928, is past the bound
                // of 131072.
                for (int size = 16; size < (1 << 17); size *= 3)
                    blocks.emplace_back(size, 'x');
            }
        });
    }
    int replied = 0;
    for (int i = 0; i < 50; ++i)
        replied += ForkedCall::run(QStringLiteral("/bin/true"), {}, {.timeoutMs = 20000}).end == ForkedCall::End::Replied;
    // Must be set before the joins, since the threads loop until they see it.
    done = true;
    for (std::thread& thread : busy)
        thread.join();
    EXPECT_EQ(replied, 50);
}

TEST(ForkedCall, TheChildDiesWithItsParent)
{
    // The sleep would end by itself after 60 s without a signal, and the timeout is 120 s, so
    // neither accounts for a SIGKILL.
    EXPECT_EQ(KilledParent::childsEnd([] { ForkedCall::run(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, {.timeoutMs = 120000}); }),
              SIGKILL);
}
