#pragma once

#include <QWidget>

#include <functional>

// The backup section of the settings page, and the backup and the restore themselves.
// Both are for administrators, refused while a sync runs, and hold the sync lock under a
// wait overlay that cannot be cancelled until they end, so no run or edit reopens the
// database mid-way; the archive is written and read off the UI thread.
class BackupSection : public QWidget {
    Q_OBJECT
public:
    // The path of the written archive; an empty text when the backup was refused,
    // cancelled or failed.
    using Done = std::function<void(const QString& path)>;

    // The section's content for the settings page: the no-permission view for a user who
    // is not an administrator, else the rows that back up and restore.
    explicit BackupSection(QWidget* parent = nullptr);

    // A backup of `who` ("all" or a user name) to a place the user picks, ".vbk" appended.
    static void startBackUp(const QString& who, QWidget* context, Done done = {});
    // Puts the accounts of an archive the user picks in place, other accounts kept.
    static void restore();

    // How long the closed database is left to settle, a second as shipped (the backup
    // waits twice as long); tests shorten it.
    static inline int settleMs = 1000;
};
