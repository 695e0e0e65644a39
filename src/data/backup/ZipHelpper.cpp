/*
 * Packs account folders into a zip archive through minizip, storing file bytes as they are.
 * create() opens the encoder, start() lists a tree and hands each item to addEntry(), addFile()
 * hands over a single one, and close() ends the archive. The encoder is the state they share: null
 * means no archive is open, so adding and closing are refused before create() and after close(). A
 * step that fails goes through failed(), which keeps the reason for error().
 */
#include "data/backup/ZipHelpper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <minizip/zip.h>

#include "data/G.h"

namespace {

// Files are read in pieces of 1 MiB, so a large one never has to fit in memory.
constexpr qint64 kChunk = 1 << 20;
// The names' UTF-8 flag (general purpose bit 11).
constexpr uLong kUtf8Flag = 0x800;
// Made on Unix, so readers take the mode from the high half of the external attributes.
constexpr uLong kMadeBy = (3 << 8) | 20;
// 4294967295, the first size the 32-bit fields of a plain zip entry cannot state; from here on an
// entry takes the zip64 form.
constexpr qint64 kZip64From = 0xFFFFFFFFLL;

struct Entry {
    QFileInfo info;
    QString name;
};

// A folder's entries in a recursive listing, each folder before its contents. Links are
// skipped: one could lead outside the tree or back into it.
void walk(const QString& folder, const QString& prefix, QList<Entry>& entries)
{
    const QFileInfoList children = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& child : children) {
        // Tested first because isDir() and isFile() follow a link and would answer for its target.
        if (child.isSymLink())
            continue;
        if (child.isDir()) {
            // The closing slash marks a folder entry and joins the next level: prefix "user/" and
            // folder "ali" give "user/ali/", whose child "db" gives "user/ali/db/".
            const QString name = prefix + child.fileName() + u'/';
            entries.append({child, name});
            walk(child.filePath(), name, entries);
        } else if (child.isFile()) {
            entries.append({child, prefix + child.fileName()});
        }
    }
}

// Type bits plus one bit for each permission granted: a file its owner may read and write and
// everyone else may read gives 0100644.
uLong unixMode(const QFileInfo& info)
{
    static const QList<std::pair<QFile::Permission, uLong>> bits{
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 0040}, {QFile::WriteGroup, 0020}, {QFile::ExeGroup, 0010},
        {QFile::ReadOther, 0004}, {QFile::WriteOther, 0002}, {QFile::ExeOther, 0001}};
    uLong mode = info.isDir() ? 0040000 : 0100000;
    for (const auto& [permission, bit] : bits)
        if (info.permissions().testFlag(permission))
            mode |= bit;
    return mode;
}

zip_fileinfo fileInfo(const QFileInfo& info)
{
    const QDateTime time = info.lastModified();
    const QDate date = time.date();
    const QTime clock = time.time();
    zip_fileinfo zipInfo{};
    zipInfo.tmz_date.tm_sec = uInt(clock.second());
    zipInfo.tmz_date.tm_min = uInt(clock.minute());
    zipInfo.tmz_date.tm_hour = uInt(clock.hour());
    zipInfo.tmz_date.tm_mday = uInt(date.day());
    // minizip counts months from 0 and QDate from 1, so March goes in as 2.
    zipInfo.tmz_date.tm_mon = uInt(date.month() - 1);
    zipInfo.tmz_date.tm_year = uInt(date.year());
    // The mode fills the high half and the DOS folder flag sits in the low one: 0100644 gives
    // 0x81A40000, a folder of mode 0040755 gives 0x41ED0010.
    zipInfo.external_fa = (unixMode(info) << 16) | (info.isDir() ? 0x10 : 0);
    return zipInfo;
}

// The extended time stamp field: the modification time in whole seconds, which the
// two-second DOS time cannot hold.
QByteArray timeStamp(const QFileInfo& info)
{
    // A time before 1970 becomes 0 instead of wrapping round to a large unsigned number.
    const quint32 seconds = quint32(qMax<qint64>(0, info.lastModified().toSecsSinceEpoch()));
    QByteArray field;
    for (const int byte : {0x55, 0x54, 5, 0, 1})
        field.append(char(byte));
    for (int shift = 0; shift < 32; shift += 8)
        field.append(char((seconds >> shift) & 0xFF));
    return field;
}

} // namespace

