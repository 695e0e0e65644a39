#include "data/DBSlot.h"

#include <QDebug>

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
