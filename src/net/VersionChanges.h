#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of the built-in version history.
struct Version {
    int code = 0;        // compared with the server's newest code; not derived from the name
    QString name;        // shown to the user, as "2.2.3"
    QStringList changes; // in display order
};

// The program's own version history, newest first; the first entry is the running version.
class VersionChanges {
public:
    static const QList<Version>& get();
    static const Version& current();

    // Makes every server request carry the running version's code and name.
    static void applyToRequests();

    // The history as a dialog over the current page; it closes the way dialogs close.
    static void showPopup();

    // The second line of an entry in the dialog: " - " before each non-empty line and a
    // line break after each line that differs from the entry's last one.
    static QString changesText(const Version& version);
};
