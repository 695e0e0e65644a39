#pragma once

#include <QList>
#include <QStringList>

#include "data/TableRegistry.h"

struct CreateDbOptions {
    // The planner's statistics refreshed on a worker beside what follows (start-up), not
    // before the return.
    bool statisticsOnWorker = false;
    // When set, told whether every derived total must be made again for the open year,
    // which the caller then does; otherwise that is done before the return.
    bool* totalsStale = nullptr;
};

struct RemoveDraftsOptions {
    // Less than 1: the lines of every invoice whose editor is not open.
    qint64 buy_sell_id{};
};

// Prepares the logged-in account's folders and database: every table created or
// widened from its class's column list, the indexes, the default rows, a selected
// fiscal year the database holds (G::yearCheck), and the derived totals of that year.
class DBHelper {
public:
    // False when no account is logged in (nothing is touched) or a step failed.
    static bool createFoldersAndDB(const CreateDbOptions& options = {});
    // Accounts whose stored totals may be those of another year than the one they open in
    // (folders a restore put in place at start): each has them made again at its next opening.
    static void totalsStaleFor(const QStringList& accounts);
    // Refreshes the query planner's statistics from a sample of each index.
    static void analyze();

    // The 30 tables in creation order, each with its column list (TableRegistry).
    static const QList<TableEntry>& schema();

    static bool isTableExists(const QString& table);

    // The 25 synchronised tables in upload order; a new list on each call.
    static QStringList tabels();

    // Erases unsaved payment and cheque lines for good; starts no sync run.
    static void removeDrafts(const RemoveDraftsOptions& options = {});
};
