/*
 * Seeds an account with stale totals, runs a background recompute over it and reads the results
 * back from the database. The fixture writes invoices, a return, their lines and a deposit, so the
 * right sums are known beforehand. A test may then spoil or guard some rows, starts
 * Tables::mustUpdateAll for flagged rows or Tables::updateAll for rows whatever their flag, and
 * waits on the returned future before it checks totals. The pass works on a connection of its own,
 * so seed rows must be committed before it starts, and triggers must be ordinary schema objects,
 * not temporary ones.
 */
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/Tables.h"
#include "data/draft/OpenInvoiceEditors.h"
#include "support/AccountFixture.h"

namespace {

constexpr qint64 kPersonA = 5001;
constexpr qint64 kPersonB = 5002;
constexpr qint64 kInvoice = 6001;
constexpr qint64 kOtherYearInvoice = 6002;
constexpr qint64 kReturn = 6101;
constexpr qint64 kProduct = 7001;
// SetUp updates this fund but does not insert it, so the row has to exist once the base fixture
// has run.
constexpr qint64 kFund = 1;

class RecomputePassesTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The seeds below use year 0 for the selected year and year 1 for another one; with a
        // different selection the expected sums would not hold.
        ASSERT_EQ(G::year(), 0);
        for (const qint64 person : {kPersonA, kPersonB})
            insert("person", {{"person_id", person}, {"name", "شخص"}, {"must_update", 1}});
        insert("product", {{"product_id", kProduct}, {"name", "کالا"}, {"must_update", 1}});
        // A sale of the selected year and one of another year, both stale and flagged.
        insert("buy_sell", {{"buy_sell_id", kInvoice}, {"buyer_id", kPersonA}, {"seller_id", -1}, {"amount", "0"},
                            {"must_update", 1}, {"year", 0}});
        // The only line of kInvoice: 2 x 250 gives the 500.0 that the tests expect both as its
        // amount and as person A's sell.
        insert("in_out", {{"in_out_id", 8001}, {"buy_sell_id", kInvoice}, {"product_id", kProduct}, {"store_id", 1},
                          {"output", "2"}, {"price", "250"}, {"year", 0}});
        insert("buy_sell", {{"buy_sell_id", kOtherYearInvoice}, {"buyer_id", kPersonA}, {"seller_id", -1},
                            {"amount", "0"}, {"must_update", 1}, {"year", 1}});
        // Worth 1 x 100, so a pass that took in the other year would show up as an amount of 100
        // here or as 600 for person A.
        insert("in_out", {{"in_out_id", 8002}, {"buy_sell_id", kOtherYearInvoice}, {"product_id", kProduct},
                          {"store_id", 1}, {"output", "1"}, {"price", "100"}, {"year", 1}});
        insert("back_buy_sell", {{"back_buy_sell_id", kReturn}, {"buyer_id", kPersonB}, {"seller_id", -1},
                                 {"amount", "0"}, {"must_update", 1}, {"year", 0}});
        // A returned item comes in, so this line carries input and fee instead of output and
        // price: 1 x 40 gives 40.0.
        insert("in_out", {{"in_out_id", 8003}, {"back_buy_sell_id", kReturn}, {"product_id", kProduct},
                          {"store_id", 1}, {"input", "1"}, {"fee", "40"}, {"year", 0}});
        insert("deposit", {{"deposit_id", 9001}, {"fund_acc_id", kFund}, {"price", "300"}, {"year", 0}});
        ASSERT_TRUE(DB::exec("UPDATE fund_acc SET must_update = 1 WHERE fund_acc_id = ?", {kFund}));
    }

    // Returns void because gtest's ASSERT macros need that. A failed assertion leaves only this
    // helper, and the caller carries on with its next statement.
    static void insert(const QString& table, const KeyValues& values)
    {
        ASSERT_NE(DB::insert(table, values, false), 0) << table.toStdString();
    }

    // Reads a single value; the statement must have exactly one placeholder, for the id. Where no
    // row matches, the tests rely on getting an invalid QVariant.
    static QVariant cell(const QString& sql, qint64 id) { return DB::value(sql, {id}); }

    // Blocks the calling thread until the pass is over. Copies of a QFuture share one state, so
    // passing it by value still waits for the caller's pass.
    static void runToEnd(QFuture<bool> pass)
    {
        pass.waitForFinished();
        ASSERT_TRUE(pass.result());
    }

    // Write-ahead log files this process holds open: one per open connection. (The
    // main file is no measure: SQLite may keep a closed connection's handle on it
    // for reuse while another connection holds a lock.)
    static int openConnections()
    {
        int count = 0;
        // Linux shows each open descriptor as a symlink to its file, so the link's target tells
        // which ones are write-ahead logs. Without a /proc file system the count would be 0.
        for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            count += fd.symLinkTarget().endsWith("db.sqlite-wal") ? 1 : 0;
        return count;
    }
};

