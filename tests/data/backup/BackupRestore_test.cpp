#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/DB.h"
#include "data/G.h"
#include "data/backup/BackupRestore.h"
#include "data/backup/ZipHelpper.h"
#include "support/AccountFixture.h"
#include "support/KilledChild.h"
#include "support/QtPrint.h"
#include "support/ZipFiles.h"

namespace {

class BackupRestoreTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        DB::dispose();
        // The test account's fresh database, closed: what each archive's account database starts from.
        accountDb_ = read("testuser/db/db.sqlite");
        ASSERT_GT(accountDb_.size(), 0);
    }

    static QString root() { return ZipHelpper::userRoot(); }

    static void file(const QString& path, const QByteArray& bytes)
    {
        const QString full = root() + path;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The bytes of an SQLite file made from `base` (a new file when empty) by `sql`.
    static QByteArray sqliteFile(const QByteArray& base, const QByteArray& sql)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.sqlite");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(base) == base.size());
        f.close();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        sqlite3_close(db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The bytes of an account database that holds `tag`.
    QByteArray database(const QByteArray& tag) const
    {
        return sqliteFile(accountDb_, "CREATE TABLE t(v); INSERT INTO t VALUES('" + tag + "');");
    }

    static QByteArray read(const QString& path)
    {
        QFile f(root() + path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every folder and file below user/ with its bytes ("/" for a folder).
    static QMap<QString, QByteArray> tree()
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(root()).relativeFilePath(info.filePath());
            found.insert(name, info.isDir() ? QByteArray("/") : read(name));
        }
        return found;
    }

    QString archive(const QList<ZipFiles::Written>& entries)
    {
        const QString path = out_.filePath(QStringLiteral("in.vbk"));
        QFile::remove(path);
        EXPECT_TRUE(ZipFiles::write(path, entries));
        return path;
    }

    QString backUp(const QString& who)
    {
        const QString path = out_.filePath(QStringLiteral("backup.vbk"));
        ZipHelpper zip;
        EXPECT_TRUE(zip.create(path) && zip.start(who) && zip.close()) << zip.error().toStdString();
        return path;
    }

    QTemporaryDir out_;
    QByteArray accountDb_;
};

} // namespace

TEST_F(BackupRestoreTest, EntryNamesStayInsideTheUserFolder)
{
    const QList<std::pair<QString, QString>> cases{
        {"user/ali/db/db.sqlite", "user/ali/db/db.sqlite"},
        {"user/ali/", "user/ali/"},
        {"user/loose.txt", "user/loose.txt"},
        {"user\\ali\\image/a.jpg", "user/ali/image/a.jpg"},  // separators normalised
        {"/user/ali/a", "user/ali/a"},                      // one leading separator dropped
        {"user//ali/a", "user/ali/a"},                      // a doubled one becomes one
        {"user/ali/DB/db.sqlite", "user/ali/db/db.sqlite"},
        {"user/DB/x", "user/db/x"},
        {"user/ali/../../etc/passwd", ""},
        {"user/../x", ""},
        {"user/./x", ""},
        {"../user/x", ""},
        {"C:/user/x", ""},
        {"user/C:/x", ""},
        {"C:\\Windows\\x", ""},
        {"//server/share/user/x", ""},
        {"/etc/passwd", ""},
        {"user/ali/\\/x", ""},                              // mixed separators leaving an empty component
        {"user///ali", ""},
        {"users/ali/x", ""},
        {"User/ali/x", ""},
        {"user/", ""},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(BackupRestore::target(name), expected) << name.toStdString();
}

TEST_F(BackupRestoreTest, BackupThenRestoreGivesIdenticalFolders)
{
    file("testuser/image/product_1.jpg", QByteArray(300000, 'j'));
    file("testuser/docs/فاکتور.pdf", "pdf");
    file("testuser/.hidden", "h");
    file("other/db/db.sqlite", database("other db"));
    file("@user_other.jpg", "face");
    const QMap<QString, QByteArray> before = tree();
    const QString path = backUp("all");

    // Changed, added and removed since the backup.
    file("testuser/image/product_1.jpg", "edited");
    file("testuser/image/product_2.jpg", "new");
    QFile::remove(root() + "testuser/docs/فاکتور.pdf");
    file("other/db/db.sqlite", database("other edited"));

    int lastDone = 0;
    int lastTotal = 0;
    const RestoreOutcome outcome = BackupRestore::restore(path, [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    });
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.accounts, (QStringList{"other", "testuser"}));
    EXPECT_TRUE(outcome.notReplaced.isEmpty());
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_GT(lastTotal, 5);
}

