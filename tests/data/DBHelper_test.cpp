/*
 * Checks that createFoldersAndDB builds an account's database, repairs what it finds there, and
 * can be run again without harm. Most tests start from an account that is already prepared, change
 * its tables, call DB::dispose and run the preparation again as a new start would, then read the
 * result with plain SQL. The default rows get the most attention: they must exist once as live
 * rows, survive duplicates and removals, and be completed after a start that was killed halfway.
 * The last tests cover switching accounts and having no account at all.
 */
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <gtest/gtest.h>

#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "support/AccountFixture.h"
#include "support/KilledChild.h"
#include "core/MyDate.h"

namespace {

// Returns the first value of any query as a number, so some callers use it to read an identifier
// or a flag. A value that cannot be converted reads as 0.
qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

// Every row of every table, as text, to tell whether a run changed anything.
QStringList dumpAll()
{
    QStringList dump;
    for (const TableEntry& t : DBHelper::schema()) {
        // The order by rowid keeps the dump the same for the same data, so two dumps can be
        // compared directly.
        for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.table))) {
            QStringList cells;
            // An invalid value is written as NULL so that a change between nothing and empty text
            // shows in the dump.
            for (const QVariant& v : row)
                cells << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
            dump << t.table + u':' + cells.join(u'|');
        }
    }
    return dump;
}

