#include "data/DBTransaction.h"

#include <utility>

#include <sqlite3.h>

#include "core/Clock.h"
#include "data/DB.h"
#include "data/DBSlot.h"
#include "data/DataEvents.h"
#include "data/WriteTurn.h"

namespace {

void reset(DBSlot& slot)
{
    slot.txBegun = false;
    slot.txFailed = false;
    slot.txError.clear();
    slot.syncPending = false;
    slot.changes = {};
}

// Only a transaction that began, and is still open, is rolled back: a ROLLBACK after
// a failed BEGIN (or after SQLite already undid the transaction) would only fail.
void rollback(DBSlot& slot)
{
    if (slot.txBegun && slot.conn && !sqlite3_get_autocommit(slot.conn.get())) {
        ++slot.txDepth; // its failure is told as part of this transaction, after the first
        DB::exec(QStringLiteral("ROLLBACK"));
        --slot.txDepth;
    }
    if (slot.txBegun)
        WriteTurn::give();
    reset(slot);
}

} // namespace

DBTransaction::DBTransaction()
    : active_(true)
{
    DBSlot& slot = DBSlot::current();
    if (slot.txDepth++ > 0)
        return;
    reset(slot);
    slot.txMoment = Clock::nowMilli();
    // IMMEDIATE takes the write lock now, once the turn has come, so a concurrent
    // writer cannot make a later statement of the save fail halfway.
    const DBSlot::WaitingWriter waiting;
    if (!WriteTurn::take()) {
        slot.txFailed = true;
        return;
    }
    slot.txBegun = DB::exec(QStringLiteral("BEGIN IMMEDIATE"));
    slot.txFailed = !slot.txBegun;
    if (!slot.txBegun)
        WriteTurn::give();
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
    const DataChanges changed = std::exchange(slot.changes, {});
    WriteTurn::give();
    reset(slot);
    DataEvents::committed(changed);
    if (startSync)
        DB::userCommitted();
    return true;
}