TEST_F(BackupRestoreTest, OnlyTheArchivesAccountsAreReplacedAndBadEntriesSkipped)
{
    file("testuser/image/mine.jpg", "mine");
    file("ali/keep.txt", "ali stays");
    file("evil/keep.txt", "evil stays");
    QTemporaryDir outside;
    const QString escape = "user/x/../../../../../../../.." + outside.path() + "/escaped.txt";
    const RestoreOutcome outcome = BackupRestore::restore(archive({
        {.name = "user/newcomer/", .data = {}},
        {.name = "user/newcomer/DB/db.sqlite", .data = database("their db")},
        {.name = "user/testuser/db/db.sqlite", .data = database("restored db")},
        {.name = "user/testuser/link", .data = "/etc/passwd", .link = true},
        {.name = "user/../evil/x", .data = "no"},
        {.name = "C:/user/evil/x", .data = "no"},
        {.name = escape.toUtf8(), .data = "no"},
        {.name = "user/ali/..", .data = "no"},
    }));
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.accounts, (QStringList{"newcomer", "testuser"}));
    EXPECT_EQ(read("newcomer/db/db.sqlite"), database("their db"));
    EXPECT_EQ(read("testuser/db/db.sqlite"), database("restored db"));
    // The account's folder is the archive's: what lay there before is gone.
    EXPECT_FALSE(QFileInfo::exists(root() + "testuser/image/mine.jpg"));
    EXPECT_FALSE(QFileInfo(root() + "testuser/link").exists() || QFileInfo(root() + "testuser/link").isSymLink());
    EXPECT_EQ(read("ali/keep.txt"), "ali stays");
    EXPECT_EQ(read("evil/keep.txt"), "evil stays");
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("escaped.txt")));
    // No staging folder is left behind.
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"ali", "evil", "newcomer", "testuser"}));
}

TEST_F(BackupRestoreTest, AKillAtAnyStepLeavesEachAccountWholeAndTheNextStartClearsUp)
{
    // What the archive holds.
    file("testuser/db/db.sqlite", database("restored db"));
    file("testuser/image/a.jpg", "restored picture");
    file("ali/db/db.sqlite", database("ali restored"));
    file("ali/keep.txt", "ali restored");
    file("@user_ali.jpg", "restored face");
    const QString path = backUp("all");
    const QMap<QString, QByteArray> restored = tree();
    // What the device holds when the restore starts.
    const auto onDevice = [] {
        ASSERT_TRUE(QDir(root()).removeRecursively());
        file("testuser/db/db.sqlite", "old db");
        file("testuser/docs/x.pdf", "old pdf");
        file("ali/keep.txt", "ali old");
        file("@user_ali.jpg", "old face");
    };
    onDevice();
    const QMap<QString, QByteArray> old = tree();
    // One account's folders and files, or the loose file.
    const auto part = [](const QMap<QString, QByteArray>& all, const QString& name) {
        QMap<QString, QByteArray> mine;
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() == name || it.key().startsWith(name + u'/'))
                mine.insert(it.key(), it.value());
        return mine;
    };

    int keptOld = 0;
    int finishedAtStart = 0;
    for (qint64 step = 1;; ++step) {
        SCOPED_TRACE(step);
        onDevice();
        const KilledChild::End end = KilledChild::runSteps(step, [&](const KilledChild::Step& at) {
            BackupRestore::restore(path, [&](int, int) { at(); });
        });
        ASSERT_NE(end, KilledChild::End::Failed);
        BackupRestore::recover();
        const QMap<QString, QByteArray> now = tree();
        for (const QString name : {"testuser", "ali", "@user_ali.jpg"}) {
            const QMap<QString, QByteArray> mine = part(now, name);
            EXPECT_TRUE(mine == part(old, name) || mine == part(restored, name)) << name.toStdString();
            if (end == KilledChild::End::Killed && name == u"testuser") {
                keptOld += mine == part(old, name);
                finishedAtStart += mine == part(restored, name);
            }
        }
        EXPECT_EQ(QDir(root()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        if (end == KilledChild::End::Finished) {
            EXPECT_EQ(now, restored);
            break;
        }
        ASSERT_LT(step, 100) << "the restore never finished";
    }
    // Killed before its journal a run changes nothing; after it the next start finishes it.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(finishedAtStart, 0);
}

TEST_F(BackupRestoreTest, AFailedReadOrWriteKeepsEveryOldFolder)
{
    file("testuser/image/mine.jpg", "mine");
    const QMap<QString, QByteArray> before = tree();

    QList<ZipFiles::Written> big{{.name = "user/testuser/db/db.sqlite", .data = database("new")}};
    for (int i = 0; i < 400; ++i)
        big.append({.name = QStringLiteral("user/testuser/big%1").arg(i).toUtf8(), .data = "x", .deflate = true});
    const QString huge = archive(big);
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(ZipFiles::claimSize(huge, QStringLiteral("user/testuser/big%1").arg(i).toUtf8(), 0xFFFFFFF0u));
    const QString hugeCopy = out_.filePath("huge.vbk");
    ASSERT_TRUE(QFile::copy(huge, hugeCopy));

    // A stored entry whose size lies, an entry that cannot be written (a file where its
    // folder must be), a truncated archive, a file that is no archive.
    const QString lying = out_.filePath("lying.vbk");
    ASSERT_TRUE(QFile::copy(archive({{.name = "user/testuser/a", .data = "abc"}}), lying));
    ASSERT_TRUE(ZipFiles::claimSize(lying, "user/testuser/a", 9));
    const QString blocked = out_.filePath("blocked.vbk");
    ASSERT_TRUE(QFile::copy(archive({{.name = "user/testuser/db", .data = "file"},
                                     {.name = "user/testuser/db/db.sqlite", .data = "under a file"}}),
                            blocked));
    const QString whole = backUp("all");
    const QString truncated = out_.filePath("truncated.vbk");
    {
        QFile in(whole);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile cut(truncated);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(in.read(in.size() - 40));
    }
    const QString text = out_.filePath("text.vbk");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a zip");
    }

    for (const QString& path : {hugeCopy, lying, blocked, truncated, text}) {
        const RestoreOutcome outcome = BackupRestore::restore(path);
        EXPECT_FALSE(outcome.error.isEmpty()) << path.toStdString();
        EXPECT_EQ(tree(), before) << path.toStdString();
    }
}

