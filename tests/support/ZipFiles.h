#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives for backup tests, written and read with minizip itself: archives as any
// tool could make them (any entry name, link entries, lying sizes), and what an archive
// holds, entry by entry.
class ZipFiles {
public:
    struct Written {
        QByteArray name;           // as stored, not checked
        QByteArray data{};
        bool link = false;         // a Unix symbolic link whose target is data
        bool deflate = false;      // compressed; else stored
    };
    struct Read {
        QString name;
        QByteArray data;
        int method = -1;
        bool utf8 = false;         // the names' UTF-8 flag
        unsigned mode = 0;         // the Unix mode of the external attributes
        QString dosTime;           // "yyyy-MM-dd HH:mm:ss" of the DOS date and time
        qint64 unixTime = -1;      // the extended time stamp field; -1 without one
    };

    static bool write(const QString& path, const QList<Written>& entries);
    // Every entry in archive order; empty when the archive cannot be read.
    static QList<Read> read(const QString& path);
    enum class Claim { Read, Stored };
    // Makes entry `name` claim `size` bytes once read (or as stored), in the central
    // directory only.
    static bool claimSize(const QString& path, const QByteArray& name, quint32 size, Claim claim = Claim::Read);
};
