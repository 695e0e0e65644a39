#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <mutex>
#include <random>
#include <thread>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/LOAD_DB.h"
#include "data/RecomputePass.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/person/PayReciveSave.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/sync/SyncPage.h"
#include "support/AccountFixture.h"
#include "support/KilledChild.h"
#include "support/RecomputeSeed.h"

namespace {

using RecomputeSeed::dump;

QList<qint64> ids(const QString& sql, const QVariantList& params = {})
{
    QList<qint64> found;
    for (const QVariantList& row : DB::queryLists(sql, params))
        found << Test::tInt(row.value(0).toString());
    return found;
}

QStringList allTables()
{
    QStringList tables;
    for (const TableEntry& t : DBHelper::schema())
        tables << t.table;
    return tables;
}

// The stock as the per-record operations build it into an emptied table.
void referenceStock()
{
    DB::exec("DELETE FROM inventory");
    for (const qint64 id : Product::products())
        Inventory::update(id);
}

// The full pass as it ran record by record: the reference the pass must match.
void referencePass()
{
    DBHelper::removeDrafts();
    for (const qint64 id : ids("SELECT buy_sell_id FROM buy_sell WHERE remove = 0 AND year = ?", {G::year()}))
        Buy_Sell::update(id);
    for (const qint64 id : ids("SELECT back_buy_sell_id FROM back_buy_sell WHERE remove = 0 AND year = ?", {G::year()}))
        BackBuySell::update(id);
    referenceStock();
    for (const qint64 id : ids("SELECT person_id FROM person WHERE remove = 0"))
        Person::update(id);
    for (const qint64 id : ids("SELECT fund_acc_id FROM fund_acc WHERE remove = 0"))
        FundAcc::update(id);
}

// Lines of one dump missing from the other, to show what differs.
QString difference(const QStringList& expected, const QStringList& got)
{
    QStringList lines;
    for (const QString& line : expected)
        if (!got.contains(line))
            lines << "- " + line;
    for (const QString& line : got)
        if (!expected.contains(line))
            lines << "+ " + line;
    return lines.join(u'\n');
}

// The rows of the tables holding totals that say they are in step, every cell by row.
QMap<QString, QVariantList> inStep()
{
    QMap<QString, QVariantList> rows;
    for (const QString table : {"buy_sell", "back_buy_sell", "person", "fund_acc"}) {
        for (const QVariantList& row :
             DB::queryLists(QStringLiteral("SELECT rowid, * FROM \"%1\" WHERE must_update = 0 AND remove = 0").arg(table)))
            rows.insert(table + u'/' + row.first().toString(), row);
    }
    return rows;
}

// The same rows once the full pass has run record by record, in one transaction.
QMap<QString, QVariantList> recomputedInStep()
{
    DBTransaction all;
    referencePass();
    EXPECT_TRUE(all.commit());
    return inStep();
}

// Downloaded payments of `person` to the business, each flagging the person.
QJsonArray downloadedPayments(qint64 person, qint64 firstId, int count)
{
    QJsonArray rows;
    for (qint64 id = firstId; id < firstId + count; ++id)
        rows << QJsonObject{{"local_id", QString::number(id)}, {"payer_id", QString::number(person)},
                            {"receiver_id", "-1"}, {"amount", "700"}, {"year", "0"}, {"remove", "0"},
                            {"insert_time_milli", "1700000000000"}, {"update_time_milli", "1700000000001"}};
    return rows;
}

const SyncPage::Table kPayments{"pay_recive", SyncHelper::PayReciveTableExecute};

class RecomputePassTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        G::setYear(0);
        RecomputeSeed::seed();
    }

    static QString dbFile() { return G::dbDir() + "db.sqlite"; }
    static QString cell(const QString& sql, const QVariantList& params) { return DB::value(sql, params).toString(); }
};

TEST_F(RecomputePassTest, SameRowsAsTheRecordByRecordOperationsInEitherYear)
{
    const RecomputeSeed::FileCopy seeded(dbFile());
    const QStringList before = dump(allTables());
    for (const int year : {0, 1}) {
        seeded.restore();
        G::setYear(year);
        referencePass();
        const QStringList expected = dump(allTables());
        ASSERT_NE(expected, before);

        seeded.restore();
        G::setYear(year);
        RecomputePass::everything();
        const QStringList got = dump(allTables());
        EXPECT_EQ(got, expected) << "year " << year << "\n" << difference(expected, got).toStdString();
    }
    // The deep form reaches the selected year's documents only: an invoice of the other
    // year keeps its stale total and its flag, here as with the record-by-record form.
    seeded.restore();
    G::setYear(0);
    RecomputePass::everything();
    EXPECT_EQ(cell("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", {RecomputeSeed::kOtherYearInvoice}), "999");
    EXPECT_EQ(cell("SELECT must_update FROM buy_sell WHERE buy_sell_id = ?", {RecomputeSeed::kOtherYearInvoice}), "1");
}

