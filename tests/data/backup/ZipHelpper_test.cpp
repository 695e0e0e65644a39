/*
 * Checks ZipHelpper by writing real archives and reading them back. Tests add files or links to
 * the user root, beside the account that AccountFixture made, and compare the entries found by
 * ZipFiles::read() with what is on disk. An archive takes create(), then start() with an account's
 * name or "all", then close(), in that order; the last test shows that a failed create() makes
 * start() fail too.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/G.h"
#include "data/backup/ZipHelpper.h"
#include "support/AccountFixture.h"
#include "support/QtPrint.h"
#include "support/ZipFiles.h"

namespace {

class ZipHelpperTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
    }

    static QString root() { return ZipHelpper::userRoot(); }

    // The time is set only after flush(): bytes still in the buffer would be written later and
    // move the modification time to now. An mtime of 0 leaves the time alone.
    static void file(const QString& path, const QByteArray& bytes, qint64 mtime = 0)
    {
        const QString full = root() + path;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        if (mtime > 0)
            ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime));
    }

    // As the backup does it: the database closed first, so its journal files are gone.
    QList<ZipFiles::Read> backUp(const QString& who)
    {
        DB::dispose();
        const QString archive = out_.filePath(QStringLiteral("backup.vbk"));
        ZipHelpper zip;
        // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(zip.create(archive)) << zip.error().toStdString();
        EXPECT_TRUE(zip.start(who)) << zip.error().toStdString();
        EXPECT_TRUE(zip.close()) << zip.error().toStdString();
        return ZipFiles::read(archive);
    }

    static QStringList names(const QList<ZipFiles::Read>& entries)
    {
        QStringList found;
        for (const ZipFiles::Read& entry : entries)
            found << entry.name;
        return found;
    }

    QTemporaryDir out_;
};

} // namespace

TEST_F(ZipHelpperTest, EntriesAreStoredWithUtf8NamesModesAndTimes)
{
    // An odd second: the DOS time cannot hold it, the time stamp field does.
    const qint64 mtime = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)).toSecsSinceEpoch();
    file("testuser/docs/فاکتور ۱.pdf", "pdf bytes", mtime);
    file("testuser/.hidden", "dot");
    QFile::setPermissions(root() + "testuser/.hidden", QFile::ReadOwner | QFile::WriteOwner);

    const QList<ZipFiles::Read> entries = backUp("testuser");
    // The order counts too: a folder comes before its content, and siblings follow by name. The
    // empty image/ needs an entry of its own, or unpacking would not bring it back.
    EXPECT_EQ(names(entries), (QStringList{"user/testuser/", "user/testuser/.hidden", "user/testuser/db/",
                                           "user/testuser/db/db.sqlite", "user/testuser/docs/",
                                           "user/testuser/docs/فاکتور ۱.pdf", "user/testuser/image/"}));
    for (const ZipFiles::Read& entry : entries) {
        EXPECT_EQ(entry.method, 0) << entry.name.toStdString();
        EXPECT_TRUE(entry.utf8) << entry.name.toStdString();
        // The bits under 0170000 are the Unix file type: 0040000 for a folder, 0100000 for a
        // regular file.
        EXPECT_EQ(entry.mode & 0170000, entry.name.endsWith('/') ? 0040000u : 0100000u) << entry.name.toStdString();
    }
    const ZipFiles::Read& pdf = entries.value(5);
    EXPECT_EQ(pdf.data, "pdf bytes");
    EXPECT_EQ(pdf.unixTime, mtime);
    // DOS time counts in steps of two seconds, so 14:30:07 becomes 14:30:06.
    EXPECT_EQ(pdf.dosTime, "2024-03-05 14:30:06");
    EXPECT_EQ(entries[1].mode & 0777, 0600u);
    QFile db(G::dbDir() + "db.sqlite");
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(entries[3].data, db.readAll());
}

TEST_F(ZipHelpperTest, AnAccountTakesOnlyItsOwnFolderAndAllTakesLooseFiles)
{
    file("ali/a.txt", "a");
    file("alireza/b.txt", "b");
    // "ali" begins "alireza" and is part of this file's name, so matching by prefix or substring
    // would take in too much.
    file("@user_ali.jpg", "picture");
    EXPECT_EQ(names(backUp("ali")), (QStringList{"user/ali/", "user/ali/a.txt"}));

    const QStringList all = names(backUp("all"));
    for (const char* expected : {"user/@user_ali.jpg", "user/ali/", "user/ali/a.txt", "user/alireza/",
                                    "user/alireza/b.txt", "user/testuser/", "user/testuser/db/db.sqlite"})
        EXPECT_TRUE(all.contains(expected)) << QString(expected).toStdString();
    EXPECT_FALSE(all.contains("user/"));
}

TEST_F(ZipHelpperTest, LinksAreNotFollowed)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile secret(outside.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("not yours");
    secret.close();
    ASSERT_TRUE(QFile::link(outside.path(), root() + "testuser/outside"));
    ASSERT_TRUE(QFile::link(secret.fileName(), root() + "testuser/secret.txt"));
    // A loop back into the tree.
    ASSERT_TRUE(QFile::link(root() + "testuser", root() + "testuser/image/loop"));

    const QStringList all = names(backUp("all"));
    // The search is by substring, so it also rules out entries for the links themselves, not just
    // for what lies behind them.
    EXPECT_FALSE(all.filter("outside").size() + all.filter("secret").size() + all.filter("loop").size());
    EXPECT_TRUE(all.contains("user/testuser/db/db.sqlite"));
}

TEST_F(ZipHelpperTest, AnUnwritablePlaceFailsWithAReason)
{
    ZipHelpper zip;
    // The parent folders don't exist, and create() must report that rather than make them.
    EXPECT_FALSE(zip.create(out_.filePath("no/such/folder/backup.vbk")));
    EXPECT_FALSE(zip.error().isEmpty());
    EXPECT_FALSE(zip.start("all"));
}
