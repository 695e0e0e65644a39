#pragma once

#include <QList>
#include <QStringList>

#include "data/TableRegistry.h"

struct CreateDbOptions {
    // The planner's statistics refreshed on a worker beside what follows (start-up), not
    // before the return.
    bool statisticsOnWorker = false;
};

struct RemoveDraftsOptions {
    // Less than 1: the lines of every invoice whose editor is not open.
    qint64 buy_sell_id{};
};

// Prepares the logged-in account's folders and database: every table created or
// widened from its class's column list, the indexes, the default rows, and a selected
// fiscal year the database holds (G::yearCheck).
class DBHelper {
public:
    // False when no account is logged in (nothing is touched) or a step failed.
    static bool createFoldersAndDB(const CreateDbOptions& options = {});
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