// Identifiers far apart, as a real account's are: the pass finds its documents, parties,
// funds, stores and items by a table of random identifiers instead of a flat one.
TEST_F(RecomputePassTest, IdentifiersFarApartGiveTheSameRowsAsTheRecordByRecordOperations)
{
    using RecomputeSeed::write;
    constexpr qint64 far = 4'000'000'000;
    write("store", {{"store_id", far + 1}, {"name", "انبار"}});
    write("fund_acc", {{"fund_acc_id", far + 2}, {"type", 1}, {"name", "صندوق"}});
    write("person", {{"person_id", far + 3}, {"name", "شخص"}});
    write("product", {{"product_id", far + 4}, {"name", "کالا"}});
    write("product", {{"product_id", far + 5}, {"name", "پیراهن"}, {"is_advanced_product", 1}});
    write("sku", {{"sku_id", far + 6}, {"product_id", far + 5}, {"name", "رنگ"}});
    write("buy_sell", {{"buy_sell_id", far + 7}, {"buyer_id", far + 3}, {"seller_id", -1}, {"must_update", 1}});
    write("in_out", {{"in_out_id", far + 8}, {"buy_sell_id", far + 7}, {"product_id", far + 4}, {"store_id", far + 1},
                     {"output", "2"}, {"price", "12.5"}});
    write("in_out", {{"in_out_id", far + 9}, {"buy_sell_id", far + 7}, {"product_id", far + 5}, {"sku_id", far + 6},
                     {"store_id", 1}, {"output", "3"}, {"price", "4"}});
    write("in_out", {{"in_out_id", far + 10}, {"product_id", far + 4}, {"store_id", 21}, {"from_store_id", far + 1},
                     {"input", "1"}});
    write("back_buy_sell", {{"back_buy_sell_id", far + 11}, {"buyer_id", -1}, {"seller_id", far + 3}});
    write("in_out", {{"in_out_id", far + 12}, {"back_buy_sell_id", far + 11}, {"product_id", far + 4},
                     {"store_id", far + 1}, {"input", "1"}, {"fee", "10"}});
    write("pay_recive", {{"pay_recive_id", far + 13}, {"buy_sell_id", far + 7}, {"payer_id", far + 3},
                         {"receiver_id", -1}, {"amount", "7"}});
    write("deposit", {{"deposit_id", far + 14}, {"fund_acc_id", far + 2}, {"price", "30"}});

    const RecomputeSeed::FileCopy seeded(dbFile());
    referencePass();
    const QStringList expected = dump(allTables());
    // The far rows count: the invoice's two lines, less nothing.
    ASSERT_EQ(DB::value("SELECT amount FROM buy_sell WHERE buy_sell_id = ?", {far + 7}).toDouble(), 37);
    seeded.restore();
    RecomputePass::everything();
    const QStringList got = dump(allTables());
    EXPECT_EQ(got, expected) << difference(expected, got).toStdString();
}

TEST_F(RecomputePassTest, EachStepAloneMatchesItsRecordByRecordForm)
{
    const RecomputeSeed::FileCopy seeded(dbFile());
    const struct {
        const char* name;
        void (*pass)();
        void (*reference)();
    } steps[] = {
        {"invoices", Buy_Sell::updateAll,
         [] { for (const qint64 id : ids("SELECT buy_sell_id FROM buy_sell WHERE remove = 0 AND year = 0")) Buy_Sell::update(id); }},
        {"returns", BackBuySell::updateAll,
         [] { for (const qint64 id : ids("SELECT back_buy_sell_id FROM back_buy_sell WHERE remove = 0 AND year = 0")) BackBuySell::update(id); }},
        {"stock", Inventory::updateAllInventory, referenceStock},
        {"persons", Person::updateAll,
         [] { for (const qint64 id : ids("SELECT person_id FROM person WHERE remove = 0")) Person::update(id); }},
        {"funds", FundAcc::updateAll,
         [] { for (const qint64 id : ids("SELECT fund_acc_id FROM fund_acc WHERE remove = 0")) FundAcc::update(id); }},
    };
    for (const auto& step : steps) {
        seeded.restore();
        step.reference();
        const QStringList expected = dump(allTables());
        seeded.restore();
        step.pass();
        const QStringList got = dump(allTables());
        EXPECT_EQ(got, expected) << step.name << "\n" << difference(expected, got).toStdString();
    }
}

