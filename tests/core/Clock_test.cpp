/*
 * Checks that a time fixed through Clock is what both the calling thread and a pool thread read,
 * until reset brings the system time back.
 */
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

#include "core/Clock.h"

TEST(Clock, FixedTimeIsSeenOnEveryThreadUntilReset)
{
    const QDateTime at(QDate(2023, 7, 31), QTime(8, 3, 7));
    Clock::set(at);
    EXPECT_EQ(Clock::now(), at);
    EXPECT_EQ(Clock::nowMilli(), at.toMSecsSinceEpoch());
    EXPECT_EQ(QtConcurrent::run([] { return Clock::nowMilli(); }).result(), at.toMSecsSinceEpoch());

    Clock::reset();
    // System readings taken on both sides bracket now, so no tolerance is needed.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 now = Clock::nowMilli();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentMSecsSinceEpoch());
}
