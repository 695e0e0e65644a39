#include "data/DBTransaction.h"

#include <utility>

#include "core/Clock.h"
#include "data/DB.h"
#include "data/DBSlot.h"
#include "data/DataEvents.h"
#include "data/sync/Sync.h"

namespace {

void rollback(DBSlot& slot)
{
    if (slot.conn)
        DB::exec(QStringLiteral("ROLLBACK"));
    slot.syncPending = false;
    slot.txFailed = false;
    slot.changedTables.clear();
}

} // namespace

DBTransaction::DBTransaction()
    : active_(true)
{
    DBSlot& slot = DBSlot::current();
    if (slot.txDepth++ > 0)
        return;
    slot.txFailed = false;
    slot.syncPending = false;
    slot.txMoment = Clock::nowMilli();
    // IMMEDIATE takes the write lock now (waiting out the busy time-out), so a
    // concurrent writer cannot make a later statement of the save fail halfway.
    if (!DB::exec(QStringLiteral("BEGIN IMMEDIATE")))
        slot.txFailed = true;
}

DBTransaction::~DBTransaction()
{
    if (!active_)
        return;
    active_ = false;
    DBSlot& slot = DBSlot::current();
    if (--slot.txDepth > 0) {
        slot.txFailed = true;
        return;
    }
    rollback(slot);
}

bool DBTransaction::commit()
{
    if (!active_)
        return false;
    active_ = false;
    DBSlot& slot = DBSlot::current();
    if (--slot.txDepth > 0)
        return !slot.txFailed;
    if (slot.txFailed || !DB::exec(QStringLiteral("COMMIT"))) {
        rollback(slot);
        return false;
    }
    const bool startSync = slot.syncPending;
    slot.syncPending = false;
    DataEvents::committed(std::exchange(slot.changedTables, {}));
    if (startSync)
        Sync::start();
    return true;
}
