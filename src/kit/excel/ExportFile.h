#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes an exported file aside and renames it into place, so a failed export leaves
// no half file and never replaces a good one.
class ExportFile {
public:
    // The short Persian reasons an export can fail for.
    static QString writeFailed();
    static QString encodeFailed();
    static QString fontFailed();

    // Creates the missing folders, then hands the device to `write`; the file replaces
    // any older one only when `write` returns true and every byte reached the disk.
    // Returns the reason of a failure, or an empty text.
    static QString save(const QString& path, const std::function<bool(QIODevice&)>& write);
    // The chosen path with ".<suffix>" added unless it already ends so (in any case, unless
    // told otherwise).
    static QString withSuffix(const QString& path, const QString& suffix, Qt::CaseSensitivity cases = Qt::CaseInsensitive);
};
