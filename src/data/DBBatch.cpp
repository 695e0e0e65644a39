#include "data/DBBatch.h"

#include <QThread>

#include "data/DBSlot.h"

namespace {

// How long a batch steps aside at most for the writes that wait: they are short, and a
// page's save that holds the lock longer is waited for by the next BEGIN anyway.
constexpr qint64 kStepAsideMs = 1000;

} // namespace

DBBatch::DBBatch()
    : wasInBatch_(std::exchange(DBSlot::current().inBatch, true))
{
}

DBBatch::~DBBatch()
{
    commit();
    DBSlot::current().inBatch = wasInBatch_;
}

bool DBBatch::begin()
{
    if (transaction_)
        return false;
    transaction_.emplace();
    held_.start();
    return true;
}

void DBBatch::end()
{
    const bool othersWait = DBSlot::writersWaiting() > 0;
    if (transaction_ && (othersWait || held_.elapsed() >= HOLD_MS))
        commit();
    if (!othersWait)
        return;
    QElapsedTimer aside;
    aside.start();
    while (DBSlot::writersWaiting() > 0 && aside.elapsed() < kStepAsideMs)
        QThread::msleep(1);
}

void DBBatch::commit()
{
    if (!transaction_)
        return;
    transaction_->commit();
    transaction_.reset();
}
