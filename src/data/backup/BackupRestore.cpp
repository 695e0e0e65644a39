#include "data/backup/BackupRestore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <minizip/unzip.h>

namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr uLong kUnixHost = 3;
constexpr uLong kTypeBits = 0170000;
constexpr uLong kLinkType = 0120000;

const QString kUnreadable = QStringLiteral("فایل پشتیبان خراب است یا خوانده نمیشود.");

struct Closer {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, Closer>;

struct Entry {
    QString target;   // below the data folder; empty: skipped
    bool isFolder = false;
    quint64 size = 0;
};

bool isLink(const unz_file_info64& info)
{
    return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & kTypeBits) == kLinkType;
}

// The account an entry belongs to: the folder right under user/ ("user/ali/" itself too).
QString accountOf(const QString& target)
{
    const QStringList parts = target.split(u'/');
    return parts.size() > 2 ? parts[1] : QString();
}

// Every entry's header, in archive order; nothing when the archive cannot be read.
std::optional<QList<Entry>> readEntries(void* archive)
{
    QList<Entry> entries;
    QByteArray name(0x10000, '\0');
    for (int at = unzGoToFirstFile(archive); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(archive)) {
        if (at != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        // A stored entry whose two sizes differ lies about one of them.
        if (info.compression_method == 0 && info.compressed_size != info.uncompressed_size)
            return std::nullopt;
        const QByteArray entryName = name.left(qsizetype(qMin<uLong>(info.size_filename, uLong(name.size()))));
        const QString target = isLink(info) ? QString() : BackupRestore::target(QString::fromUtf8(entryName));
        entries.append({target, target.endsWith(u'/'), info.uncompressed_size});
    }
    return entries;
}

// Streams the current entry into `path`; false when it cannot be written or its bytes
// are not the ones its header promised.
bool extract(void* archive, const QString& path, quint64 size, QString& error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("خطا در ساخت پوشه: ") + QFileInfo(path).path();
        return false;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = out.errorString();
        return false;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        error = kUnreadable;
        return false;
    }
    QByteArray buffer(kChunk, '\0');
    quint64 written = 0;
    int read = 0;
    while ((read = unzReadCurrentFile(archive, buffer.data(), unsigned(buffer.size()))) > 0) {
        written += quint64(read);
        if (written > size || out.write(buffer.constData(), read) != read) {
            unzCloseCurrentFile(archive);
            error = written > size ? kUnreadable : out.errorString();
            return false;
        }
    }
    // The check sum is tested when the entry is closed.
    const bool whole = unzCloseCurrentFile(archive) == UNZ_OK && read == 0 && written == size;
    if (!whole)
        error = kUnreadable;
    return whole && out.flush();
}

// Every usable entry into `staging`, in archive order.
bool stage(void* archive, const QList<Entry>& entries, const QString& staging, const ZipProgress& progress,
           QString& error)
{
    qsizetype index = 0;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK && index < entries.size(); at = unzGoToNextFile(archive)) {
        const Entry& entry = entries[index++];
        if (progress)
            progress(int(index), int(entries.size()));
        if (entry.target.isEmpty())
            continue;
        const QString path = staging + entry.target.mid(QStringLiteral("user/").size());
        if (entry.isFolder && !QDir().mkpath(path)) {
            error = QStringLiteral("خطا در ساخت پوشه: ") + path;
            return false;
        }
        if (!entry.isFolder && !extract(archive, path, entry.size, error))
            return false;
    }
    if (index == entries.size())
        return true;
    error = kUnreadable;
    return false;
}

// Puts the staged folder of `account` in place; the old one goes into `aside`, and comes
// back when the staged one cannot take its place.
bool swapIn(const QString& root, const QString& staging, const QString& aside, const QString& account)
{
    const QString live = root + account;
    const QString old = aside + account;
    const bool hadOld = QFileInfo::exists(live) || QFileInfo(live).isSymLink();
    if (hadOld && !QDir().rename(live, old))
        return false;
    if (QDir().rename(staging + account, live))
        return true;
    if (hadOld)
        QDir().rename(old, live);
    return false;
}

// Files that lay directly in user/ replace theirs.
bool placeLooseFiles(const QString& root, const QString& staging)
{
    bool placed = true;
    for (const QFileInfo& file : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString live = root + file.fileName();
        if (QFileInfo(live).isDir())
            continue;
        QFile::remove(live);
        placed = QFile::rename(file.filePath(), live) && placed;
    }
    return placed;
}

} // namespace

QString BackupRestore::target(const QString& entryName)
{
    QString name = entryName;
    name.replace(u'/', u'\\');
    name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (name.startsWith(u'\\'))
        name.remove(0, 1);
    QStringList parts = name.split(u'\\');
    const bool isFolder = parts.size() > 1 && parts.last().isEmpty();
    if (isFolder)
        parts.removeLast();
    // user/ itself is no entry to write.
    if (parts.size() < 2 || parts.first() != QStringLiteral("user"))
        return {};
    for (QString& part : parts) {
        if (part.isEmpty() || part == u'.' || part == QStringLiteral("..") || part.contains(u':')
            || part.contains(QChar(0)))
            return {};
        if (part == QStringLiteral("DB"))
            part = QStringLiteral("db");
    }
    return parts.join(u'/') + (isFolder ? QStringLiteral("/") : QString());
}

RestoreOutcome BackupRestore::restore(const QString& path, const ZipProgress& progress)
{
    RestoreOutcome outcome;
    const Archive archive(unzOpen64(QFile::encodeName(path).constData()));
    const std::optional<QList<Entry>> entries = archive ? readEntries(archive.get()) : std::nullopt;
    if (!entries) {
        outcome.error = kUnreadable;
        return outcome;
    }
    quint64 needed = 0;
    for (const Entry& entry : *entries) {
        if (entry.target.isEmpty())
            continue;
        needed += entry.size;
        const QString account = accountOf(entry.target);
        if (!account.isEmpty() && !outcome.accounts.contains(account))
            outcome.accounts << account;
    }

    const QString root = ZipHelpper::userRoot();
    QDir().mkpath(root);
    if (needed > quint64(qMax<qint64>(0, QStorageInfo(root).bytesAvailable()))) {
        outcome.error = QStringLiteral("فضای خالی دستگاه برای بازیابی این فایل پشتیبان کافی نیست.");
        return outcome;
    }
    // Beside the accounts, so that each swap is a rename on the same disk.
    QTemporaryDir staging(root + QStringLiteral(".restore-XXXXXX"));
    if (!staging.isValid()) {
        outcome.error = QStringLiteral("خطا در ساخت پوشه: ") + staging.errorString();
        return outcome;
    }
    const QString stagingRoot = staging.path() + QStringLiteral("/new/");
    const QString aside = staging.path() + QStringLiteral("/old/");
    if (!QDir().mkpath(stagingRoot) || !QDir().mkpath(aside)) {
        outcome.error = QStringLiteral("خطا در ساخت پوشه: ") + staging.path();
        return outcome;
    }
    if (!stage(archive.get(), *entries, stagingRoot, progress, outcome.error))
        return outcome;

    for (const QString& account : std::as_const(outcome.accounts))
        if (!swapIn(root, stagingRoot, aside, account)) {
            qWarning().noquote() << "BackupRestore: the folder of" << account << "was not replaced";
            outcome.notReplaced << account;
        }
    if (!placeLooseFiles(root, stagingRoot))
        outcome.error = QStringLiteral("برخی فایل های پوشه کاربران جایگزین نشد.");
    return outcome;
}
