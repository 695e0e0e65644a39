#pragma once

#include <QString>
#include <QStringList>

#include "data/backup/ZipHelpper.h"

struct RestoreOutcome {
    QString error;             // empty: the archive was read and written whole
    QStringList accounts;      // the archive's accounts, in the order they first appear
    QStringList replaced;      // those whose folder is now the archive's
    QStringList notReplaced;   // accounts whose folder could not be swapped; the old one stays
};

// Puts the account folders of a backup archive in place under user/. The archive comes
// from outside, so its entry names are untrusted: an entry is written only when its name
// stays inside user/, and a link entry never is. Every entry is first streamed into a
// staging folder beside the accounts; only once all of them are there, the space and sizes
// held, and every account's staged database is an account database as the account will
// open it (read in place, or in a copy with its log applied when one is beside it, it
// passes SQLite's check and holds core tables: an archive without one would leave the
// account with no data; a table added since the archive was made comes with the reopen),
// is a journal of the accounts to swap written, and then each
// account folder swapped for its staged copy (its old folder is put back when the swap
// fails). Other accounts' folders stay. A run that dies is settled at the next start
// (recover()): with its journal the swap is finished, without one its staging folder goes,
// so each account is whole, the old folder or the restored one. Reads and writes files
// only: safe off the UI thread, with the database closed.
class BackupRestore {
public:
    // `progress` hears the entries staged, then each step of the swap, out of all of them.
    static RestoreOutcome restore(const QString& archive, const ZipProgress& progress = {});

    // At start, before any account is opened: finishes the swaps of runs that died after
    // their journal and removes the staging folders of ended runs. Returns the accounts whose
    // folder it put in place.
    static QStringList recover();

    // The entry's path below the data folder ("user/ali/db/db.sqlite", a folder's with its
    // "/"), with a "DB" component written "db"; empty when the name would lead outside
    // user/ (a "." or ".." or empty component, a drive, a root).
    static QString target(const QString& entryName);
};
