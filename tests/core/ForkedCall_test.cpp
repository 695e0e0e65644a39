#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "core/ForkedCall.h"

TEST(ForkedCall, TheChildsBytesComeBackAndItsFailuresStayInIt)
{
    const QByteArray big(3 << 20, 'x');  // more than a pipe holds at once
    EXPECT_EQ(ForkedCall::run([&] { return big; }, 60000), big);
    EXPECT_EQ(ForkedCall::run([] { return QByteArray(); }, 60000), QByteArray());
    // An assertion, a crash or an exception ends the child only.
    EXPECT_EQ(ForkedCall::run([]() -> QByteArray { std::abort(); }, 60000), std::nullopt);
    EXPECT_EQ(ForkedCall::run([]() -> QByteArray { std::raise(SIGSEGV); return "never"; }, 60000), std::nullopt);
    EXPECT_EQ(ForkedCall::run([]() -> QByteArray { throw std::runtime_error("parser"); }, 60000), std::nullopt);
}
