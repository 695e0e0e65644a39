#include "data/backup/BackupRestore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <minizip/unzip.h>
#include <sqlite3.h>

#include "data/Settings.h"
#include "data/Year.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"

namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr uLong kUnixHost = 3;
constexpr uLong kTypeBits = 0170000;
constexpr uLong kLinkType = 0120000;

const QString kUnreadable = QStringLiteral("فایل پشتیبان خراب است یا خوانده نمیشود.");
const QString kNoAccount = QStringLiteral("این فایل پشتیبان اطلاعات هیچ حساب کاربری را ندارد. اطلاعات فعلی تغییری نکرد.");
const QString kNoDatabase = QStringLiteral(
    "پایگاه داده حساب کاربری %1 در این فایل پشتیبان نیست یا خراب است. اطلاعات فعلی تغییری نکرد.");
const QString kStagingPrefix = QStringLiteral(".restore-");
const QString kDatabase = QStringLiteral("db.sqlite");
// What SQLite applies to a database as it opens it: its write-ahead log, a rollback journal.
const QStringList kLogs{QStringLiteral("-wal"), QStringLiteral("-journal")};
// What it reads beside a database: those and the log's index.
const QStringList kBesideDatabase = kLogs + QStringList{QStringLiteral("-shm")};

// A run's folder beside the accounts: the staged entries under new/, the folders they
// replace under old/, the journal once every entry is staged, the lock while the run lives.
struct Staging {
    QString path;  // ends with "/"

    QString added() const { return path + QStringLiteral("new/"); }
    QString replaced() const { return path + QStringLiteral("old/"); }
    QString journal() const { return path + QStringLiteral("journal"); }
    QString lock() const { return path + QStringLiteral("lock"); }
};

// How one account's swap ended.
enum class Swap {
    Done,   // the staged folder is in place
    Kept,   // the live folder stays, or came back
    Stuck,  // what is left of the account waits in the staging folder, which must stay
};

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

// Every usable entry into `staging`, in archive order; `stepped` hears each entry.
bool stage(void* archive, const QList<Entry>& entries, const QString& staging, const std::function<void()>& stepped,
           QString& error)
{
    qsizetype index = 0;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK && index < entries.size(); at = unzGoToNextFile(archive)) {
        const Entry& entry = entries[index++];
        stepped();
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

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The first row of `sql` reads without error (a statement that returns none too).
bool reads(sqlite3* db, const QByteArray& sql, const char* expected = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const Statement finalizer(statement, sqlite3_finalize);
    const int step = sqlite3_step(statement);
    if (!expected)
        return step == SQLITE_ROW || step == SQLITE_DONE;
    return step == SQLITE_ROW && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), expected) == 0;
}

// The tables without which a database is no account's: persons, products, documents, stock
// lines, settings, years. A table added since the archive was made is created by the reopen.
QStringList coreTables()
{
    return {Person::TABLE, Product::TABLE, Buy_Sell::TABLE, InOut::TABLE, Settings::TABLE, Year::TABLE};
}

QSet<QString> tablesOf(sqlite3* db)
{
    QSet<QString> tables;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr) != SQLITE_OK)
        return tables;
    const Statement finalizer(statement, sqlite3_finalize);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    return tables;
}

// How a staged database is opened for its check.
enum class Check {
    Copy,     // a copy, opened as the account opens its own: its log applied, in log mode
    InPlace,  // the staged file itself, with no log to apply: read as it is, nothing written
};

// The database is an account database: it passes SQLite's own check and holds core tables
// that read. An empty file, or a database of no account, passes the check alone and would
// leave the account with empty tables.
bool opensAsAccount(const QString& path, Check check)
{
    const bool inPlace = check == Check::InPlace;
    const QByteArray name = inPlace ? QUrl::fromLocalFile(path).toEncoded() + "?immutable=1" : QFile::encodeName(path);
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(name.constData(), &db,
                                        inPlace ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE,
                                        nullptr) == SQLITE_OK;
    const Connection closer(db, sqlite3_close);
    if (!opened || (!inPlace && !reads(db, "PRAGMA journal_mode=WAL", "wal")) || !reads(db, "PRAGMA quick_check(1)", "ok"))
        return false;
    const QSet<QString> tables = tablesOf(db);
    bool held = false;
    for (const QString& table : coreTables()) {
        if (!tables.contains(table))
            continue;
        if (!reads(db, "SELECT * FROM \"" + table.toUtf8() + "\" LIMIT 1"))
            return false;
        held = true;
    }
    return held;
}

