#pragma once

#include <QSet>
#include <QString>

#include "data/DBHandle.h"
#include "data/DataEvents.h"

// The calling thread's connection and its state: each thread has its own, so a
// worker never shares the UI thread's connection.
class DBSlot {
public:
    static DBSlot& current();
    // Logs the failure and keeps it as the thread's last error; always false. Inside a
    // transaction that has already failed, the first failure stays the last error: what
    // follows it (refused writes, the rollback) only comes of it.
    static bool fail(const QString& message);

    // A write that may wait for the write lock, counted process-wide while it runs, so a
    // long pass (DBBatch) steps aside for it at once instead of letting it wait out the
    // busy time-out. A pass's own writes are not counted.
    class WaitingWriter {
    public:
        WaitingWriter();
        ~WaitingWriter();
        WaitingWriter(const WaitingWriter&) = delete;
        WaitingWriter& operator=(const WaitingWriter&) = delete;

    private:
        bool counted_;
    };
    static int writersWaiting();

    DBHandle conn;
    QString userName{};
    QString lastError{};
    // Open DBTransaction scopes, when the outermost began, whether BEGIN took, whether a
    // write inside failed (and the first failure), whether a write inside asked for a
    // sync run, and the rows written inside (told once the data is committed).
    int txDepth{};
    qint64 txMoment{};
    bool txBegun{};
    bool txFailed{};
    QString txError{};
    bool syncPending{};
    DataChanges changes;
    // Set while a DBBatch works on this thread.
    bool inBatch{};
    // How many times this thread holds the write turn (WriteTurn).
    int turns{};
};
