#pragma once

#include <QElapsedTimer>
#include <QList>

#include <optional>

#include "data/DBTransaction.h"

// Work of many units on the calling thread's connection, committed in transactions that
// each hold the write lock for about HOLD_MS at most: a commit per unit spends a pass
// syncing the journal, and one long transaction would keep the other connections (a
// page saving meanwhile) waiting past their busy time-out. When another write of the
// program waits for the lock, the batch commits at the end of the unit and steps aside
// until it is through. A unit's writes land whole: a commit only ever comes between units.
class DBBatch {
public:
    static constexpr qint64 HOLD_MS = 200;

    DBBatch();
    ~DBBatch();
    DBBatch(const DBBatch&) = delete;
    DBBatch& operator=(const DBBatch&) = delete;

    // Before a unit: opens a transaction when none is open (true when it did).
    bool begin();
    // After a unit: commits once the transaction has held the lock long enough, or
    // another write waits for it.
    void end();
    void commit();

    // Runs `work` on every item, an item a unit.
    template <typename Item, typename Work>
    static void forEach(const QList<Item>& items, Work work)
    {
        DBBatch batch;
        for (const Item& item : items) {
            batch.begin();
            work(item);
            batch.end();
        }
    }

private:
    std::optional<DBTransaction> transaction_;
    QElapsedTimer held_;
    bool wasInBatch_;
};