TEST_F(BackupRestoreTest, AReadOnlyDataFolderKeepsTheOldFolders)
{
    file("testuser/image/mine.jpg", "mine");
    const QString path = backUp("all");
    file("testuser/image/mine.jpg", "edited");
    ASSERT_TRUE(QFile::setPermissions(root(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(root() + "probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    const RestoreOutcome outcome = BackupRestore::restore(path);
    QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(read("testuser/image/mine.jpg"), "edited");
}

TEST_F(BackupRestoreTest, AnArchiveWithoutAnAccountsDatabaseChangesNothing)
{
    file("testuser/image/mine.jpg", "mine");
    const QMap<QString, QByteArray> before = tree();
    const struct {
        const char* what;
        QList<ZipFiles::Written> entries;
        QString named;  // the account the message names
    } cases[] = {
        {"a picture only", {{.name = "user/testuser/image/p.jpg", .data = "jpg"}}, "testuser"},
        {"folders only", {{.name = "user/testuser/"}, {.name = "user/testuser/db/"}}, "testuser"},
        {"a database that is no database", {{.name = "user/testuser/db/db.sqlite", .data = "garbage"}}, "testuser"},
        {"a cut database",
         {{.name = "user/testuser/db/db.sqlite", .data = database("cut").left(1500)}},
         "testuser"},
        {"an empty database file", {{.name = "user/testuser/db/db.sqlite", .data = ""}}, "testuser"},
        {"an SQLite file without tables",
         {{.name = "user/testuser/db/db.sqlite", .data = sqliteFile({}, "PRAGMA user_version = 7;")}},
         "testuser"},
        {"an SQLite file of unrelated tables",
         {{.name = "user/testuser/db/db.sqlite", .data = sqliteFile({}, "CREATE TABLE t(v); INSERT INTO t VALUES(1);")}},
         "testuser"},
        {"an account database without one of its tables",
         {{.name = "user/testuser/db/db.sqlite", .data = sqliteFile(accountDb_, "DROP TABLE cheque;")}},
         "testuser"},
        {"one of two accounts without one",
         {{.name = "user/newcomer/db/db.sqlite", .data = database("new")},
          {.name = "user/testuser/image/p.jpg", .data = "jpg"}},
         "testuser"},
        {"no account at all", {{.name = "user/loose.txt", .data = "loose"}}, ""},
    };
    for (const auto& c : cases) {
        const RestoreOutcome outcome = BackupRestore::restore(archive(c.entries));
        EXPECT_TRUE(outcome.error.endsWith("اطلاعات فعلی تغییری نکرد.")) << c.what;
        EXPECT_TRUE(c.named.isEmpty() || outcome.error.contains(c.named)) << c.what;
        EXPECT_EQ(tree(), before) << c.what;
    }

    // Only an account database takes the account's place.
    const QByteArray restored = database("restored");
    const RestoreOutcome outcome =
        BackupRestore::restore(archive({{.name = "user/testuser/db/db.sqlite", .data = restored}}));
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(read("testuser/db/db.sqlite"), restored);
    EXPECT_FALSE(QFileInfo::exists(root() + "testuser/image/mine.jpg"));
}
