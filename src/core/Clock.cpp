/*
 * Gives the program its time from one shared atomic value: the fixed instant when a test has
 * stored one, the system clock otherwise.
 */
#include "core/Clock.h"

#include <atomic>
#include <limits>

namespace {
// No fixed time: the system clock is read.
constexpr qint64 kUnset = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixedMilli{kUnset};
}

qint64 Clock::nowMilli()
{
    // Loaded once, so a reset() on another thread between the test and the return cannot hand out
    // kUnset as a time.
    const qint64 fixed = fixedMilli.load(std::memory_order_relaxed);
    return fixed != kUnset ? fixed : QDateTime::currentMSecsSinceEpoch();
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMilli());
}

void Clock::setMilli(qint64 milli)
{
    fixedMilli.store(milli, std::memory_order_relaxed);
}

void Clock::set(const QDateTime& dateTime)
{
    setMilli(dateTime.toMSecsSinceEpoch());
}

void Clock::reset()
{
    fixedMilli.store(kUnset, std::memory_order_relaxed);
}
