#pragma once

#include <QString>
#include <QWidget>

// The removal section of the settings page: clearing the document history (here and on
// the server), removing the account's data from this device, or from the device and the
// server. Each removal is guarded four times: administrators only, a backup first, the
// start password, and a ten-second countdown that can be cancelled.
class RemoveDataSection : public QWidget {
    Q_OBJECT
public:
    explicit RemoveDataSection(QWidget* parent = nullptr);

    // Set once this section's reminder wrote a backup; a refused or cancelled one does not count.
    bool backupTaken() const { return backupTaken_; }

private:
    struct Removal {
        QString title;
        QString question;
        QString button;
        QString countdown;
        bool redCount = false;
        void (*action)() = nullptr;
    };

    void tap(const Removal& removal);
    void backUp();

    bool backupTaken_ = false;
};
