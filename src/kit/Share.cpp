/*
 * Hands text to the mail program and files to an installed sheet or, failing that, to the folders
 * that hold them. The sheet lives in one function-local static, so setSheet() affects every later
 * call in the process.
 */
#include "kit/Share.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

Share::Sheet& sheet()
{
    static Share::Sheet installed;
    return installed;
}

} // namespace

bool Share::text(const QString& subject, const QString& body)
{
    const QByteArray mail = "mailto:?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QDesktopServices::openUrl(QUrl::fromEncoded(mail));
}

bool Share::file(const QString& path)
{
    return files({path});
}

bool Share::files(const QStringList& paths)
{
    const bool allThere = std::all_of(paths.begin(), paths.end(), [](const QString& path) { return QFileInfo(path).exists(); });
    // all_of is true for an empty list, so that case needs its own test.
    if (paths.isEmpty() || !allThere)
        return false;
    if (sheet()) {
        sheet()(paths);
        return true;
    }
    // Each folder opens once: /a/1, /a/2 and /b/3 open /a and /b.
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    bool opened = true;
    // openUrl stands left of &&, so one failure does not keep the remaining folders from opening.
    for (const QString& folder : folders)
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) && opened;
    return opened;
}

void Share::setSheet(Sheet sheet)
{
    ::sheet() = std::move(sheet);
}
