/*
 * Creates missing folders from the top down with FOLDER_MODE, leaving existing folders'
 * permissions alone, and sets FILE_MODE on files.
 */
#include "core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool OwnerOnly::makePath(const QString& path)
{
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(target).isDir())
        return true;
    const QString parent = QFileInfo(target).path();
    // The root is its own parent, which ends the recursion.
    if (parent != target && !makePath(parent))
        return false;
    // Another thread may have made it meanwhile.
    return QDir().mkdir(target, FOLDER_MODE) || QFileInfo(target).isDir();
}

bool OwnerOnly::restrictFile(const QString& path)
{
    return QFile::setPermissions(path, FILE_MODE);
}
