#pragma once

#include <QStringList>

// Operations on the whole of the logged-in account's data, on the calling thread's
// connection (a worker's, as a rule). Each tells the lists which tables it changed.
class AccountData {
public:
    // The documents of the history, in the order they are erased.
    static QStringList historyTables();

    // Erases every document outright (nothing is sent for them) in one transaction, then
    // brings persons, stock and funds to what the remaining rows give. False when the
    // erase failed; then nothing was erased.
    static bool removeAllHistory();
    // Erases the record pictures and every row of the local picture and search tables and
    // of every synchronised table, in one transaction. False when it failed.
    static bool removeDeviceData();
    // Rows the server has not received whole or as a removal yet.
    static qint64 unsentCount();
    // Marks every row of every synchronised table, removed rows too, to be sent again
    // (its identifier, removal mark and change time), in one transaction.
    static bool markAllForResend();
};
