/*
 * Writes, reads back and alters zip archives on disk. Writing gives entries a fixed date and Unix
 * modes, which lets links and folders be told from files; reading collects the same attributes
 * along with the unpacked data. Changing a claimed size works on the raw bytes of a finished
 * archive, since minizip records true sizes itself.
 */
#include "support/ZipFiles.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace {

// The high byte marks the archive as made on Unix, which tells readers to take the upper half of
// the external attributes as a file mode.
constexpr uLong kMadeByUnix = (3 << 8) | 20;

// The extended time stamp field's modification time, or -1.
qint64 unixTime(const QByteArray& extra)
{
    // Each extra field is a two-byte id, a two-byte size and then its data, so the step is 4 +
    // size. The time follows a flag byte whose lowest bit says it is present, hence bytes 5 to 8
    // of the field.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = qFromLittleEndian<quint16>(extra.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(extra.constData() + at + 2);
        if (id == 0x5455 && size >= 5 && (extra[at + 4] & 1) && at + 9 <= extra.size())
            return qFromLittleEndian<quint32>(extra.constData() + at + 5);
        at += 4 + size;
    }
    return -1;
}

} // namespace

bool ZipFiles::write(const QString& path, const QList<Written>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    bool ok = true;
    for (const Written& entry : entries) {
        zip_fileinfo info{};
        // Noon on 1 January 2024: the order is seconds, minutes, hours, day, month, year, and
        // months count from zero.
        info.tmz_date = {0, 0, 12, 1, 0, 2024};
        const bool folder = entry.name.endsWith('/');
        // A link takes precedence over a folder, which is recognised by the slash ending its name.
        const uLong mode = entry.link ? 0120777 : folder ? 0040755 : 0100644;
        info.external_fa = mode << 16;
        const int method = entry.deflate ? Z_DEFLATED : 0;
        // Once a step fails, the && chain skips the remaining entries; flag 0x800 marks names as
        // UTF-8.
        ok = ok
            && zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                       entry.deflate ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0x800, 0)
                == ZIP_OK
            && (entry.data.isEmpty()
                || zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) == ZIP_OK)
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose comes first in the condition so that the archive is closed even after an entry
    // failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

QList<ZipFiles::Read> ZipFiles::read(const QString& path)
{
    QList<Read> entries;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (zip == nullptr)
        return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        // Name and extra field lengths are 16-bit in a zip, so 64 KiB holds the longest; both are
        // then cut to their real size.
        QByteArray name(0x10000, '\0');
        QByteArray extra(0x10000, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), extra.data(), uLong(extra.size()),
                                    nullptr, 0)
            != UNZ_OK)
            break;
        name.truncate(qsizetype(info.size_filename));
        extra.truncate(qsizetype(info.size_file_extra));
        Read entry{.name = QString::fromUtf8(name),
                   .method = int(info.compression_method),
                   .utf8 = (info.flag & 0x800) != 0,
                   .mode = unsigned(info.external_fa >> 16),
                   .dosTime = QDateTime(QDate(int(info.tmu_date.tm_year), int(info.tmu_date.tm_mon) + 1,
                                              int(info.tmu_date.tm_mday)),
                                        QTime(int(info.tmu_date.tm_hour), int(info.tmu_date.tm_min),
                                              int(info.tmu_date.tm_sec)))
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                   .unixTime = unixTime(extra)};
        // An entry that cannot be opened is still listed, with empty data.
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            QByteArray buffer(64 * 1024, '\0');
            int read = 0;
            while ((read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0)
                entry.data.append(buffer.constData(), read);
            unzCloseCurrentFile(zip);
        }
        entries.append(entry);
    }
    unzClose(zip);
    return entries;
}

bool ZipFiles::claimSize(const QString& path, const QByteArray& name, quint32 size, Claim claim)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray header("PK\x01\x02", 4);
    // Looks for central directory headers by signature. The name length is at offset 28 and the
    // name at 46; the unpacked size is at 24 and the stored size at 20. The first entry with that
    // name is changed, and false comes back if there is none.
    for (qsizetype at = bytes.indexOf(header); at >= 0; at = bytes.indexOf(header, at + 4)) {
        const quint16 nameSize = qFromLittleEndian<quint16>(bytes.constData() + at + 28);
        if (bytes.mid(at + 46, nameSize) != name)
            continue;
        qToLittleEndian<quint32>(size, bytes.data() + at + (claim == Claim::Read ? 24 : 20));
        return file.seek(0) && file.write(bytes) == bytes.size();
    }
    return false;
}