TEST_F(RecomputePassTest, APassOnAnAccountInStepWritesNoRow)
{
    RecomputePass::everything();
    // Every write of any connection is counted from here on.
    ASSERT_TRUE(DB::exec("CREATE TABLE write_log (tbl TEXT)"));
    for (const QString& table : allTables()) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            ASSERT_TRUE(DB::exec(QString("CREATE TRIGGER log_%1_%2 AFTER %2 ON \"%1\" BEGIN INSERT INTO write_log VALUES "
                                         "('%1'); END")
                                     .arg(table, event)));
        }
    }
    const QStringList before = dump(allTables());
    Tables::updateAll().waitForFinished();
    RecomputePass::everything();
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM write_log").toLongLong(), 0)
        << DB::queryLists("SELECT DISTINCT tbl FROM write_log").size();
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(RecomputePassTest, RowsAPageRecomputesMeanwhileKeepThePagesValues)
{
    RecomputePass pass(RecomputePass::Everything);
    // Between the pass's reads and its writes the page, on its own thread and connection,
    // saves a line of an invoice and a movement of a product, and recomputes both at once.
    const DB::WorkerToken token = DB::getWorkerToken();
    std::thread([&token] {
        ASSERT_TRUE(DB::openForWorker(token, "testuser"));
        ASSERT_NE(DB::insert("in_out", {{"buy_sell_id", 60001}, {"product_id", 7002}, {"store_id", 1}, {"output", "1"},
                                        {"price", "1000"}, {"year", 0}},
                             true),
                  0);
        Buy_Sell::update(60001);
        Inventory::update(7002);
        DB::dispose();
    }).join();
    const QString invoice = cell("SELECT amount || '/' || pay FROM buy_sell WHERE buy_sell_id = ?", {60001});
    const QStringList stock = dump({"inventory"}).filter("inventory|qlonglong:7002|");
    pass.run();

    EXPECT_EQ(cell("SELECT amount || '/' || pay FROM buy_sell WHERE buy_sell_id = ?", {60001}), invoice);
    EXPECT_EQ(dump({"inventory"}).filter("inventory|qlonglong:7002|"), stock);
    // The others were written.
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM buy_sell WHERE must_update = 1 AND remove = 0 AND year = 0").toLongLong(), 0);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM inventory WHERE product_id = 7199").toLongLong(), 0);
}

// Products that had no stock rows get theirs together, several by one statement: one to
// which a page gives rows between the pass's read and its write keeps the page's, and the
// others, before and after it, get those of the record-by-record operations.
TEST_F(RecomputePassTest, ProductsWithoutStockRowsGetTheirsTogetherAndOneAPageFilledKeepsItsOwn)
{
    using RecomputeSeed::write;
    // Thirty more, with a movement each: their rows run over several statements.
    for (qint64 p = 7201; p <= 7230; ++p) {
        write("product", {{"product_id", p}, {"name", "کالا"}});
        write("in_out", {{"in_out_id", 90000 + p}, {"product_id", p}, {"store_id", 21},
                         {"input", QString::number(p % 7 + 1)}, {"year", 0}});
    }
    constexpr qint64 kFilled = 7215;
    const QString filledRows = QStringLiteral("|qlonglong:%1|").arg(kFilled);
    const RecomputeSeed::FileCopy seeded(dbFile());
    referenceStock();
    QStringList expected = dump({"inventory"});
    seeded.restore();

    RecomputePass pass(RecomputePass::Stock);
    const DB::WorkerToken token = DB::getWorkerToken();
    std::thread([&token] {
        ASSERT_TRUE(DB::openForWorker(token, "testuser"));
        ASSERT_NE(DB::insert("in_out", {{"product_id", kFilled}, {"store_id", 22}, {"input", "5"}, {"year", 0}}, true), 0);
        Inventory::update(kFilled);
        DB::dispose();
    }).join();
    const QStringList filled = dump({"inventory"}).filter(filledRows);
    ASSERT_FALSE(filled.isEmpty());
    pass.run();

    QStringList got = dump({"inventory"});
    EXPECT_EQ(got.filter(filledRows), filled);
    expected.removeIf([&](const QString& line) { return line.contains(filledRows); });
    got.removeIf([&](const QString& line) { return line.contains(filledRows); });
    EXPECT_EQ(got, expected) << difference(expected, got).toStdString();
}