bool hasLog(const QString& database)
{
    return std::any_of(kLogs.cbegin(), kLogs.cend(), [&database](const QString& log) { return QFileInfo::exists(database + log); });
}

// The staged database checked as the account will open it. With a log or journal beside
// it, it is copied with the files SQLite reads beside it into a folder of its own, where
// opening applies the log (or rolls back the journal): checked alone, a database whose log
// empties it, or whose log is another database's, would pass and be replayed at the
// account's next open; opened where it is, it would not be the archive's any more. With
// none, opening reads the file's bytes as they are, so it is read in place.
bool isAccountDatabase(const QString& path, const QString& scratch)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (!hasLog(path))
        return opensAsAccount(path, Check::InPlace);
    const QTemporaryDir folder(scratch + QStringLiteral("check-XXXXXX"));
    if (!folder.isValid())
        return false;
    const QString copy = folder.filePath(kDatabase);
    for (const QString& beside : QStringList{QString()} + kBesideDatabase) {
        if (QFileInfo::exists(path + beside) && !QFile::copy(path + beside, copy + beside))
            return false;
    }
    return opensAsAccount(copy, Check::Copy);
}

// An account is replaced only by a folder that holds its database: a folder of pictures
// alone would leave the account without its data. Returns the first account that fails.
std::optional<QString> withoutDatabase(const Staging& staging, const QStringList& accounts)
{
    for (const QString& account : accounts) {
        if (!isAccountDatabase(staging.added() + account + QStringLiteral("/db/") + kDatabase, staging.path))
            return account;
    }
    return std::nullopt;
}

// For an entry of an account's database or of a file beside it ("user/ali/db/db.sqlite-wal"),
// what follows the database's name ("-wal"; empty for the database itself).
std::optional<QString> databasePart(const QString& target)
{
    const QStringList parts = target.split(u'/');
    if (parts.size() != 4 || parts[2] != QStringLiteral("db") || !parts[3].startsWith(kDatabase))
        return std::nullopt;
    const QString beside = parts[3].mid(kDatabase.size());
    if (!beside.isEmpty() && !kBesideDatabase.contains(beside))
        return std::nullopt;
    return beside;
}

