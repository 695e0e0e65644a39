/*
 * Runs the DB functions against a real SQLite file and reads the rows back to see what was stored.
 * The fixture closes any open connection, creates the folders and database, then fixes the year at
 * 3 and the clock at kT0, so stamped values can be compared exactly. Most tests turn on two
 * things: the last argument of a write, which says whether the user made it, and DBTransaction,
 * which decides whether writes land together or not at all. Connections live in a slot per thread,
 * so a test that opens one on another thread disposes it there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <thread>

#include "data/G.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/LOAD_DB.h"
#include "data/PreparedWrite.h"
#include "data/sync/Sync.h"
#include "support/FileMode.h"
#include "support/TestAccount.h"
#include "core/Clock.h"

namespace {

// The moment the fixture sets. A row stamped with it was written before the test moved the clock.
constexpr qint64 kT0 = 1700000000123;
// 999333 ms after kT0, so a stamp shows which of the two moments it was taken at.
constexpr qint64 kT1 = 1700000999456;

class DBTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        // An open slot is kept as it is, so a connection left by an earlier test has to go before
        // the database is created.
        DB::dispose();
        G::yearCacheClear();
        ASSERT_TRUE(DBHelper::createFoldersAndDB()) << DB::lastError().toStdString();
        G::setYear(3);
        Clock::setMilli(kT0);
        // Read last, so syncs started while setting up are not counted against the test.
        syncs_ = Sync::startCount();
    }
    void TearDown() override
    {
        // Closes this thread's connection before the base fixture takes down the account it
        // belongs to.
        DB::dispose();
        G::yearCacheClear();
        Clock::reset();
        TestAccount::TearDown();
    }

    // Syncs started since SetUp. The count is cumulative within a test: an unchanged number after
    // a write means that write started none.
    int newSyncs() const { return Sync::startCount() - syncs_; }

    // A missing row gives an empty map, whose fields read as "" or 0, so an expectation of 0 or ""
    // does not by itself prove that the row exists.
    static QVariantMap cost(qint64 id)
    {
        return DB::query(QStringLiteral("SELECT * FROM cost WHERE cost_id = ?"), {id}).value(0);
    }
    // A table name cannot be bound as a parameter, so it is joined into the text: pass literals
    // only. Soft-deleted rows are counted too.
    static qint64 count(const QString& table)
    {
        return DB::value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    int syncs_ = 0;
};

// A user's insert is left unsent (send_to_server 0), carries the login name and starts a sync. An
// insert without the flag counts as already sent, has empty user names and starts none. Both get
// the time stamps.
TEST_F(DBTest, InsertStampsBookkeepingByUserFlag)
{
    const qint64 byUser = DB::insert("cost", {{"name", "اجاره"}}, true);
    EXPECT_EQ(newSyncs(), 1);
    const QVariantMap u = cost(byUser);
    EXPECT_EQ(u["name"].toString(), QStringLiteral("اجاره"));
    EXPECT_EQ(u["send_to_server"].toLongLong(), 0);
    EXPECT_EQ(u["insert_time_milli"].toString(), QString::number(kT0));
    EXPECT_EQ(u["update_time_milli"].toString(), QString::number(kT0));
    EXPECT_EQ(u["insert_by_user"].toString(), "testuser");
    EXPECT_EQ(u["update_by_user"].toString(), "testuser");
    EXPECT_EQ(u["year"].toLongLong(), 3);

    const qint64 bySync = DB::insert("cost", {{"name", "b"}}, false);
    // Still 1 from the first insert: the second added nothing.
    EXPECT_EQ(newSyncs(), 1);
    const QVariantMap s = cost(bySync);
    EXPECT_EQ(s["send_to_server"].toLongLong(), 1);
    EXPECT_EQ(s["insert_time_milli"].toString(), QString::number(kT0));
    EXPECT_EQ(s["insert_by_user"].toString(), "");
    EXPECT_EQ(s["update_by_user"].toString(), "");
}

// Stamping only fills columns the caller left out. Here the year, insert time and updating user
// are kept as given, while the update time and inserting user are filled in.
TEST_F(DBTest, InsertKeepsWhatTheCallerGave)
{
    // The id given twice: the last one counts; nothing is drawn.
    const qint64 id = DB::insert("cost",
                                 {{"cost_id", "4000"}, {"name", "x"}, {"cost_id", "5000"}, {"year", 7},
                                  {"insert_time_milli", "11"}, {"update_by_user", "SYSTEM"}},
                                 true);
    EXPECT_EQ(id, 5000);
    EXPECT_EQ(count("cost"), 1);
    const QVariantMap r = cost(5000);
    EXPECT_EQ(r["year"].toLongLong(), 7);
    EXPECT_EQ(r["insert_time_milli"].toString(), "11");
    EXPECT_EQ(r["update_time_milli"].toString(), QString::number(kT0));
    EXPECT_EQ(r["update_by_user"].toString(), "SYSTEM");
    EXPECT_EQ(r["insert_by_user"].toString(), "testuser");

    // Not a year table: no year stamped.
    const qint64 s = DB::insert("setting", {{"setting_key", "k"}, {"setting_value", "v"}}, false);
    // Drawn identifiers start at 1000, so a smaller value would mean a failed insert or a locally
    // counted key.
    EXPECT_GE(s, 1000);
    EXPECT_FALSE(DB::isColumnKnown("setting", "year"));
}

// Draft rows are numbered one after another instead of drawing a random identifier, and their year
// reads 0 although the fixture set 3.
TEST_F(DBTest, DraftInsertGivesLocalKeyAndNoYear)
{
    const qint64 first = DB::insert("pay_recive_draft", {{"amount", "10"}}, false);
    const qint64 second = DB::insert("pay_recive_draft", {{"amount", "20"}}, false);
    EXPECT_EQ(second, first + 1);
    const QVariantMap r = DB::query("SELECT * FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {second}).value(0);
    EXPECT_EQ(r["amount"].toString(), "20");
    EXPECT_EQ(r["year"].toLongLong(), 0);
    EXPECT_EQ(newSyncs(), 0);
}

TEST_F(DBTest, UpdateByUserMarksUnsentAndStamps)
{
    const qint64 id = DB::insert("cost", {{"name", "a"}}, false);
    Clock::setMilli(kT1);
    // The caller's send_to_server of 1 loses to the user flag, which stores 0; otherwise the
    // change would look already sent.
    ASSERT_TRUE(DB::update("cost", {{"name", "b"}, {"send_to_server", 1}}, {{"cost_id", id}}, true));
    EXPECT_EQ(newSyncs(), 1);
    QVariantMap r = cost(id);
    EXPECT_EQ(r["name"].toString(), "b");
    EXPECT_EQ(r["send_to_server"].toLongLong(), 0);
    EXPECT_EQ(r["update_time_milli"].toString(), QString::number(kT1));
    EXPECT_EQ(r["insert_time_milli"].toString(), QString::number(kT0));
    EXPECT_EQ(r["update_by_user"].toString(), "testuser");
    EXPECT_EQ(r["year"].toLongLong(), 3);

    // Without the flag the row is in step whatever the caller said, and nothing is stamped.
    Clock::setMilli(kT1 + 1);
    ASSERT_TRUE(DB::update("cost", {{"name", "c"}, {"send_to_server", 0}}, {{"cost_id", id}}, false));
    EXPECT_EQ(newSyncs(), 1);
    r = cost(id);
    EXPECT_EQ(r["name"].toString(), "c");
    EXPECT_EQ(r["send_to_server"].toLongLong(), 1);
    // The clock had moved one millisecond past kT1, so a stamp made by this second update would
    // show.
    EXPECT_EQ(r["update_time_milli"].toString(), QString::number(kT1));
}

// Deleting sets remove to 1 and keeps the row. The user flag decides the rest as it does for an
// update: unsent, stamped and synced with it, none of that without it.
TEST_F(DBTest, SoftDeleteByUserFlag)
{
    const qint64 a = DB::insert("cost", {{"name", "a"}}, false);
    const qint64 b = DB::insert("cost", {{"name", "b"}}, false);
    Clock::setMilli(kT1);
    ASSERT_TRUE(DB::delete_("cost", {{"cost_id", a}}, true));
    EXPECT_EQ(newSyncs(), 1);
    QVariantMap r = cost(a);
    EXPECT_EQ(r["remove"].toLongLong(), 1);
    EXPECT_EQ(r["send_to_server"].toLongLong(), 0);
    EXPECT_EQ(r["update_time_milli"].toString(), QString::number(kT1));
    EXPECT_EQ(r["update_by_user"].toString(), "testuser");

    ASSERT_TRUE(DB::delete_("cost", {{"cost_id", b}}, false));
    EXPECT_EQ(newSyncs(), 1);
    r = cost(b);
    EXPECT_EQ(r["remove"].toLongLong(), 1);
    EXPECT_EQ(r["send_to_server"].toLongLong(), 1);
    // The clock already stands at kT1, so kT0 here shows that the delete left the stamp alone.
    EXPECT_EQ(r["update_time_milli"].toString(), QString::number(kT0));
    // Both rows are still in the table.
    EXPECT_EQ(count("cost"), 2);
}

TEST_F(DBTest, RefusedWritesChangeNothing)
{
    // Inserted without the user flag, so it starts no sync and the final count can be compared
    // with 0.
    const qint64 id = DB::insert("cost", {{"name", "a"}}, false);
    // Takes each column of each row in a fixed order, so a changed stamp or flag would show as
    // well as a changed name.
    const auto snapshot = [] { return DB::queryLists("SELECT * FROM cost ORDER BY id"); };
    const auto before = snapshot();

    // An unknown name never reaches SQL text.
    EXPECT_EQ(DB::insert("cost", {{"name\" , \"remove", "1"}}, true), 0);
    EXPECT_EQ(DB::insert("nosuch", {{"name", "a"}}, true), 0);
    EXPECT_EQ(DB::insert("cost; DROP TABLE cost; --", {{"name", "a"}}, true), 0);
    EXPECT_FALSE(DB::update("cost", {{"name = 'x' --", "b"}}, {{"cost_id", id}}, true));
    // The keys of the condition are checked as column names too, not just those of the values.
    EXPECT_FALSE(DB::update("cost", {{"name", "b"}}, {{"1 = 1 OR cost_id", id}}, true));
    EXPECT_FALSE(DB::delete_("cost", {{"nosuch", id}}, true));
    // Has to follow the refused delete directly, since a later failure would bring its own
    // message.
    EXPECT_TRUE(DB::lastError().contains("unknown column"));
    // An empty condition would touch every row.
    EXPECT_FALSE(DB::update("cost", {{"name", "b"}}, {}, true));
    EXPECT_FALSE(DB::delete_("cost", {}, true));
    // A record never saved: nothing happens, nothing is reported.
    EXPECT_TRUE(DB::update("cost", {{"name", "b"}}, {{"id", "0"}}, true));
    EXPECT_TRUE(DB::delete_("cost", {{"id", 0}}, true));
    // A statement never carries a second one along.
    EXPECT_FALSE(DB::exec("UPDATE cost SET name = 'x' WHERE cost_id = ?; DELETE FROM cost", {id}));

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(newSyncs(), 0);
}

TEST(DBValueText, TextForms)
{
    // Doubles use the fewest digits that read back as the same number, hence the 17 digits of 0.1
    // + 0.2, and whole ones end in ".0". Large values are written out up to 1e20 and take an
    // exponent at 1e21; small ones are written out at 1e-6 and take it at 1.5e-7. Integers and
    // booleans get no fraction, and text passes unchanged, Persian digits included.
    const QList<std::pair<QVariant, QString>> cases{
        {12.0, "12.0"},
        {300.0, "300.0"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {1.2345678901234568e20, "123456789012345680000.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-1234.5, "-1234.5"},
        {100.0, "100.0"},
        {1e20, "100000000000000000000.0"},
        {9007199254740991.0, "9007199254740991.0"},
        {-9007199254740992.0, "-9007199254740992.0"},
        {-4096.0, "-4096.0"},
        {-2.5e-8, "-2.5e-8"},
        {12, "12"},
        {qint64(4294967295), "4294967295"},
        {true, "1"},
        {QStringLiteral("۱۲٫۵ abc"), QStringLiteral("۱۲٫۵ abc")},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DB::valueText(value).toStdString(), text.toStdString());
}

// The same kind of value, a double, is stored differently by column: 12.0 becomes the integer 12
// in payer_id, while 300.0 stays the text "300.0" in amount. typeof() tells how the value is
// really stored, which a converted QVariant would hide.
TEST_F(DBTest, ColumnTypeDecidesStoredType)
{
    const qint64 id = DB::insert("pay_recive_draft", {{"payer_id", 12.0}, {"amount", 300.0}}, false);
    const QVariantList r = DB::queryLists("SELECT typeof(payer_id), payer_id, typeof(amount), amount "
                                          "FROM pay_recive_draft WHERE pay_recive_draft_id = ?",
                                          {id})
                               .value(0);
    EXPECT_EQ(r, (QVariantList{"integer", qint64(12), "text", "300.0"}));
}

TEST_F(DBTest, PreparedWriteBindsByTypeAndRefusesInsideAFailedSave)
{
    const qint64 id = DB::insert("pay_recive_draft", {{"payer_id", 1}, {"amount", "5"}}, false);
    const auto row = [id] {
        return DB::queryLists("SELECT typeof(payer_id), payer_id, typeof(amount), amount FROM pay_recive_draft "
                              "WHERE pay_recive_draft_id = ?",
                              {id})
            .value(0);
    };
    PreparedWrite write("UPDATE pay_recive_draft SET payer_id = ?, amount = ? WHERE pay_recive_draft_id = ?");
    // Positions count from 1, in the order of the question marks. The text "12.0" must still end
    // up as the integer 12.
    write.bind(1, std::string_view("12.0"));
    write.bind(2, std::string_view("300.0"));
    write.bind(3, id);
    ASSERT_TRUE(write.run()) << DB::lastError().toStdString();
    EXPECT_EQ(row(), (QVariantList{"integer", qint64(12), "text", "300.0"}));
    // Values do not stay bound from one run to the next.
    write.bind(1, qint64(7));
    // Position 2 is left out on purpose: SQLite takes an unbound parameter as NULL, so amount must
    // change from "300.0" to null.
    write.bind(3, id);
    ASSERT_TRUE(write.run());
    EXPECT_EQ(row(), (QVariantList{"integer", qint64(7), "null", QVariant()}));
    {
        DBTransaction tx;
        // The unknown column fails the whole transaction. The prepared statement after it is valid
        // and fully bound, yet must be refused as well.
        EXPECT_EQ(DB::insert("cost", {{"nosuch", "b"}}, true), 0);
        write.bind(1, qint64(8));
        write.bind(3, id);
        EXPECT_FALSE(write.run());
        EXPECT_FALSE(tx.commit());
    }
    // Still 7: the 8 bound inside the failed transaction never landed.
    EXPECT_EQ(row(), (QVariantList{"integer", qint64(7), "null", QVariant()}));
    EXPECT_FALSE(PreparedWrite("UPDATE nosuch SET a = ?").run());
}

TEST_F(DBTest, RandomIdentifiersInRangeAndUnused)
{
    QSet<qint64> seen;
    for (int i = 0; i < 300; ++i) {
        const qint64 id = DB::insert("cost", {{"name", "n"}}, false);
        ASSERT_GE(id, 1000);
        // The largest value of an unsigned 32-bit number, 2^32 - 1.
        ASSERT_LE(id, 4294967295LL);
        seen.insert(id);
        // Soft-deletes every second row, 150 in all. Their identifiers stay taken, so the 300 must
        // be distinct across kept and removed rows.
        if (i % 2)
            DB::delete_("cost", {{"cost_id", id}}, false);
    }
    EXPECT_EQ(seen.size(), 300);
    EXPECT_EQ(DB::value("SELECT COUNT(DISTINCT cost_id) FROM cost").toLongLong(), 300);
    // An unknown table yields 0, the same value a failed insert returns.
    EXPECT_EQ(DB::generateRandomNumber("nosuch"), 0);
}

TEST_F(DBTest, TransactionCommitsAllThenStartsSync)
{
    {
        DBTransaction tx;
        ASSERT_GT(DB::insert("cost", {{"name", "a"}}, true), 0);
        ASSERT_GT(DB::insert("cost", {{"name", "b"}}, true), 0);
        // Two user writes have been made, but a sync started now could not see them: they are not
        // committed yet.
        EXPECT_EQ(newSyncs(), 0);
        EXPECT_TRUE(tx.commit());
    }
    // One sync for the whole transaction, not one per write.
    EXPECT_EQ(newSyncs(), 1);
    EXPECT_EQ(count("cost"), 2);
}

TEST_F(DBTest, RowsOfOneTransactionCarryTheMomentItBegan)
{
    qint64 first = 0;
    qint64 second = 0;
    {
        DBTransaction tx;
        first = DB::insert("cost", {{"name", "a"}}, true);
        // Moves the clock between the two inserts. The second row and the delete must still carry
        // kT0, or rows of one save would differ in time.
        Clock::setMilli(kT0 + 7);
        second = DB::insert("cost", {{"name", "b"}}, true);
        DB::delete_("cost", {{"cost_id", first}}, true);
        EXPECT_TRUE(tx.commit());
    }
    for (const qint64 id : {first, second}) {
        EXPECT_EQ(cost(id).value("insert_time_milli").toString(), QString::number(kT0));
        EXPECT_EQ(cost(id).value("update_time_milli").toString(), QString::number(kT0));
    }
    // Outside a transaction each write reads the clock.
    Clock::setMilli(kT1);
    DB::update("cost", {{"name", "c"}}, {{"cost_id", second}}, true);
    EXPECT_EQ(cost(second).value("update_time_milli").toString(), QString::number(kT1));
}

// Three ways to lose a save: a write in it fails, it goes out of scope without commit, or a nested
// one does so. In each case no row stays and no sync starts.
TEST_F(DBTest, TransactionRollsBackOnFailureOrMissingCommit)
{
    {
        DBTransaction tx;
        DB::insert("cost", {{"name", "a"}}, true);
        EXPECT_EQ(DB::insert("cost", {{"nosuch", "b"}}, true), 0);
        // Later writes of a failed save are refused too.
        EXPECT_EQ(DB::insert("cost", {{"name", "c"}}, true), 0);
        EXPECT_FALSE(tx.commit());
    }
    {
        DBTransaction tx;
        DB::insert("cost", {{"name", "d"}}, true);
    }
    {
        DBTransaction outer;
        DB::insert("cost", {{"name", "e"}}, true);
        {
            DBTransaction inner;
            // Valid in itself, but the inner transaction ends without commit, and that makes the
            // outer commit fail too, taking "e" along with "f".
            DB::insert("cost", {{"name", "f"}}, true);
        }
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(count("cost"), 0);
    EXPECT_EQ(newSyncs(), 0);

    // The thread is usable afterwards.
    DBTransaction tx;
    DB::insert("cost", {{"name", "g"}}, true);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("cost"), 1);
}

TEST_F(DBTest, FailedBeginKeepsItsReasonAndLetsNothingLand)
{
    // Another connection holds the write lock past this connection's (shortened) wait.
    const DB::Handle other = LOAD_DB::open("testuser", false);
    ASSERT_TRUE(other);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_TRUE(DB::exec("BEGIN IMMEDIATE", {}, other.get()));
    // 50 ms instead of 5000, so the begin below gives up quickly.
    ASSERT_TRUE(DB::exec("PRAGMA busy_timeout = 50"));
    {
        // The begin fails here without any sign to the caller; it shows in the refused writes and
        // in commit returning false. If the writes were let through, each would land on its own,
        // outside any transaction.
        DBTransaction tx;
        EXPECT_EQ(DB::insert("cost", {{"name", "a"}}, true), 0);
        EXPECT_FALSE(DB::update("cost", {{"name", "b"}}, {{"cost_id", 1}}, false));
        // Plain statements that write are refused too; reads still answer.
        EXPECT_FALSE(DB::exec("UPDATE cost SET must_update = 1"));
        // Under WAL a reader is not held up by another connection's write lock.
        EXPECT_EQ(DB::value("SELECT COUNT(*) FROM cost").toLongLong(), 0);
        EXPECT_FALSE(tx.commit());
    }
    // The first cause must outlast the refusals that follow it: a message about a missing
    // transaction would hide that the file was locked.
    EXPECT_TRUE(DB::lastError().contains("database is locked")) << DB::lastError().toStdString();
    EXPECT_FALSE(DB::lastError().contains("no transaction")) << DB::lastError().toStdString();
    // Frees the write lock; the transactions further down could not begin without this.
    ASSERT_TRUE(DB::exec("ROLLBACK", {}, other.get()));
    EXPECT_EQ(count("cost"), 0);
    EXPECT_EQ(newSyncs(), 0);

    // The first failure inside a save that began stays its reason as well.
    {
        DBTransaction tx;
        EXPECT_EQ(DB::insert("cost", {{"nosuch", "b"}}, true), 0);
        EXPECT_EQ(DB::insert("cost", {{"name", "c"}}, true), 0);
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_TRUE(DB::lastError().contains("unknown column")) << DB::lastError().toStdString();

    // The next save starts clean.
    ASSERT_TRUE(DB::exec("PRAGMA busy_timeout = 5000"));
    DBTransaction tx;
    EXPECT_GT(DB::insert("cost", {{"name", "d"}}, true), 0);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("cost"), 1);
}

TEST_F(DBTest, TextsKeepALeadingByteOrderMark)
{
    for (const QString& name : {QStringLiteral("\uFEFFاجاره"), QStringLiteral("\uFEFF\uFEFF"), QStringLiteral("a\uFEFF")}) {
        const qint64 id = DB::insert("cost", {{"name", name}}, false);
        ASSERT_GT(id, 0);
        EXPECT_EQ(cost(id).value("name").toString(), name) << name.size();
        // SQLite counts characters and QString counts UTF-16 units. They agree here because each
        // character used takes one unit: the first name is the mark plus five letters, 6 both
        // ways.
        EXPECT_EQ(DB::value("SELECT length(name) FROM cost WHERE cost_id = ?", {id}).toLongLong(), name.size());
    }
}

TEST_F(DBTest, DatabaseFilesAndFoldersAreTheOwnersAlone)
{
    // The write and the connection left open make sure the -wal and -shm files exist when their
    // modes are read.
    DB::insert("cost", {{"name", "a"}}, false);
    const QString folder = G::dbDir();
    for (const QString& file : {folder + "db.sqlite", folder + "db.sqlite-wal", folder + "db.sqlite-shm"})
        EXPECT_EQ(fileMode(file), 0600) << file.toStdString();
    // Folders need the execute bit to be entered, hence 0700 and not 0600.
    for (const QString& dir : {folder, G::imgDir(), G::userDir()})
        EXPECT_EQ(fileMode(dir), 0700) << dir.toStdString();
}

// Three threads write at once, each over its own connection. The busy timeout makes a writer wait
// up to 5000 ms for the lock instead of failing at once.
TEST_F(DBTest, ThreadsWriteTheSameFileUnderWal)
{
    EXPECT_EQ(DB::value("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(DB::value("PRAGMA busy_timeout").toLongLong(), 5000);

    // Taken on this thread and handed to the workers, which need it to open their slots.
    const DB::WorkerToken token = DB::getWorkerToken();
    constexpr int kRows = 150;
    // Raised from three threads, so it must be atomic. It is read for the result only after both
    // joins.
    std::atomic<int> failures{0};
    const auto worker = [&](const QString& prefix) {
        if (!DB::openForWorker(token, "testuser")) {
            ++failures;
            return;
        }
        for (int i = 0; i < kRows; ++i) {
            // The workers wrap each row in a transaction while the loop below writes bare rows, so
            // both kinds of write compete for the lock.
            DBTransaction tx;
            if (DB::insert("cost", {{"name", prefix + QString::number(i)}}, false) == 0 || !tx.commit())
                ++failures;
        }
        // Closes the worker's own connection, which no other thread's dispose would reach.
        DB::dispose();
    };
    std::thread a(worker, QStringLiteral("a"));
    std::thread b(worker, QStringLiteral("b"));
    for (int i = 0; i < kRows; ++i) {
        if (DB::insert("cost", {{"name", "ui" + QString::number(i)}}, false) == 0)
            ++failures;
    }
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // 150 rows from each of the three writers, 450 in all.
    EXPECT_EQ(count("cost"), 3 * kRows);
}

TEST_F(DBTest, MemoryCopyHasItsOwnConnection)
{
    DB::insert("cost", {{"name", "a"}}, false);
    const DB::Handle copy = DB::memoryCopy();
    ASSERT_TRUE(copy);
    sqlite3* const file = DB::db();

    DB::insert("cost", {{"name", "b"}}, false);
    // The copy was taken when only "a" existed, so it does not see "b".
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM cost", {}, copy.get()).toLongLong(), 1);
    EXPECT_EQ(count("cost"), 2);

    // A worker's in-memory slot: reads the data, its writes never reach the file.
    const DB::WorkerToken token = DB::getWorkerToken();
    // Stays -1 if the worker cannot open its slot, so that failure is not taken for an empty
    // table. The immediate join makes it fit to read below.
    qint64 seen = -1;
    std::thread([&] {
        if (!DB::openForWorker(token, "testuser", {.loadOnMemory = true}))
            return;
        seen = DB::value("SELECT COUNT(*) FROM cost").toLongLong();
        DB::insert("cost", {{"name", "lost"}}, false);
        DB::dispose();
    }).join();
    EXPECT_EQ(seen, 2);
    // The worker's "lost" row went into its memory copy only.
    EXPECT_EQ(count("cost"), 2);

    // An open slot is kept as it is; an empty UI slot never receives a copy.
    EXPECT_TRUE(LOAD_DB::db({.loadOnMemory = true}));
    EXPECT_EQ(DB::db(), file);
    DB::dispose();
    EXPECT_FALSE(LOAD_DB::db({.loadOnMemory = true}));
    EXPECT_EQ(DB::connectionUserName(), "");
    // The refused memory open left the slot empty, so this insert opens the file again; the count
    // of 3 is "a", "b" and "c".
    DB::insert("cost", {{"name", "c"}}, false);
    EXPECT_EQ(count("cost"), 3);
}

TEST_F(DBTest, OpeningKeepsTheSlotAndResetsSyncDateOfNewFile)
{
    const QString lastSync = QStringLiteral("testuserLastSync");
    // SetUp has just created the file, and a new file sets the date back to this start value.
    EXPECT_EQ(MyPreferences::getPrefrences().getString(lastSync).value_or(""), "2022-01-01 00:00:00");
    EXPECT_TRUE(QFile::exists(G::dbDir() + "db.sqlite"));

    // An open slot is left alone whatever is asked.
    MyPreferences::getPrefrences().setString(lastSync, "2024-05-05 10:00:00");
    sqlite3* const conn = DB::db();
    EXPECT_TRUE(LOAD_DB::db({.current_user_name = "other"}));
    EXPECT_EQ(DB::db(), conn);
    EXPECT_EQ(DB::connectionUserName(), "testuser");
    // The other user's folder must not even be created.
    EXPECT_FALSE(QDir(G::dbDir({.current_username = "other"})).exists());

    // Reopening an existing file keeps the sync date.
    DB::dispose();
    EXPECT_EQ(DB::connectionUserName(), "");
    // Asking for the connection opens an empty slot for the logged-in user.
    ASSERT_NE(DB::db(), nullptr);
    EXPECT_EQ(MyPreferences::getPrefrences().getString(lastSync).value_or(""), "2024-05-05 10:00:00");
}

TEST_F(DBTest, UnusableUserNameOpensNothing)
{
    // With a slot open the names below would not be looked at, since an open slot is kept whatever
    // is asked.
    DB::dispose();
    for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        EXPECT_FALSE(LOAD_DB::db({.current_user_name = name})) << name.toStdString();
        EXPECT_EQ(DB::connectionUserName(), "");
    }
    // Where "../evil" would lead if it were joined to the user folder; the next line does the same
    // for "a/b".
    EXPECT_FALSE(QDir(home() + "/Fendrel/app/evil").exists());
    EXPECT_FALSE(QDir(home() + "/Fendrel/app/user/a").exists());
    // The name can also come from the login instead of an argument. Then there is no connection,
    // and a write returns 0 without starting a sync.
    Login::setLoginUserName("../evil");
    EXPECT_EQ(DB::db(), nullptr);
    EXPECT_EQ(DB::insert("cost", {{"name", "a"}}, true), 0);
    EXPECT_EQ(newSyncs(), 0);
}

TEST_F(DBTest, FailedOpenIsReported)
{
    DB::dispose();
    // A folder where the file should be: every attempt fails.
    ASSERT_TRUE(QDir().mkpath(G::dbDir({.current_username = "blocked"}) + "db.sqlite"));
    EXPECT_FALSE(LOAD_DB::db({.current_user_name = "blocked"}));
    EXPECT_TRUE(DB::lastError().contains("cannot open")) << DB::lastError().toStdString();
    // A failed open leaves the slot empty, not tied to the name that failed.
    EXPECT_EQ(DB::connectionUserName(), "");
}

} // namespace
