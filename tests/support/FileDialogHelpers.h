#pragma once

#include <QString>

class QFileDialog;

// Fills in the platform's open and save dialogs as a user would.
class FileDialogHelpers {
public:
    // The file dialog now open, waiting up to a second for it; nullptr when there is none.
    static QFileDialog* openDialog();
    // Picks the path and confirms; false when no dialog is open.
    static bool choose(const QString& path);
    static bool cancel();
};