QStringList columnsOnDisk(const QString& table)
{
    QStringList names;
    for (const QVariantMap& row : DB::query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

using DBHelperTest = AccountFixture;

TEST_F(DBHelperTest, NewAccountHasEveryTableIndexAndDefaultRow)
{
    EXPECT_EQ(DBHelper::schema().size(), 30);
    for (const TableEntry& t : DBHelper::schema())
        EXPECT_TRUE(DBHelper::isTableExists(t.table)) << t.table.toStdString();
    // Names starting with sqlite_ belong to indexes SQLite makes by itself for constraints, so
    // only the declared ones are counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'"), 85);
    // This index carries a name that does not show its table: it lies on in_out.
    EXPECT_EQ(DB::value("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = 'production_inout_id'")
                  .toString(),
              "in_out");

    // Default rows: written as in step with the server, by SYSTEM.
    EXPECT_EQ(count("SELECT COUNT(*) FROM store WHERE store_id = 1 AND name = 'انبار اولیه' AND send_to_server = 1 "
                    "AND insert_by_user = 'SYSTEM' AND update_by_user = 'SYSTEM'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fund_acc WHERE fund_acc_id = 1 AND type = 1 AND name = 'صندوق اولیه' "
                    "AND send_to_server = 1"),
              1);
    // The two default settings hold the identifiers of the default store and fund as text, so they
    // must match the rows checked above.
    EXPECT_EQ(Settings::getString("def_store_id", ""), "1");
    EXPECT_EQ(Settings::getString("fund_def", ""), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setting WHERE send_to_server = 1"), 2);
    EXPECT_EQ(DB::queryLists("SELECT person_group_id, name, type FROM person_group ORDER BY id"),
              (QList<QVariantList>{{1LL, "مشتری", "3"}, {2LL, "فروشنده", "3"}}));
    EXPECT_EQ(DB::queryLists("SELECT name, type FROM sku_attribute WHERE sku_attribute_id = 1"),
              (QList<QVariantList>{{"رنگ", "1"}}));
    // The colours have the fixed identifiers 11 to 22, which makes 12 values under attribute 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value WHERE sku_attribute_id = 1 AND sku_value_id BETWEEN 11 AND 22"), 12);
    EXPECT_EQ(DB::value("SELECT color_code FROM sku_value WHERE sku_value_id = 18").toString(), "8b008b");
    // The name contains a zero-width non-joiner, an invisible character that Persian spelling
    // needs and that must be stored unchanged.
    EXPECT_EQ(DB::value("SELECT name FROM sku_value WHERE sku_value_id = 20").toString(), QStringLiteral("قهوه\u200Cای"));
    // The default year has identifier 0, so 0 cannot be taken as a sign of a missing year.
    EXPECT_EQ(DB::queryLists("SELECT year_id, name, insert_by_user FROM year"),
              (QList<QVariantList>{{0LL, MyDate::currentYear(), "SYSTEM"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM setting WHERE setting_id IS NULL OR setting_id = 0"), 0);
    EXPECT_TRUE(QDir(G::imgDir()).exists());
}

TEST_F(DBHelperTest, SecondRunChangesNothingAndStartsNoSync)
{
    const QStringList before = dumpAll();
    // The counter runs on across starts, so it is compared with its value before the second run
    // and not with 0.
    const int syncs = Sync::startCount();
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_EQ(dumpAll(), before);
    EXPECT_EQ(Sync::startCount(), syncs);
}

TEST_F(DBHelperTest, TablesOnDiskFollowTheColumnLists)
{
    // Column counts, and the ends of the bookkeeping tail, of a table of each shape.
    const struct {
        // The tail is a run of neighbouring columns in their exact order. It need not reach the
        // end of the table: person is checked at view and info only.
        const char* table;
        int columns;
        QStringList tail;
    } cases[] = {
        {"product", 43, {"info", "send_to_server", "update_time_milli", "insert_time_milli", "update_by_user",
                         "insert_by_user", "remove", "must_update"}},
        {"in_out", 40, {"back_attach_id", "date_time", "info", "send_to_server"}},
        {"buy_sell", 24, {"send_status", "info", "date_time", "send_to_server"}},
        {"cheque", 24, {"insert_by_user", "remove", "year"}},
        {"deposit", 18, {"date_time", "info", "send_to_server"}},
        {"pre_invoice", 18, {"remove", "must_update"}},
        {"setting", 11, {"setting_value", "send_to_server", "insert_time_milli", "update_time_milli"}},
        {"year", 11, {"name", "info", "date_time"}},
        {"orderr", 16, {"info", "date_time"}},
        {"person_group", 13, {"insert_by_user", "remove"}},
        {"inventory", 10, {"sub_output", "must_update"}},
        {"pay_recive_draft", 20, {"remove", "must_update", "year"}},
        {"cheque_draft", 24, {"remove", "year"}},
        {"img", 2, {"name", "updated"}},
        {"search", 4, {"class_name", "count"}},
        {"sku", 32, {"archive", "info"}},
        {"person", 27, {"view", "info"}},
        {"fund_acc", 20, {"withdrawal", "info"}},
        {"withdrawal", 19, {"deposit_id", "date_time", "info"}},
        {"catalog", 16, {"order_unavailable_goods", "info", "date_time"}},
    };
    for (const auto& c : cases) {
        const QStringList names = columnsOnDisk(c.table);
        EXPECT_EQ(names.size(), c.columns) << c.table;
        // A column that is not there gives -1, and the slice taken from that position cannot equal
        // the tail, so the check fails as it should.
        const qsizetype at = names.indexOf(c.tail.first());
        EXPECT_EQ(names.mid(at, c.tail.size()), c.tail) << c.table;
        // The first column is id, except in the two draft tables, which use their own name with
        // _id added. img has only name and updated, so it is left out. The names are wrapped in
        // QString so that the text is compared and not the pointers.
        if (QString(c.table) != "img")
            EXPECT_EQ(names.first(), c.table == QString("pay_recive_draft") || c.table == QString("cheque_draft")
                                         ? QString(c.table) + "_id"
                                         : QString("id"))
                << c.table;
    }
    const QStringList sync = DBHelper::tabels();
    // Five of the 30 tables are not in this list, among them inventory, pay_recive_draft and img.
    EXPECT_EQ(sync.size(), 25);
    EXPECT_EQ(sync.first(), "person");
    EXPECT_EQ(sync.last(), "catalog");
    EXPECT_FALSE(sync.contains("inventory") || sync.contains("pay_recive_draft") || sync.contains("img"));
}

TEST_F(DBHelperTest, OldTableGainsMissingColumnsAndKeepsItsRows)
{
    ASSERT_TRUE(DB::exec("DROP TABLE store"));
    // An old form of the table with 3 of its 13 columns, so the next start has ten to add.
    ASSERT_TRUE(DB::exec("CREATE TABLE store (id INTEGER PRIMARY KEY AUTOINCREMENT, store_id INTEGER, name TEXT)"));
    ASSERT_TRUE(DB::exec("INSERT INTO store (store_id, name) VALUES (7, 'قدیمی')"));

    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());

    EXPECT_EQ(columnsOnDisk("store").size(), 13);
    // The old row must get real defaults in the new columns. With NULL in remove it would match
    // neither remove = 0 nor remove = 1 and would drop out of queries for live rows.
    EXPECT_EQ(DB::queryLists("SELECT name, phone, remove, must_update, send_to_server FROM store WHERE store_id = 7"),
              (QList<QVariantList>{{"قدیمی", "", 0LL, 0LL, 0LL}}));
    // The old table held only store 7, so the default store had to be added beside it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM store WHERE store_id = 1 AND remove = 0"), 1);
}

TEST_F(DBHelperTest, IsTableExistsOfMissingTableIsFalse)
{
    EXPECT_FALSE(DBHelper::isTableExists("no_such_table"));
    // The whole text has to be treated as one table name. The next check shows that the statement
    // inside it was not run.
    EXPECT_FALSE(DBHelper::isTableExists("store; DROP TABLE store"));
    EXPECT_TRUE(DBHelper::isTableExists("store"));
}

TEST_F(DBHelperTest, RemoveDraftsErasesOneInvoiceOrAll)
{
    // Two invoices with a draft in each table, so that removing one can be seen to leave the
    // other.
    for (const qint64 invoice : {10, 20}) {
        ASSERT_GT(DB::insert("pay_recive_draft", {{"buy_sell_id", invoice}, {"amount", "5"}}, false), 0);
        ASSERT_GT(DB::insert("cheque_draft", {{"buy_sell_id", invoice}, {"amount", "5"}}, false), 0);
    }
    DBHelper::removeDrafts({.buy_sell_id = 10});
    EXPECT_EQ(DB::queryLists("SELECT buy_sell_id FROM pay_recive_draft"), (QList<QVariantList>{{20LL}}));
    EXPECT_EQ(DB::queryLists("SELECT buy_sell_id FROM cheque_draft"), (QList<QVariantList>{{20LL}}));

    // No draft belongs to invoice -3, yet the drafts of invoice 20 go: this value asks for all of
    // them.
    DBHelper::removeDrafts({.buy_sell_id = -3});
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft"), 0);
}

// Duplicated default rows: the newest live one stays, the others are only marked
// removed, never erased.
TEST_F(DBHelperTest, DuplicatedDefaultRowsAreSoftRemoved)
{
    // The checks below take the identifier from the first entry of each row and the name from the
    // last, so keep that order when adding a case.
    const struct {
        const char* table;
        KeyValues row;
    } cases[] = {
        {"store", {{"store_id", 1}, {"name", "انبار دوم"}}},
        {"fund_acc", {{"fund_acc_id", 1}, {"type", 1}, {"name", "صندوق دوم"}}},
        {"year", {{"year_id", 0}, {"name", "دوره دوم"}}},
    };
    // Year 0 is a valid identifier, so success is read from the row count.
    for (const auto& c : cases) {
        const QString rows = QString("SELECT COUNT(*) FROM %1").arg(c.table);
        const qint64 before = count(rows);
        DB::insert(c.table, c.row, true);
        ASSERT_EQ(count(rows), before + 1) << c.table;
    }
    // The highest id is the row inserted last, which is the one that must stay live.
    const qint64 newestStore = count("SELECT MAX(id) FROM store");
    const qint64 newestFund = count("SELECT MAX(id) FROM fund_acc");

    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());

    for (const auto& c : cases) {
        const QString table = c.table;
        const QString idColumn = table + "_id";
        const QVariant id = c.row.first().value;
        // Both rows must still be in the table; the next check shows that the live one carries the
        // second name.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, idColumn), {id}), 2) << c.table;
        EXPECT_EQ(DB::value(QString("SELECT name FROM %1 WHERE %2 = ? AND remove = 0").arg(table, idColumn), {id}),
                  c.row.last().value)
            << c.table;
    }
    // The query returns an id and not a number of rows, so this checks which store survived.
    EXPECT_EQ(count("SELECT id FROM store WHERE store_id = 1 AND remove = 0"), newestStore);
    EXPECT_EQ(count("SELECT id FROM fund_acc WHERE fund_acc_id = 1 AND remove = 0"), newestFund);
    // The surviving fund's totals are recomputed at once.
    EXPECT_EQ(count("SELECT must_update FROM fund_acc WHERE fund_acc_id = 1 AND remove = 0"), 0);
}

TEST_F(DBHelperTest, DefaultSettingNamingALiveRowIsKept)
{
    ASSERT_NE(DB::insert("store", {{"store_id", 5}, {"name", "انبار پنج"}}, true), 0);
    // The setting names store 5 while store 1 is removed. The next start must bring store 1 back
    // without pointing the setting at it.
    Settings::setString("def_store_id", "5");
    ASSERT_TRUE(DB::delete_("store", {{"store_id", 1}}, true));
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_EQ(count("SELECT COUNT(*) FROM store WHERE store_id = 1 AND remove = 0"), 1);
    EXPECT_EQ(Settings::getString("def_store_id", ""), "5");

    // A default naming a removed store falls back on the initial store.
    ASSERT_TRUE(DB::delete_("store", {{"store_id", 5}}, true));
    // With both stores removed, the start has to create store 1 again before the setting can fall
    // back on it.
    ASSERT_TRUE(DB::delete_("store", {{"store_id", 1}}, true));
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_EQ(Settings::getString("def_store_id", ""), "1");
}

TEST_F(DBHelperTest, FundWithoutTypeIsSetAsideNotErased)
{
    // This fund is newer than the default one with the same identifier, so by age alone it would
    // be the one kept. Its empty type makes it the one marked removed.
    ASSERT_TRUE(DB::exec("INSERT INTO fund_acc (fund_acc_id, type, name) VALUES (1, '', 'بی نوع')"));
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_EQ(DB::queryLists("SELECT name, remove FROM fund_acc WHERE fund_acc_id = 1 ORDER BY id"),
              (QList<QVariantList>{{"صندوق اولیه", 0LL}, {"بی نوع", 1LL}}));
}

TEST_F(DBHelperTest, SwitchingAccountsPreparesTheNewAccountsOwnFile)
{
    // The path is taken before the login changes, because G::dbDir() follows the account that is
    // logged in.
    const QString first = G::dbDir() + "db.sqlite";
    TestAccount::logIn({.userName = "second"});
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    // The test does not call dispose itself, so this shows that the connection moves to the new
    // account without it.
    EXPECT_EQ(DB::connectionUserName(), "second");
    EXPECT_NE(G::dbDir() + "db.sqlite", first);
    EXPECT_TRUE(QFileInfo::exists(G::dbDir() + "db.sqlite"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM store WHERE store_id = 1"), 1);
}

// The default rows as a start leaves them: identifiers, names and removal flags.
QStringList defaultRows()
{
    QStringList rows;
    // The leading word in each query tells the tables apart in the joined list. The year's name is
    // left out and only its identifier and flag are compared. Settings are sorted by key, so the
    // order in which they were written does not matter.
    for (const char* sql :
         {"SELECT 'group', person_group_id, name, remove FROM person_group ORDER BY id",
          "SELECT 'attribute', sku_attribute_id, name, type, remove FROM sku_attribute ORDER BY id",
          "SELECT 'colour', sku_value_id, sku_attribute_id, name, color_code, remove FROM sku_value ORDER BY id",
          "SELECT 'store', store_id, name, remove FROM store ORDER BY id",
          "SELECT 'fund', fund_acc_id, name, type, remove FROM fund_acc ORDER BY id",
          "SELECT 'year', year_id, remove FROM year ORDER BY id",
          "SELECT 'setting', setting_key, setting_value FROM setting ORDER BY setting_key"}) {
        for (const QVariantList& row : DB::queryLists(QString::fromLatin1(sql))) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            rows << cells.join(u'|');
        }
    }
    return rows;
}

using DefaultRowsKillTest = TestAccount;

// A first start killed after any row write: the next start leaves the same default
// rows as a start never interrupted, none missing, none twice.
TEST_F(DefaultRowsKillTest, NextStartCompletesWhatAKilledFirstStartLeft)
{
    // This uninterrupted start gives the list that every interrupted one is compared with.
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    const QStringList reference = defaultRows();
    // The sum follows the queries above: 2 groups, 1 attribute, 12 colours, 1 store, 1 fund, 1
    // year and 2 settings, 20 rows in all. Checking it first keeps a short reference from hiding
    // missing rows.
    ASSERT_EQ(reference.size(), 2 + 1 + 12 + 1 + 1 + 1 + 2) << reference.join(u'\n').toStdString();

    bool finished = false;
    // Each round kills the child one row write later than the round before. The loop ends when a
    // child gets through the whole start, and 100 is only a bound against running on.
    for (qint64 killAt = 1; killAt <= 100 && !finished; ++killAt) {
        // A fresh account per round, so that each child begins with no rows left by an earlier
        // one.
        TestAccount::logIn({.userName = QStringLiteral("kill%1").arg(killAt)});
        const KilledChild::End end = KilledChild::run(killAt, [] { DBHelper::createFoldersAndDB(); });
        // A child that failed for another reason proves nothing about interrupted starts, so it
        // ends the test.
        ASSERT_NE(end, KilledChild::End::Failed) << killAt;
        finished = end == KilledChild::End::Finished;
        // Runs in the test's own process on whatever the child left behind, and has to fill in the
        // rest.
        ASSERT_TRUE(DBHelper::createFoldersAndDB()) << killAt;
        EXPECT_EQ(defaultRows(), reference) << "killed at row write " << killAt;
        // Lets go of this account's database before the next round logs in to another one and
        // starts a child.
        DB::dispose();
    }
    // If no child had finished within the bound, some later write points would have gone untested.
    EXPECT_TRUE(finished);
}

TEST_F(TempHome, NoAccountLoggedInCreatesNothing)
{
    // Loads the preferences with no account logged in, so createFoldersAndDB has no user to
    // prepare a database for and must return false.
    MyPreferences::loadPref();
    DB::dispose();
    EXPECT_FALSE(DBHelper::createFoldersAndDB());
    // Walks the whole temporary home including hidden entries, so a database in a folder whose
    // name starts with a dot is found too.
    QDirIterator it(home(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Other files may exist; only a database file or anything below a user folder counts as a
        // failure.
        EXPECT_FALSE(path.endsWith("db.sqlite") || path.contains("/user/")) << path.toStdString();
    }
    EXPECT_TRUE(DB::connectionUserName().isEmpty());
}

} // namespace
