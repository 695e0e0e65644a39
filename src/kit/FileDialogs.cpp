#include "kit/FileDialogs.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace {

void show(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode,
          std::function<void(const QString&)> chosen)
{
    auto* dialog = new QFileDialog(parent, options.title, options.directory, options.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setLayoutDirection(Qt::RightToLeft);
    if (!options.fileName.isEmpty())
        dialog->selectFile(options.fileName);
    if (QGuiApplication::platformName() == u"offscreen")
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    if (options.cancelled)
        QObject::connect(dialog, &QFileDialog::rejected, dialog, options.cancelled);
    dialog->open();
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

QString FileDialogs::imageFilter()
{
    return QStringLiteral("تصاویر (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}
