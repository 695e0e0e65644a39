/*
 * Writes an export through a QSaveFile, whose bytes go to a temporary file until commit() renames
 * it over the target. save() makes the folder, opens the file, runs the caller's writer and
 * commits; a step that fails returns one of the Persian texts, and an empty string means success.
 */
#include "kit/excel/ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString ExportFile::writeFailed()
{
    return QStringLiteral("فایل ذخیره نشد. اجازه نوشتن در محل انتخاب شده و فضای خالی دیسک را بررسی کنید.");
}

QString ExportFile::encodeFailed()
{
    return QStringLiteral("ساخت فایل انجام نشد.");
}

QString ExportFile::fontFailed()
{
    return QStringLiteral("فونت برنامه برای ساخت فایل PDF بارگذاری نشد.");
}

QString ExportFile::save(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning() << "ExportFile: cannot create the folder of" << path;
        return writeFailed();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "ExportFile: cannot open" << path << file.errorString();
        return writeFailed();
    }
    if (!write(file)) {
        // A device that refused bytes is a write failure; anything else failed to encode.
        const bool refused = file.error() != QFileDevice::NoError;
        // The error is read before this call, because cancelWriting() sets a write error itself
        // and would make a failed encoding look like a refused device.
        file.cancelWriting();
        return refused ? writeFailed() : encodeFailed();
    }
    if (!file.commit()) {
        qWarning() << "ExportFile: cannot write" << path << file.errorString();
        return writeFailed();
    }
    return {};
}

QString ExportFile::withSuffix(const QString& path, const QString& suffix, Qt::CaseSensitivity cases)
{
    const QString ending = u'.' + suffix;
    return path.endsWith(ending, cases) ? path : path + ending;
}
