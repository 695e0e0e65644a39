/*
 * Keeps one connection state per thread, along with a process-wide count of writes waiting for the
 * lock, which DBBatch polls to know when to step aside.
 */
#include "data/DBSlot.h"

#include <QDebug>

#include <atomic>

namespace {

std::atomic<int> waitingWriters{0};

} // namespace

// Decided once and kept in counted_, so the destructor takes back exactly what was added here,
// even if inBatch changes in between.
DBSlot::WaitingWriter::WaitingWriter()
    : counted_(!current().inBatch)
{
    if (counted_)
        ++waitingWriters;
}

DBSlot::WaitingWriter::~WaitingWriter()
{
    if (counted_)
        --waitingWriters;
}

int DBSlot::writersWaiting()
{
    return waitingWriters.load();
}

DBSlot& DBSlot::current()
{
    thread_local DBSlot slot;
    return slot;
}

bool DBSlot::fail(const QString& message)
{
    DBSlot& slot = current();
    qWarning().noquote() << "DB:" << message;
    if (slot.txDepth > 0 && !slot.txError.isEmpty())
        return false;
    slot.lastError = message;
    if (slot.txDepth > 0)
        slot.txError = message;
    return false;
}
