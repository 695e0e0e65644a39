/*
 * Builds one native or Qt file dialog per request, for opening or for saving, and hands the chosen
 * path to the caller's callback. The two public entry points differ in the accept mode they pass
 * on to a shared helper, which returns at once while the dialog stays open. A save also records
 * its folder in a static string, which later saves without a directory of their own start from.
 */
#include "kit/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include "kit/MyNavi.h"
#include "kit/PersianFileModel.h"

namespace {

// The folder of the last file a save dialog gave, for this run of the program.
QString& lastSaveFolder()
{
    static QString folder;
    return folder;
}

void show(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode,
          std::function<void(const QString&)> chosen)
{
    const bool save = mode == QFileDialog::AcceptSave;
    // The remembered folder is for saves alone: an open without a directory passes the empty
    // string on to Qt.
    const QString folder = options.directory.isEmpty() && save ? FileDialogs::saveFolder() : options.directory;
    auto* dialog = new QFileDialog(parent, options.title, folder, options.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setLayoutDirection(Qt::RightToLeft);
    if (!options.fileName.isEmpty())
        dialog->selectFile(options.fileName);
    if (QGuiApplication::platformName() == u"offscreen")
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Connected before the caller's callback because Qt runs slots in connection order: when the
    // callback runs, saveFolder() already gives the new folder.
    if (save) {
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [](const QString& path) { lastSaveFolder() = QFileInfo(path).absolutePath(); });
    }
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    if (options.cancelled)
        QObject::connect(dialog, &QFileDialog::rejected, dialog, options.cancelled);
    MyNavi::giveBackAfter(dialog);
    dialog->open();
    // Qt's own dialog writes sizes and times in the system's language, not the program's.
    PersianFileModel::install(dialog);
}

} // namespace

void FileDialogs::open(QWidget* parent, const FileDialogOptions& options, std::function<void(const QString&)> chosen)
{
    show(parent, options, QFileDialog::AcceptOpen, std::move(chosen));
}

void FileDialogs::save(QWidget* parent, const FileDialogOptions& options, std::function<void(const QString&)> chosen)
{
    show(parent, options, QFileDialog::AcceptSave, std::move(chosen));
}

QString FileDialogs::saveFolder()
{
    // The folder is tested at each call, since it may have been deleted or unmounted after the
    // last save.
    if (QFileInfo(lastSaveFolder()).isDir())
        return lastSaveFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogs::imageFilter()
{
    return QStringLiteral("تصاویر (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}