TEST_F(RecomputePassesTest, FlaggedPassRunsInOrderAndLeavesOtherYearsFlagged)
{
    // Each step clears its rows' flags; the trace shows which step cleared what, when.
    ASSERT_TRUE(DB::exec("CREATE TABLE pass_trace (n INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT)"));
    for (const QString table : {"buy_sell", "back_buy_sell", "product", "person", "fund_acc"}) {
        // The WHEN clause records only a change from 1 to 0. Writes that set a flag, or that leave
        // it as it was, add nothing to the trace.
        ASSERT_TRUE(DB::exec(QString("CREATE TRIGGER trace_%1 AFTER UPDATE OF must_update ON %1 "
                                     "WHEN OLD.must_update = 1 AND NEW.must_update = 0 "
                                     "BEGIN INSERT INTO pass_trace (tbl) VALUES ('%1'); END")
                                 .arg(table)));
    }

    runToEnd(Tables::mustUpdateAll());

    // Folds neighbouring entries of one table into a single step: persons A and B are both
    // flagged, yet "person" is listed once. A table that is returned to after another one would be
    // listed twice and fail the comparison.
    QStringList steps;
    for (const QVariantList& row : DB::queryLists("SELECT tbl FROM pass_trace ORDER BY n"))
        if (steps.isEmpty() || steps.last() != row.first().toString())
            steps << row.first().toString();
    EXPECT_EQ(steps, (QStringList{"buy_sell", "back_buy_sell", "product", "person", "fund_acc"}));

    // Totals are compared as text, so the ".0" counts too: a recomputed amount reads "500.0",
    // while an untouched one still reads as it was seeded.
    EXPECT_EQ(cell("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", kInvoice).toString(), "500.0");
    EXPECT_EQ(cell("SELECT amount FROM back_buy_sell WHERE back_buy_sell_id = ?", kReturn).toString(), "40.0");
    EXPECT_EQ(cell("SELECT sell FROM person WHERE person_id = ?", kPersonA).toString(), "500.0");
    EXPECT_EQ(cell("SELECT back_from_sell FROM person WHERE person_id = ?", kPersonB).toString(), "40.0");
    EXPECT_EQ(cell("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", kFund).toString(), "300.0");
    // SetUp writes no inventory row itself, yet one must exist for the product when the pass is
    // over.
    EXPECT_TRUE(cell("SELECT 1 FROM inventory WHERE product_id = ?", kProduct).isValid());
    // The invoice of another year is neither recomputed nor cleared.
    EXPECT_EQ(cell("SELECT must_update FROM buy_sell WHERE buy_sell_id = ?", kOtherYearInvoice).toInt(), 1);
    EXPECT_EQ(cell("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", kOtherYearInvoice).toString(), "0");
    // Only the UI thread's connection is left: the worker closed its own.
    EXPECT_EQ(openConnections(), 1);
}

