#pragma once

#include <QString>
#include <functional>

class QWidget;

struct FileDialogOptions {
    QString title{};
    QString filter{};       // e.g. "تصاویر (*.png *.jpg)"
    QString directory{};     // none: a save starts in saveFolder(), an open where Qt starts
    QString fileName{};     // save: the suggested name
    std::function<void()> cancelled{};  // the dialog closed without a choice
};

// The platform's open and save dialogs, shown without blocking: the chosen path goes to
// the callback, a cancelled dialog only to `cancelled`. Under tests (the offscreen platform)
// Qt's own dialog is used, so a test can fill in the path.
class FileDialogs {
public:
    static void open(QWidget* parent, const FileDialogOptions& options, std::function<void(const QString&)> chosen);
    static void save(QWidget* parent, const FileDialogOptions& options, std::function<void(const QString&)> chosen);
    // Where a save starts: the folder of the last file saved in this run, else the user's
    // documents folder (the home folder when there is none).
    static QString saveFolder();
    static QString imageFilter();
};