TEST_F(RecomputePassTest, ARowFlaggedAgainBetweenThePassesReadAndItsWriteStaysFlagged)
{
    constexpr qint64 kCustomer = RecomputeSeed::kPersons[0];
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 1 WHERE person_id = ?", {kCustomer}));
    RecomputePass pass(RecomputePass::Everything);
    // Between the pass's reads and its writes a download brings the customer a payment and
    // flags the customer, who was flagged already.
    // Waited for without taking the work over: it runs on a worker's connection.
    const QFuture<SyncApplyResult> download = SyncPage::apply(kPayments, downloadedPayments(kCustomer, 9100, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return download.isFinished(); }, 20000));
    ASSERT_TRUE(download.result().ok()) << download.result().error.toStdString();
    pass.run();
    EXPECT_EQ(DB::value("SELECT must_update FROM person WHERE person_id = ?", {kCustomer}).toLongLong(), 1);
    // The flagged pass counts the payment in.
    Tables::mustUpdateAll().waitForFinished();
    const QMap<QString, QVariantList> stored = inStep();
    EXPECT_EQ(recomputedInStep(), stored);
}

TEST_F(RecomputePassTest, AUiSaveDuringAPassAndADownloadAllLandAndLeaveNoStaleTotalUnflagged)
{
    // Fifty thousand flagged invoices with a line each: the pass writes for a while.
    ASSERT_TRUE(DB::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                         "INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, year, remove, must_update) "
                         "SELECT 2000000 + i, ?, -1, 0, 0, 1 FROM n",
                         {RecomputeSeed::kPersons[3]}));
    ASSERT_TRUE(DB::exec("INSERT INTO in_out (in_out_id, buy_sell_id, product_id, store_id, output, price, year, remove) "
                         "SELECT 3000000 + buy_sell_id, buy_sell_id, 7003, 1, '2', '5', 0, 0 FROM buy_sell "
                         "WHERE buy_sell_id > 2000000"));
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 1"));
    // Every failure any thread logs.
    static std::mutex logLock;
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        const std::lock_guard lock(logLock);
        logged << text;
    });

    QFuture<bool> pass = Tables::updateAll();
    QFuture<SyncApplyResult> download = SyncPage::apply(kPayments, downloadedPayments(RecomputeSeed::kPersons[1], 9200, 400));
    constexpr qint64 kPayer = RecomputeSeed::kPersons[2];
    const QString paymentsOfPayer = QStringLiteral("SELECT COUNT(*) FROM pay_recive WHERE payer_id = %1 AND remove = 0").arg(kPayer);
    const qint64 paidBefore = DB::value(paymentsOfPayer).toLongLong();
    QStringList failures;
    int saves = 0;
    do {
        ++saves;
        const Pay_Recive_i payment{.FUND_ACC_ID = RecomputeSeed::kFunds[1], .PAYER_ID = kPayer,
                                   .RECEIVER_ID = Pay_Recive::BUSINESS, .AMOUNT = double(saves),
                                   .METHOD = QStringLiteral("نقد"), .DATE_TIME = QStringLiteral("1403/05/06 - 10:00:00")};
        if (!PayReciveSave::insert(payment, {}).ok())
            failures << "save: " + DB::lastError();
        // As the form does once its save is in.
        Person::update(kPayer, {.deep_update = false});
        QThread::msleep(20);
    } while (!pass.isFinished() || !download.isFinished());
    qInstallMessageHandler(previous);

    EXPECT_TRUE(pass.result());
    EXPECT_TRUE(download.result().ok()) << download.result().error.toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_GT(saves, 1);
    EXPECT_EQ(logged.filter("locked"), QStringList{}) << logged.join(u'\n').toStdString();
    EXPECT_EQ(DB::value(paymentsOfPayer).toLongLong(), paidBefore + saves);
    // What says it is in step is what a recomputation gives; the rest is flagged.
    const QMap<QString, QVariantList> stored = inStep();
    const QMap<QString, QVariantList> recomputed = recomputedInStep();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        EXPECT_EQ(recomputed.value(it.key()), it.value()) << it.key().toStdString();
}