// Makes the database refuse updates of one person and checks that the damage stays with that row,
// then lifts the refusal and checks that the next pass catches up.
TEST_F(RecomputePassesTest, FailingRowNeitherStopsThePassNorLeaksItsConnection)
{
    // RAISE(ABORT) undoes the whole statement that hit the trigger. Person B can therefore only be
    // cleared by a statement that does not also touch person A.
    ASSERT_TRUE(DB::exec(QString("CREATE TRIGGER refuse_a BEFORE UPDATE ON person WHEN OLD.person_id = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(kPersonA)));

    // The future's result must be true even though one row was refused.
    runToEnd(Tables::mustUpdateAll());

    // The refused person stays flagged for the next pass; the steps after it still ran.
    EXPECT_EQ(cell("SELECT must_update FROM person WHERE person_id = ?", kPersonA).toInt(), 1);
    EXPECT_EQ(cell("SELECT must_update FROM person WHERE person_id = ?", kPersonB).toInt(), 0);
    EXPECT_EQ(cell("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", kFund).toString(), "300.0");
    EXPECT_EQ(openConnections(), 1);

    ASSERT_TRUE(DB::exec("DROP TRIGGER refuse_a"));
    // Person A is still flagged from the first pass, which is what lets this second flagged pass
    // find the row again.
    runToEnd(Tables::mustUpdateAll());
    EXPECT_EQ(cell("SELECT must_update FROM person WHERE person_id = ?", kPersonA).toInt(), 0);
    EXPECT_EQ(openConnections(), 1);
}

TEST_F(RecomputePassesTest, FullPassRecomputesUnflaggedRowsAndErasesClosedEditorsDrafts)
{
    // Stale totals without flags: only the full pass sees them.
    ASSERT_TRUE(DB::exec("UPDATE buy_sell SET must_update = 0, amount = '7'"));
    // None of these updates has a WHERE clause, so the invoice of the other year now holds 7 as
    // well, and person B is as stale as person A.
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 0, sell = '9'"));
    ASSERT_TRUE(DB::exec("UPDATE fund_acc SET must_update = 0, deposit = '1'"));
    // No in_out line mentions product 99999, so nothing justifies this stock row and the full pass
    // has to remove it.
    ASSERT_TRUE(DB::exec("INSERT INTO inventory (product_id, sku_id, store_id, input, output) VALUES (99999, 0, 1, 5, 0)"));
    constexpr qint64 kOpenInvoice = 6500;
    for (const qint64 invoice : {kInvoice, kOpenInvoice}) {
        insert("pay_recive_draft", {{"buy_sell_id", invoice}, {"amount", "10"}});
        insert("cheque_draft", {{"buy_sell_id", invoice}, {"amount", "20"}});
    }
    // Has to be a named object: it lives until the test ends and so covers the whole pass, whereas
    // an unnamed temporary would be destroyed before the pass began.
    const OpenInvoiceEditors::Registration editor(kOpenInvoice);

    runToEnd(Tables::updateAll());

    EXPECT_EQ(cell("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", kInvoice).toString(), "500.0");
    // The full pass ignores flags but still keeps to the selected year, so the spoilt 7 stays
    // instead of becoming 100.
    EXPECT_EQ(cell("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", kOtherYearInvoice).toString(), "7");
    EXPECT_EQ(cell("SELECT sell FROM person WHERE person_id = ?", kPersonA).toString(), "500.0");
    EXPECT_EQ(cell("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", kFund).toString(), "300.0");
    EXPECT_FALSE(cell("SELECT 1 FROM inventory WHERE product_id = ?", 99999).isValid());
    EXPECT_TRUE(cell("SELECT 1 FROM inventory WHERE product_id = ?", kProduct).isValid());
    for (const QString table : {"pay_recive_draft", "cheque_draft"}) {
        // One row with one cell is left in each table: the draft of 6500, whose editor is
        // registered. The draft of 6001 is gone.
        EXPECT_EQ(DB::queryLists(QString("SELECT buy_sell_id FROM %1").arg(table)), (QList<QVariantList>{{kOpenInvoice}}))
            << table.toStdString();
    }
}

TEST_F(RecomputePassesTest, UiThreadWritesSucceedWhileAPassRuns)
{
    // Enough rows that the worker is still busy while the UI thread writes.
    DBTransaction seed;
    for (qint64 i = 0; i < 400; ++i) {
        const qint64 person = 20000 + i;
        insert("person", {{"person_id", person}, {"must_update", 1}});
        // Gets neither an amount nor a flag here; updateAll does not depend on the flag to find
        // it.
        insert("buy_sell", {{"buy_sell_id", 30000 + i}, {"buyer_id", person}, {"seller_id", -1}, {"year", 0}});
        insert("in_out", {{"in_out_id", 40000 + i}, {"buy_sell_id", 30000 + i}, {"product_id", kProduct},
                          {"store_id", 1}, {"output", "1"}, {"price", "3"}, {"year", 0}});
    }
    // Must come before the pass starts: another connection cannot see uncommitted rows, and the
    // open transaction would keep the worker from writing.
    ASSERT_TRUE(seed.commit());
    QFuture<bool> pass = Tables::updateAll();
    int writes = 0;
    QStringList failures;
    // The body runs before the condition is tested, so at least one write happens even if the pass
    // is already finished.
    do {
        // DB::insert reports failure as 0. The error text is fetched at once, before another
        // database call can replace it.
        if (DB::insert("person", {{"name", "در حین محاسبه"}}, false) == 0)
            failures << DB::lastError();
        ++writes;
        // Leaves the database free for the worker between two writes and limits how many rows the
        // loop adds.
        QThread::msleep(5);
    } while (!pass.isFinished());
    // The pass has already finished here, so this no longer waits and serves to check its result.
    runToEnd(pass);
    EXPECT_GT(writes, 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // The last seeded person, 20000 + 399, with one line of 1 x 3.
    EXPECT_EQ(cell("SELECT sell FROM person WHERE person_id = ?", 20399).toString(), "3.0");
}

} // namespace
