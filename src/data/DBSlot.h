#pragma once

#include <QSet>
#include <QString>

#include "data/DB.h"

// The calling thread's connection and its state: each thread has its own, so a
// worker never shares the UI thread's connection.
class DBSlot {
public:
    static DBSlot& current();
    // Logs the failure and keeps it as the thread's last error; always false.
    static bool fail(const QString& message);

    DB::Handle conn;
    QString userName{};
    QString lastError{};
    // Open DBTransaction scopes, when the outermost began, whether a write inside failed,
    // whether a write inside asked for a sync run, and the tables written inside (told
    // once the data is committed).
    int txDepth{};
    qint64 txMoment{};
    bool txFailed{};
    bool syncPending{};
    QSet<QString> changedTables;
};
