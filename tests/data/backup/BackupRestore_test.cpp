/*
 * Tests restoring a backup archive into the user folder: which entry names are accepted, what is
 * replaced, and what stays when something goes wrong. The helpers build account databases and
 * archives, and tree() takes a snapshot of every file, so that "nothing changed" can be checked by
 * comparing two maps. One test ends the restore at each of its steps in turn and lets
 * BackupRestore::recover finish or undo it. The account's database is closed during these tests,
 * because its file is read and replaced on disk.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/DB.h"
#include "data/DBHelper.h"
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
        // Must come before the read below, and no restore should find the test's own connection
        // open on the file it replaces.
        DB::dispose();
        // The test account's fresh database, closed: what each archive's account database starts from.
        accountDb_ = read("testuser/db/db.sqlite");
        ASSERT_GT(accountDb_.size(), 0);
    }

    // Paths are appended to this directly, so it has to end with a separator.
    static QString root() { return ZipHelpper::userRoot(); }

    // Makes the folders on the way and overwrites a file that is already there. A failed assertion
    // leaves this helper, not the test that called it.
    static void file(const QString& path, const QByteArray& bytes)
    {
        const QString full = root() + path;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The files of an SQLite database made from `base` (a new file when empty) by `sql`;
    // `inLog` puts the database in log mode first and leaves `sql` in its log, not applied.
    struct Files {
        QByteArray db;
        // Stays empty unless the log was asked for.
        QByteArray wal;
    };
    static Files sqliteFiles(const QByteArray& base, const QByteArray& sql, bool inLog)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.sqlite");
        const auto bytes = [](const QString& name) {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        {
            // The block closes the file before SQLite opens it. An empty base leaves a file of no
            // bytes, which SQLite treats as a new database.
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(base) == base.size());
        }
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // With automatic checkpoints off, SQLite doesn't move the changes into the main file while
        // the connection is open.
        if (inLog)
            EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        // Closing folds the log into the file.
        Files files;
        // Both files are read while the connection is still open, as the main file then still
        // lacks the changes made by the SQL.
        if (inLog)
            files = {bytes(path), bytes(path + "-wal")};
        sqlite3_close(db);
        // Without the log the file is read after closing, when everything has been written to it.
        if (!inLog)
            files.db = bytes(path);
        // Makes sure that the changes really sit in the log when asked for; otherwise the tests
        // about logs would check an ordinary database.
        EXPECT_EQ(files.wal.isEmpty(), !inLog);
        return files;
    }
    static QByteArray sqliteFile(const QByteArray& base, const QByteArray& sql)
    {
        return sqliteFiles(base, sql, false).db;
    }

    // The bytes of an account database that holds `tag`.
    QByteArray database(const QByteArray& tag) const
    {
        // Tests call this twice with the same tag and compare the bytes, so the same base and SQL
        // have to give the same file each time.
        return sqliteFile(accountDb_, "CREATE TABLE t(v); INSERT INTO t VALUES('" + tag + "');");
    }

    static QByteArray read(const QString& path)
    {
        QFile f(root() + path);
        // A missing file gives a marker rather than empty bytes, so it can't be mistaken for an
        // empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every folder and file below user/ with its bytes ("/" for a folder).
    static QMap<QString, QByteArray> tree()
    {
        QMap<QString, QByteArray> found;
        // Hidden entries are included, so a leftover staging folder would show up as a difference
        // in the snapshots.
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(root()).relativeFilePath(info.filePath());
            // Folders are kept as entries of their own, so an empty folder that appears or
            // disappears counts as a change.
            found.insert(name, info.isDir() ? QByteArray("/") : read(name));
        }
        return found;
    }

    QString archive(const QList<ZipFiles::Written>& entries)
    {
        // The path is the same each time, so a second archive replaces the first. A test that
        // needs several has to copy them aside.
        const QString path = out_.filePath(QStringLiteral("in.vbk"));
        QFile::remove(path);
        EXPECT_TRUE(ZipFiles::write(path, entries));
        return path;
    }

    QString backUp(const QString& who)
    {
        const QString path = out_.filePath(QStringLiteral("backup.vbk"));
        ZipHelpper zip;
        // Each step runs only if the one before it succeeded, and the first failure is reported
        // with the archive's own error.
        EXPECT_TRUE(zip.create(path) && zip.start(who) && zip.close()) << zip.error().toStdString();
        return path;
    }

    // Holds the archives away from the user folder, so writing one does not change what tree()
    // finds.
    QTemporaryDir out_;
    QByteArray accountDb_;
};

} // namespace

TEST_F(BackupRestoreTest, EntryNamesStayInsideTheUserFolder)
{
    // Each pair is an entry name and the path it has to become; an empty path means the entry is
    // refused. The folder name DB is lowered to db, yet the leading "user" must match exactly, so
    // "User/ali/x" is refused. One doubled separator is repaired, while three in a row are not.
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
    // The set covers a larger binary file, a name outside ASCII, a hidden file, a second account
    // and a loose file beside the accounts.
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
    // Keeps the last progress report, which has to end with done equal to total.
    const RestoreOutcome outcome = BackupRestore::restore(path, [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    });
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    // The loose picture is restored too, but it is not an account and so isn't listed.
    EXPECT_EQ(outcome.accounts, (QStringList{"other", "testuser"}));
    EXPECT_TRUE(outcome.notReplaced.isEmpty());
    // Equality of the whole tree covers all three changes: the edit is undone, the added picture
    // is gone and the deleted document is back.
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
    // If the parent steps were followed, the file would end up in a folder outside the user folder
    // that the test can look into.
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
    // The refused entries are passed over without an error, and the good ones beside them are
    // still restored.
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    // The only entry for ali is refused, so that account doesn't count as part of the archive and
    // keeps its folder.
    EXPECT_EQ(outcome.accounts, (QStringList{"newcomer", "testuser"}));
    // The entry was named with "DB", and its content has to arrive in the "db" folder.
    EXPECT_EQ(read("newcomer/db/db.sqlite"), database("their db"));
    EXPECT_EQ(read("testuser/db/db.sqlite"), database("restored db"));
    // The account's folder is the archive's: what lay there before is gone.
    EXPECT_FALSE(QFileInfo::exists(root() + "testuser/image/mine.jpg"));
    // exists() follows a link to its target, so a link whose target is missing has to be looked
    // for separately.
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
        // Every round starts from this same state. The old account has a docs folder and the
        // restored one an image folder, so a mixture of the two equals neither snapshot.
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
        // Matches the name itself or what lies below it; the added slash keeps out a name that
        // merely starts the same.
        QMap<QString, QByteArray> mine;
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() == name || it.key().startsWith(name + u'/'))
                mine.insert(it.key(), it.value());
        return mine;
    };

    int keptOld = 0;
    int finishedAtStart = 0;
    // Each round ends the restore one step later than the round before, until a run gets through
    // to its end and breaks the loop.
    for (qint64 step = 1;; ++step) {
        SCOPED_TRACE(step);
        onDevice();
        // The progress callback doubles as the place where the run can be ended, so the steps are
        // the restore's progress reports.
        const KilledChild::End end = KilledChild::runSteps(step, [&](const KilledChild::Step& at) {
            BackupRestore::restore(path, [&](int, int) { at(); });
        });
        ASSERT_NE(end, KilledChild::End::Failed);
        // Stands for the next start of the program, which has to settle whatever the ended run
        // left behind.
        const QStringList recovered = BackupRestore::recover();
        const QMap<QString, QByteArray> now = tree();
        for (const QString name : {"testuser", "ali", "@user_ali.jpg"}) {
            const QMap<QString, QByteArray> mine = part(now, name);
            // Each part is judged alone: it has to be entirely old or entirely restored.
            EXPECT_TRUE(mine == part(old, name) || mine == part(restored, name)) << name.toStdString();
            if (end == KilledChild::End::Killed && name == u"testuser") {
                // The comparison adds 1 when it holds, so the two counters record how often each
                // outcome came about.
                keptOld += mine == part(old, name);
                finishedAtStart += mine == part(restored, name);
            }
            // Its stored totals are made again at its opening only when the start put it in place.
            const bool putInPlace = end == KilledChild::End::Killed && mine == part(restored, name);
            // The loose picture may be put in place by the recovery too, but its name must not be
            // listed, as no account belongs to it.
            EXPECT_EQ(recovered.contains(name), putInPlace && name != u"@user_ali.jpg") << name.toStdString();
        }
        EXPECT_EQ(QDir(root()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        if (end == KilledChild::End::Finished) {
            EXPECT_EQ(now, restored);
            break;
        }
        // Stops the endless loop if no run ever gets to its end.
        ASSERT_LT(step, 100) << "the restore never finished";
    }
    // Killed before its journal a run changes nothing; after it the next start finishes it.
    EXPECT_GT(keptOld, 0);
    // Both outcomes must have occurred; otherwise the kills all fell on one side of the turning
    // point and the other side was never tried.
    EXPECT_GT(finishedAtStart, 0);
}

TEST_F(BackupRestoreTest, AFailedReadOrWriteKeepsEveryOldFolder)
{
    file("testuser/image/mine.jpg", "mine");
    const QMap<QString, QByteArray> before = tree();

    // The archive starts with a sound database, so that the sizes claimed below are the reason for
    // the failure.
    QList<ZipFiles::Written> big{{.name = "user/testuser/db/db.sqlite", .data = database("new")}};
    for (int i = 0; i < 400; ++i)
        big.append({.name = QStringLiteral("user/testuser/big%1").arg(i).toUtf8(), .data = "x", .deflate = true});
    const QString huge = archive(big);
    // Each of the 400 entries holds one byte but claims 4294967280, which adds up to about 1.7 TB.
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(ZipFiles::claimSize(huge, QStringLiteral("user/testuser/big%1").arg(i).toUtf8(), 0xFFFFFFF0u));
    const QString hugeCopy = out_.filePath("huge.vbk");
    // Copied aside, because the next call of archive() overwrites the file.
    ASSERT_TRUE(QFile::copy(huge, hugeCopy));

    // A stored entry whose size lies, an entry that cannot be written (a file where its
    // folder must be), a truncated archive, a file that is no archive.
    const QString lying = out_.filePath("lying.vbk");
    ASSERT_TRUE(QFile::copy(archive({{.name = "user/testuser/a", .data = "abc"}}), lying));
    // The entry holds three bytes, "abc", and now claims nine.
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
        // Drops the last 40 bytes. A zip file ends with its directory and a closing record of at
        // least 22 bytes, so the record that readers look for first is gone.
        cut.write(in.read(in.size() - 40));
    }
    const QString text = out_.filePath("text.vbk");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a zip");
    }

    // However the restore fails, it has to report an error and leave the tree as it was, without a
    // leftover of its own.
    for (const QString& path : {hugeCopy, lying, blocked, truncated, text}) {
        const RestoreOutcome outcome = BackupRestore::restore(path);
        EXPECT_FALSE(outcome.error.isEmpty()) << path.toStdString();
        EXPECT_EQ(tree(), before) << path.toStdString();
    }
}

TEST_F(BackupRestoreTest, AReadOnlyDataFolderKeepsTheOldFolders)
{
    file("testuser/image/mine.jpg", "mine");
    // The backup is made before the edit, so a restore that went through would bring "mine" back;
    // finding "edited" shows that nothing was replaced.
    const QString path = backUp("all");
    file("testuser/image/mine.jpg", "edited");
    // Without the write permission no entry can be created or renamed directly in this folder,
    // while reading still works.
    ASSERT_TRUE(QFile::setPermissions(root(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(root() + "probe");
    // Some users, such as root, are not bound by the permission bits, and the case can't be set up
    // for them. The probe finds that out by trying.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    const RestoreOutcome outcome = BackupRestore::restore(path);
    // Given back before the checks, so the folder can be written and cleaned up whatever they
    // find.
    QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(read("testuser/image/mine.jpg"), "edited");
}

TEST_F(BackupRestoreTest, AnAccountIsReplacedOnlyByADatabaseThatOpensAsAnAccounts)
{
    file("testuser/image/mine.jpg", "mine");
    const QByteArray db = "user/testuser/db/db.sqlite";
    const QByteArray wal = db + "-wal";
    // Drops every table of the schema, with the names in quotes so that any of them is valid in
    // SQL.
    QByteArray dropAll;
    for (const TableEntry& table : DBHelper::schema())
        dropAll += "DROP TABLE \"" + table.table.toUtf8() + "\";";
    QByteArray dropCore;
    for (const char* table : {"person", "product", "buy_sell", "in_out", "setting", "year"})
        dropCore += QByteArray("DROP TABLE ") + table + ";";
    // The main file still has all its tables, and the drops are only in the log. Looked at without
    // its log, this database seems sound.
    const Files emptied = sqliteFiles(accountDb_, dropAll, true);
    // This log was written for a different database file, and the case below puts it beside the
    // account's file.
    const Files foreign = sqliteFiles(sqliteFile({}, "CREATE TABLE t(v);"), "INSERT INTO t VALUES('another database');", true);
    // Person 77 exists only in the log, so finding that row after the restore shows that the log
    // was restored and applied.
    const Files ownLog =
        sqliteFiles(accountDb_, "INSERT INTO person (person_id, name, remove) VALUES (77, 'in the log', 0);", true);
    const struct {
        const char* what;
        QList<ZipFiles::Written> entries;
        QString named;    // refused: the account the message names; empty when it is restored
        // Being empty is what marks a case as one to be refused, so the refused cases simply leave
        // it out.
        QByteArray holds{}; // restored: a count the reopened account gives as 1
    } cases[] = {
        {"a picture only", {{.name = "user/testuser/image/p.jpg", .data = "jpg"}}, "testuser"},
        {"folders only", {{.name = "user/testuser/"}, {.name = "user/testuser/db/"}}, "testuser"},
        {"a database that is no database", {{.name = db, .data = "garbage"}}, "testuser"},
        {"a cut database", {{.name = db, .data = database("cut").left(1500)}}, "testuser"},
        {"an empty database file", {{.name = db, .data = ""}}, "testuser"},
        {"an SQLite file without tables", {{.name = db, .data = sqliteFile({}, "PRAGMA user_version = 7;")}}, "testuser"},
        {"an SQLite file of unrelated tables",
         {{.name = db, .data = sqliteFile({}, "CREATE TABLE t(v); INSERT INTO t VALUES(1);")}},
         "testuser"},
        {"an account database without its core tables", {{.name = db, .data = sqliteFile(accountDb_, dropCore)}}, "testuser"},
        {"a sound database whose log drops every table", {{.name = db, .data = emptied.db}, {.name = wal, .data = emptied.wal}},
         "testuser"},
        {"a sound database with another database's log",
         {{.name = db, .data = accountDb_}, {.name = wal, .data = foreign.wal}},
         "testuser"},
        {"one of two accounts without one",
         {{.name = "user/newcomer/db/db.sqlite", .data = database("new")},
          {.name = "user/testuser/image/p.jpg", .data = "jpg"}},
         "testuser"},
        {"no account at all", {{.name = "user/loose.txt", .data = "loose"}}, ""},
        {"an account database", {{.name = db, .data = database("restored")}}, {}, "SELECT COUNT(*) FROM t WHERE v = 'restored'"},
        {"a sound database with its own log",
         {{.name = db, .data = ownLog.db}, {.name = wal, .data = ownLog.wal}},
         {},
         "SELECT COUNT(*) FROM person WHERE person_id = 77 AND name = 'in the log'"},
        {"a database made before two tables and a column existed",
         {{.name = db, .data = sqliteFile(accountDb_, "DROP TABLE catalog; DROP TABLE invoice_cost; "
                                                       "ALTER TABLE person DROP COLUMN location;")}},
         {},
         "SELECT COUNT(*) = 3 FROM (SELECT name FROM sqlite_master WHERE name IN ('catalog', 'invoice_cost') "
         "UNION ALL SELECT name FROM pragma_table_info('person') WHERE name = 'location')"},
    };
    // The cases run on one after the other's result. A refusal changes nothing, so the picture
    // from the start is still there when the first restoring case comes, and those stand at the
    // end.
    for (const auto& c : cases) {
        const QMap<QString, QByteArray> before = tree();
        const RestoreOutcome outcome = BackupRestore::restore(archive(c.entries));
        if (c.holds.isEmpty()) {
            // The message has to end with the sentence that the present data is unchanged, and the
            // tree is compared to prove it.
            EXPECT_TRUE(outcome.error.endsWith("اطلاعات فعلی تغییری نکرد.")) << c.what;
            EXPECT_TRUE(c.named.isEmpty() || outcome.error.contains(c.named)) << c.what;
            // This also covers the archive of two accounts: the sound newcomer must not be put in
            // place when the other account is refused.
            EXPECT_EQ(tree(), before) << c.what;
            continue;
        }
        EXPECT_TRUE(outcome.error.isEmpty()) << c.what << ": " << outcome.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root() + "testuser/image/mine.jpg")) << c.what;
        // The reopen widens what an older database lacks.
        ASSERT_TRUE(DBHelper::createFoldersAndDB()) << c.what;
        // The query for the older database compares its count with 3, for two tables and one
        // column, which SQLite gives as 1 when it holds.
        EXPECT_EQ(DB::value(QString::fromUtf8(c.holds)).toInt(), 1) << c.what;
        for (const TableEntry& table : DBHelper::schema())
            EXPECT_TRUE(DBHelper::isTableExists(table.table)) << c.what << ": " << table.table.toStdString();
        // Closed again, because the next case replaces the file that this connection has open.
        DB::dispose();
    }
}
