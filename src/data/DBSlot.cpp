#include "data/DBSlot.h"

#include <QDebug>

DBSlot& DBSlot::current()
{
    thread_local DBSlot slot;
    return slot;
}

bool DBSlot::fail(const QString& message)
{
    current().lastError = message;
    qWarning().noquote() << "DB:" << message;
    return false;
}