// Whatever moment the pass is killed at, the next start leaves stock equal to what
// the ledger gives, though no product was flagged: the rebuild owed is finished.
TEST_F(RecomputePassTest, AKilledPassNeverLeavesStockOutOfStepAfterTheNextStart)
{
    // The table holds the other year's stock, as when a year has just been selected.
    G::setYear(1);
    referenceStock();
    G::setYear(0);
    ASSERT_TRUE(DB::exec("UPDATE product SET must_update = 0"));
    const RecomputeSeed::FileCopy stale(dbFile());
    referenceStock();
    const QStringList expected = dump({"inventory"});

    std::mt19937 random(7);
    int killed = 0;
    for (int round = 0; round < 10; ++round) {
        stale.restore();
        const qint64 killAt = 1 + qint64(random() % 160);
        const KilledChild::End end = KilledChild::run(killAt, [] { RecomputePass::everything(); });
        ASSERT_NE(end, KilledChild::End::Failed);
        killed += end == KilledChild::End::Killed ? 1 : 0;
        // The next start: the database prepared, then the flagged pass.
        ASSERT_TRUE(DBHelper::createFoldersAndDB());
        Tables::mustUpdateAll().waitForFinished();
        const QStringList got = dump({"inventory"});
        EXPECT_EQ(got, expected) << "killed at row write " << killAt << "\n" << difference(expected, got).toStdString();
        EXPECT_FALSE(RecomputePass::stockRebuildPending());
    }
    EXPECT_GT(killed, 5);
}

TEST_F(RecomputePassTest, PageWritesDuringALongPassLandOrSayTheyFailed)
{
    // One customer with a hundred thousand invoices, flagged: recomputing them is long.
    constexpr qint64 kCustomer = RecomputeSeed::kPersons[2];
    ASSERT_TRUE(DB::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                         "INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, year, remove, must_update) "
                         "SELECT 2000000 + i, ?, -1, 0, 0, 1 FROM n",
                         {kCustomer}));
    ASSERT_TRUE(DB::exec("INSERT INTO in_out (in_out_id, buy_sell_id, product_id, store_id, output, price, year, remove) "
                         "SELECT 3000000 + buy_sell_id, buy_sell_id, 7003, 1, '2', '5', 0, 0 FROM buy_sell "
                         "WHERE buy_sell_id > 2000000"));
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 1 WHERE person_id = ?", {kCustomer}));
    ASSERT_TRUE(DB::insert("cheque", {{"cheque_id", 4001}, {"amount", "10"}}, true));
    // The page gives up waiting for the lock well before the usual five seconds.
    ASSERT_TRUE(DB::exec("PRAGMA busy_timeout = 500"));

    QFuture<bool> pass = Tables::mustUpdateAll();
    QStringList failures;
    int writes = 0;
    do {
        ++writes;
        if (!Buy_Sell::setStatus(60001, writes % 2 ? 3 : 7))
            failures << "status: " + DB::lastError();
        if (!Settings::setString("note", QString::number(writes)))
            failures << "setting: " + DB::lastError();
        if (!Cheque::setPass(4001, writes % 2))
            failures << "cheque: " + DB::lastError();
        if (!Person::plusView(kCustomer))
            failures << "view: " + DB::lastError();
        QThread::msleep(50);
    } while (!pass.isFinished());
    pass.waitForFinished();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_GT(writes, 1);
    EXPECT_EQ(Settings::getString("note", ""), QString::number(writes));
    EXPECT_EQ(DB::value("SELECT view FROM person WHERE person_id = ?", {kCustomer}).toLongLong(), writes);
    EXPECT_EQ(DB::value("SELECT sell FROM person WHERE person_id = ?", {kCustomer}).toString().isEmpty(), false);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM buy_sell WHERE must_update = 1 AND buy_sell_id > 2000000").toLongLong(), 0);

    // When the lock stays taken past the wait, each write says so and nothing of it lands.
    const DB::Handle other = LOAD_DB::open("testuser", false);
    ASSERT_TRUE(DB::exec("BEGIN IMMEDIATE", {}, other.get()));
    ASSERT_TRUE(DB::exec("PRAGMA busy_timeout = 50"));
    EXPECT_FALSE(Buy_Sell::setStatus(60001, 0));
    EXPECT_FALSE(Settings::setString("note", "lost"));
    EXPECT_FALSE(Cheque::setPass(4001, 5));
    EXPECT_FALSE(Person::plusView(kCustomer));
    ASSERT_TRUE(DB::exec("ROLLBACK", {}, other.get()));
    EXPECT_NE(Settings::getString("note", ""), "lost");
    EXPECT_NE(DB::value("SELECT send_status FROM buy_sell WHERE buy_sell_id = 60001").toLongLong(), 0);
}

} // namespace
