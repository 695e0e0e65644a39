#pragma once

#include <QFuture>
#include <QStringList>

// Operations on the whole of the logged-in account's data, on the calling thread's
// connection (a worker's, as a rule). Each that changes rows tells the lists which tables
// it changed.
class AccountData {
public:
    // Opens the calling thread's connection to `userName`'s database (the logged-in
    // account's when empty) unless one is open; false when it did not open.
    static bool open(const QString& userName = {});
    // Closes the calling thread's connection; the next use opens the file again.
    static void close();
    // Why the last open, preparation or write on the calling thread failed, for the log.
    static QString failure();
    // Compacts the database and folds its write-ahead log into the main file, so that a
    // copy of the account's folder holds the whole database in one file.
    static void checkpoint();
    // Opens the logged-in account's database again after its files may have been replaced
    // (a restore): every table made or widened, a selected year the data holds, the
    // currency read again. With `replaced`, or when the selection was forgotten, every
    // derived total is made again for that year, as the stored ones are those of the year
    // selected when they were made.
    // The future ends with all of it.
    static QFuture<bool> reopen(bool replaced);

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

    // The kinds of record the database statistics count.
    enum class Kind {
        Persons,
        Sales,
        Purchases,
        Receipts,
        Payments,
        Products,
        Inputs,
        Outputs,
        Funds,
        BankAccounts,
        Deposits,
        Withdrawals,
        Cheques,
        Costs,
        PreInvoices,
        SKUs,
        SKUAttributes,
        Catalogs,
        Services,
        ReturnsFromSale,
        ReturnsFromPurchase,
    };
    // The live records of a kind over every fiscal year.
    static qint64 liveCount(Kind kind);
    // Rows the server has never received; a row that waits only to send its removal is
    // backed up already and not counted.
    static qint64 neverSentCount();
    // Marks every row of every synchronised table, removed rows too, to be sent again
    // (its identifier, removal mark and change time), in one transaction.
    static bool markAllForResend();
};