bool present(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Written whole or not at all: a journal that exists names every account of its run.
bool writeJournal(const Staging& staging, const QStringList& accounts)
{
    QSaveFile file(staging.journal());
    return file.open(QIODevice::WriteOnly) && file.write(accounts.join(u'\n').toUtf8()) >= 0 && file.commit();
}

std::optional<QStringList> readJournal(const Staging& staging)
{
    QFile file(staging.journal());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList accounts;
    for (const QString& account : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Only names an archive entry could have given.
        if (!BackupRestore::target(QStringLiteral("user/") + account + u'/').isEmpty() && !account.contains(u'/'))
            accounts << account;
    }
    return accounts;
}

// Puts the staged folder of `account` in place, the live one moved into old/ first;
// `stepped` hears each of the two moves. Run again after a death between them, it
// finishes the swap; after a death past them, it finds nothing left to do.
Swap swapIn(const QString& root, const Staging& staging, const QString& account, const std::function<void()>& stepped)
{
    const QString live = root + account;
    const QString old = staging.replaced() + account;
    const QString staged = staging.added() + account;
    if (!present(staged))
        return Swap::Done;
    if (present(live)) {
        // A folder made since the run died, beside the one it had moved aside.
        if (present(old))
            return Swap::Stuck;
        if (!QDir().rename(live, old))
            return Swap::Kept;
    }
    stepped();
    if (QDir().rename(staged, live)) {
        stepped();
        return Swap::Done;
    }
    if (present(old) && !QDir().rename(old, live))
        return Swap::Stuck;
    return Swap::Kept;
}

// Files that lay directly in user/ replace theirs, each in one rename.
bool placeLooseFiles(const QString& root, const Staging& staging)
{
    bool placed = true;
    for (const QFileInfo& file : QDir(staging.added()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString live = root + file.fileName();
        if (QFileInfo(live).isDir())
            continue;
        placed = std::rename(QFile::encodeName(file.filePath()).constData(), QFile::encodeName(live).constData()) == 0
            && placed;
    }
    return placed;
}

// Finishes the swap of the accounts a journal names; then the staging folder goes, unless
// an account's old folder still waits in it.
void settle(const QString& root, const Staging& staging, const QStringList& accounts,
            const std::function<void()>& stepped, RestoreOutcome& outcome)
{
    bool stuck = false;
    for (const QString& account : accounts) {
        const Swap swap = swapIn(root, staging, account, stepped);
        if (swap == Swap::Done) {
            outcome.replaced << account;
        } else {
            qWarning().noquote() << "BackupRestore: the folder of" << account << "was not replaced";
            outcome.notReplaced << account;
        }
        stuck = stuck || swap == Swap::Stuck;
    }
    if (!placeLooseFiles(root, staging))
        outcome.error = QStringLiteral("برخی فایل های پوشه کاربران جایگزین نشد.");
    stepped();
    if (stuck) {
        qWarning().noquote() << "BackupRestore: kept" << staging.path << "for what it still holds";
        return;
    }
    // Without its journal what is left is only to be removed, also after a death here.
    QFile::remove(staging.journal());
    QDir(staging.path).removeRecursively();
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
    // An account's database with a log beside it is checked in a copy, one account at a time.
    QHash<QString, quint64> databaseSizes;
    QSet<QString> logged;
    for (const Entry& entry : *entries) {
        if (entry.target.isEmpty())
            continue;
        needed += entry.size;
        const QString account = accountOf(entry.target);
        if (!account.isEmpty() && !outcome.accounts.contains(account))
            outcome.accounts << account;
        if (const std::optional<QString> part = databasePart(entry.target)) {
            databaseSizes[account] += entry.size;
            if (kLogs.contains(*part))
                logged.insert(account);
        }
    }
    quint64 copied = 0;
    for (const QString& account : logged)
        copied = qMax(copied, databaseSizes.value(account));
    needed += copied;

    const QString root = ZipHelpper::userRoot();
    QDir().mkpath(root);
    if (needed > quint64(qMax<qint64>(0, QStorageInfo(root).bytesAvailable()))) {
        outcome.error = QStringLiteral("فضای خالی دستگاه برای بازیابی این فایل پشتیبان کافی نیست.");
        return outcome;
    }
    // Beside the accounts, so that each swap is a rename on the same disk.
    QTemporaryDir folder(root + kStagingPrefix + QStringLiteral("XXXXXX"));
    const Staging staging{folder.path() + u'/'};
    QLockFile lock(staging.lock());
    if (!folder.isValid() || !lock.tryLock(0) || !QDir().mkpath(staging.added()) || !QDir().mkpath(staging.replaced())) {
        outcome.error = QStringLiteral("خطا در ساخت پوشه: ") + (folder.isValid() ? folder.path() : folder.errorString());
        return outcome;
    }
    const int total = int(entries->size() + 2 * outcome.accounts.size() + 2);
    int done = 0;
    const std::function<void()> stepped = [&] {
        if (progress)
            progress(++done, total);
    };
    if (!stage(archive.get(), *entries, staging.added(), stepped, outcome.error))
        return outcome;
    if (outcome.accounts.isEmpty()) {
        outcome.error = kNoAccount;
        return outcome;
    }
    if (const std::optional<QString> account = withoutDatabase(staging, outcome.accounts)) {
        outcome.error = kNoDatabase.arg(*account);
        return outcome;
    }
    // From the journal on the swap is finished, now or at the next start.
    if (!writeJournal(staging, outcome.accounts)) {
        outcome.error = QStringLiteral("خطا در ساخت پوشه: ") + staging.path;
        return outcome;
    }
    folder.setAutoRemove(false);
    stepped();
    settle(root, staging, outcome.accounts, stepped, outcome);
    return outcome;
}

QStringList BackupRestore::recover()
{
    QStringList replaced;
    const QString root = ZipHelpper::userRoot();
    const QFileInfoList folders = QDir(root).entryInfoList({kStagingPrefix + u'*'},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const Staging staging{folder.filePath() + u'/'};
        QLockFile lock(staging.lock());
        // Only a living run keeps its lock, however long it has run.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const std::optional<QStringList> accounts = readJournal(staging);
        if (!accounts) {
            QDir(staging.path).removeRecursively();
            continue;
        }
        RestoreOutcome settled;
        settle(root, staging, *accounts, [] {}, settled);
        replaced << settled.replaced;
    }
    return replaced;
}