// Ends an archive left open, for instance after a failed step; after close() the encoder is null
// and nothing is closed twice.
ZipHelpper::~ZipHelpper()
{
    if (_encoder != nullptr)
        zipClose(_encoder, nullptr);
}

QString ZipHelpper::userRoot()
{
    return G::dir() + QStringLiteral("user/");
}

bool ZipHelpper::create(const QString& path)
{
    if (_encoder != nullptr)
        return failed(QStringLiteral("an archive is already open"));
    _output = path;
    QFile::remove(path);
    _encoder = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    return _encoder != nullptr || failed(QStringLiteral("فایل ساخته نشد: ") + path);
}

bool ZipHelpper::start(const QString& who, const ZipProgress& progress)
{
    // The list is complete before anything is written, so `progress` knows the total from its
    // first call.
    QList<Entry> entries;
    if (who == QStringLiteral("all")) {
        walk(userRoot(), QStringLiteral("user/"), entries);
    } else {
        // cleanPath() drops a closing slash, with which fileName() below would be empty.
        const QString folder = QDir::cleanPath(G::userDir({.current_username = who}));
        const QFileInfo own(folder);
        if (!who.isEmpty() && own.isDir() && !own.isSymLink()) {
            const QString name = QStringLiteral("user/") + own.fileName() + u'/';
            entries.append({own, name});
            walk(folder, name, entries);
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!addEntry(entries[i].info, entries[i].name))
            return false;
        if (progress)
            progress(int(i + 1), int(entries.size()));
    }
    return true;
}

bool ZipHelpper::addFile(const QString& file, const QString& name)
{
    return addEntry(QFileInfo(file), name);
}

bool ZipHelpper::addEntry(const QFileInfo& info, const QString& name)
{
    if (_encoder == nullptr)
        return failed(QStringLiteral("no archive is open"));
    QFile file(info.filePath());
    const bool isFolder = info.isDir();
    if (!isFolder && !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("فایل خوانده نشد: ") + info.filePath());
    const zip_fileinfo zipInfo = fileInfo(info);
    const QByteArray extra = timeStamp(info);
    const QByteArray utf8Name = name.toUtf8();
    // The time field goes into both the local and the central header. Method 0 stores the data
    // uncompressed. The zip64 choice must be made here, from the size on disk, because the local
    // header is written before the data.
    const int opened = zipOpenNewFileInZip4_64(
        _encoder, utf8Name.constData(), &zipInfo, extra.constData(), uInt(extra.size()), extra.constData(),
        uInt(extra.size()), nullptr, 0, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeBy,
        kUtf8Flag, isFolder ? 0 : int(info.size() >= kZip64From));
    if (opened != ZIP_OK)
        return failed(QStringLiteral("خطا در نوشتن فایل پشتیبان: ") + name);
    bool written = true;
    while (written && !isFolder && !file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        // An empty piece before the end of the file is a read error; it stops the loop, which
        // would otherwise spin. An empty file never enters the loop and gets an entry without
        // data.
        written = !chunk.isEmpty()
            && zipWriteInFileInZip(_encoder, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
    }
    // Closed even after a failed write, so the encoder is not left inside a half-written entry.
    const bool closed = zipCloseFileInZip(_encoder) == ZIP_OK;
    return (written && closed) || failed(QStringLiteral("خطا در نوشتن فایل پشتیبان: ") + name);
}

bool ZipHelpper::close()
{
    if (_encoder == nullptr)
        return failed(QStringLiteral("no archive is open"));
    const bool closed = zipClose(_encoder, nullptr) == ZIP_OK;
    // zipClose() frees the encoder even when it reports an error, so the pointer is dropped in
    // both cases.
    _encoder = nullptr;
    return closed || failed(QStringLiteral("خطا در نوشتن فایل پشتیبان: ") + _output);
}

// Returning false lets callers write `ok || failed(...)`. The reason stays until the next failure;
// a later success does not clear it.
bool ZipHelpper::failed(const QString& why)
{
    error_ = why;
    qWarning().noquote() << "ZipHelpper:" << why;
    return false;
}
