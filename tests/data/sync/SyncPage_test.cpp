/*
 * Runs whole syncs against a test server and checks how download pages are asked for, read,
 * applied and closed. Pages come from rows uploaded earlier as if by another device, or are forced
 * as ready replies that serve one request each. SyncSeed::Call performs a run and collects its
 * answers, while RunLog records the status texts and the requests behind them. The tests tie three
 * results together: which rows are stored, what answer the caller gets, and whether the last sync
 * date moves, since the next run asks from that date.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <memory>

#include "TestHooks.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/sync/Sync.h"
#include "data/sync/SyncPage.h"
#include "net/CustomHttpClient.h"
#include "support/AccountFixture.h"
#include "support/RefServer.h"
#include "support/SyncSeed.h"

namespace {

const std::string kDownloadPath = "/app/velmora/add_to_device.php";
const QString kReceiving = QStringLiteral("دریافت اطلاعات");
const QString kDone = QStringLiteral("همگام سازی انجام شد.");
const QString kFailed = QStringLiteral("خطا در همگام سازی");
// A device holding this date is past its first download, so a run takes the path of a later one.
const QString kSyncedAt = QStringLiteral("2024-01-01 00:00:00");

// One download request as the server got it.
struct PageAsked {
    QString part;
    QString lastSyncDate;
    bool operator==(const PageAsked&) const = default;
};

// GoogleTest finds this by its name and the argument's type, and prints readable requests when a
// comparison fails.
void PrintTo(const PageAsked& asked, std::ostream* out)
{
    *out << "{part " << asked.part.toStdString() << ", " << asked.lastSyncDate.toStdString() << "}";
}

// The status texts of the runs and the download pages they asked for. The server keeps the
// last request of an action, so each is read when the run next reports, which it does before
// asking for the following page and at its end.
class RunLog : public QObject {
public:
    // The server is held by reference and must outlive the log.
    explicit RunLog(RefServer& server)
        : server_(server)
    {
        Sync::setStatusReceiver(this, [this](const QString& text) {
            texts << text;
            take();
        });
    }
    QList<PageAsked> pages()
    {
        // Picks up a request that came after the last status text. Reading one again does no harm,
        // because take() ignores a repeat of the last entry.
        take();
        return pages_;
    }
    QStringList texts;

private:
    void take()
    {
        // Empty until a download has been asked for, and then there is nothing to record.
        const std::optional<refserver::RecordedRequest> request = server_.hooks().lastRequest("add_date_to_device");
        if (!request)
            return;
        PageAsked asked;
        for (const auto& [key, value] : request->fields) {
            if (key == "part")
                asked.part = QString::fromStdString(value);
            if (key == "lastSyncDate")
                asked.lastSyncDate = QString::fromStdString(value);
        }
        // The same request is seen at several status texts and is entered once. Two requests in a
        // row with equal part and date would therefore count as one.
        if (pages_.isEmpty() || !(pages_.last() == asked))
            pages_ << asked;
    }

    RefServer& server_;
    QList<PageAsked> pages_;
};

// Needs neither server nor account: SyncPage::read() is given a reply built by hand, and the user
// name shows how the bytes were decoded.
TEST(SyncPageRead, TheBodyIsReadInTheCharsetItsReplyNames)
{
    const QString name = QStringLiteral("فروشگاه");
    struct Case {
        const char* what;
        QByteArray body;
        QByteArray contentType;
        QString userName;
    };
    const QByteArray utf8 = R"({"current_date":"2030-01-01 10:00:00","username":")" + name.toUtf8() + R"("})";
    // In the last case the single byte E9 is "é" in ISO-8859-1 but does not form valid UTF-8 with
    // the quote after it, so the named charset has to be honoured. With none named, the body is
    // read as UTF-8.
    const Case cases[] = {
        {"UTF-8 named", utf8, "application/json; charset=utf-8", name},
        {"none named: JSON's own", utf8, "text/html", name},
        {"a name in quotes and capitals", utf8, "text/html; Charset=\"UTF-8\"", name},
        {"Latin-1 named", QByteArray(R"({"current_date":"2030-01-01 10:00:00","username":"caf)") + '\xE9' + "\"}",
         "text/plain; charset=ISO-8859-1", QStringLiteral("caf\u00E9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        const std::optional<SyncPage> page =
            SyncPage::read({.statusCode = 200, .body = c.body, .contentType = c.contentType}, why);
        ASSERT_TRUE(page.has_value()) << why.toStdString();
        EXPECT_EQ(page->userName(), c.userName);
    }
}

class SyncPageTest : public AccountFixture {
protected:
    // The server comes after the base fixture, whose user name it needs for the account, and is
    // dropped after it in TearDown().
    void SetUp() override
    {
        AccountFixture::SetUp();
        server_ = std::make_unique<RefServer>();
        RefServer::logIn(server_->owner(userName()));
        SyncSeed::allInStep();
    }
    void TearDown() override
    {
        EXPECT_TRUE(SyncSeed::idle());
        QTest::qWait(100);
        AccountFixture::TearDown();
        server_.reset();
    }

    static void syncedAt(const QString& date)
    {
        // Written directly under the preference key that Sync::getLastSync() reads for this user,
        // so a test can choose where the next run starts.
        MyPreferences::getPrefrences().setString(QStringLiteral("testuserLastSync"), date);
    }
    void pageSize(int rows)
    {
        server_->hooks().changeSettings([rows](refserver::ServerSettings& settings) { settings.pageSize = rows; });
    }
    // The next download request is answered with `page`, whatever it asks.
    void forcePage(const QJsonObject& page)
    {
        // Good for one request. Forced replies are used up in the order they were added, so two
        // calls in a row answer the first and the second page of a run.
        server_->hooks().force({.path = kDownloadPath,
                                .action = "add_date_to_device",
                                .body = QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString(),
                                .times = 1});
    }
    // Takes raw bytes and a status, for replies that could not be written as a page object.
    void forceBody(const QByteArray& body, int status = 200)
    {
        server_->hooks().force(
            {.path = kDownloadPath, .action = "add_date_to_device", .status = status, .body = body.toStdString(), .times = 1});
    }
    // A page for the logged-in account, its tables added by the caller.
    static QJsonObject page(const QJsonValue& more, const QString& currentDate, QJsonObject tables = {})
    {
        // Put in after the tables, so these three keys hold whatever the caller passed. The marker
        // for more data is a plain JSON value, because it may come as a number or as text.
        tables.insert("username", "testuser");
        tables.insert("may_be_more_data", more);
        tables.insert("current_date", currentDate);
        return tables;
    }
    // A row as the server sends it.
    static QJsonObject row(qint64 id, QJsonObject columns = {})
    {
        // Values are texts, as the apply expects. The change time is derived from the identifier,
        // 601 giving 1700000000601, so rows with different identifiers have different times.
        columns.insert("local_id", QString::number(id));
        columns.insert("update_time_milli", QString::number(1700000000000 + id));
        columns.insert("insert_time_milli", "1700000000000");
        columns.insert("insert_by_user", "other");
        columns.insert("update_by_user", "other");
        columns.insert("remove", "0");
        return columns;
    }
    // A row as the upload sends it, from another device of the account.
    static KeyValues sent(const QString& table, qint64 id, KeyValues columns = {})
    {
        // The upload form differs from the download form: the row names its table, uses the
        // table's own identifier column instead of local_id, and holds its times as numbers.
        KeyValues values{{"table", table}, {table + "_id", id}};
        values += columns;
        values += KeyValues{{"update_time_milli", qint64(1700000000000 + id)}, {"insert_time_milli", qint64(1700000000000)},
                            {"insert_by_user", "other"}, {"update_by_user", "other"}, {"remove", 0}};
        return values;
    }
    static int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        // The condition goes into the statement as it stands; the default, 1, is true for each row
        // and counts the whole table.
        return DB::value(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where)).toInt();
    }

    std::unique_ptr<RefServer> server_;
};

// A run keeps the date it started with for all its pages and raises only the part number. The
// clock is moved on after the upload because rows received in the very second of the date asked
// are given again, and the second run is meant to bring nothing.
TEST_F(SyncPageTest, PagesOfOneRunAskFromOneDateAndTheNextRunFromTheLastPages)
{
    syncedAt(kSyncedAt);
    QList<KeyValues> rows;
    for (int id = 101; id <= 107; ++id)
        rows << sent("person", id, {{"name", QStringLiteral("شخص %1").arg(id)}});
    ASSERT_EQ(SyncSeed::upload(rows).size(), 7);
    // The server dates in whole seconds and gives the rows received at or after the date asked.
    server_->hooks().advanceClock(5);
    // Seven rows in pages of three make pages of 3, 3 and 1, hence the parts 0, 1 and 2 expected
    // below.
    pageSize(3);
    RunLog log(*server_);

    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_EQ(log.pages(), (QList<PageAsked>{{"0", kSyncedAt}, {"1", kSyncedAt}, {"2", kSyncedAt}}));
    EXPECT_EQ(count("person", "person_id BETWEEN 101 AND 107 AND send_to_server = 1 AND update_by_user = 'other'"), 7);
    EXPECT_EQ(Sync::counters().receivedCount, 7);
    const QString serverDate = Sync::getLastSync();
    EXPECT_NE(serverDate, kSyncedAt);
    EXPECT_TRUE(QDateTime::fromString(serverDate, "yyyy-MM-dd HH:mm:ss").isValid()) << serverDate.toStdString();

    // Nothing changed since: the next run asks from the server's date and brings nothing.
    const SyncSeed::Call next;
    ASSERT_TRUE(next.ended());
    // A run that ends well but finds nothing new answers false.
    EXPECT_EQ(next.answers(), QList<bool>{false});
    EXPECT_EQ(log.pages().last(), (PageAsked{"0", serverDate}));
    EXPECT_EQ(Sync::counters().receivedCount, 0);
}

// The first page says "1" as text and the second 0 as a number. A reader that took just numbers
// would stop after person 201 and leave store 202 behind.
TEST_F(SyncPageTest, MoreDataAsTextPagesLikeANumber)
{
    syncedAt(kSyncedAt);
    forcePage(page("1", "2030-01-01 10:00:00", {{"person", QJsonArray{row(201)}}}));
    forcePage(page(0, "2030-01-01 10:00:05", {{"store", QJsonArray{row(202, {{"name", "انبار دوم"}})}}}));
    RunLog log(*server_);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_EQ(log.pages(), (QList<PageAsked>{{"0", kSyncedAt}, {"1", kSyncedAt}}));
    // One row from each page, so the sum of 2 shows that both were applied.
    EXPECT_EQ(count("person", "person_id = 201") + count("store", "store_id = 202"), 2);
    // The last page's date, as the server wrote it.
    EXPECT_EQ(Sync::getLastSync(), "2030-01-01 10:00:05");
}

TEST_F(SyncPageTest, ThePageOfTheLastRequestDecidesTheAnswer)
{
    // Rows on the first page and none on the last: the run says it brought nothing new.
    syncedAt(kSyncedAt);
    forcePage(page(1, "2030-01-01 10:00:00", {{"person", QJsonArray{row(301)}}}));
    forcePage(page(0, "2030-01-01 10:00:05"));
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    // False does not mean failure here: the row of the first page is stored and the date moves on
    // to that of the last page.
    EXPECT_EQ(call.answers(), QList<bool>{false});
    EXPECT_EQ(count("person", "person_id = 301"), 1);
    EXPECT_EQ(Sync::getLastSync(), "2030-01-01 10:00:05");
}

TEST_F(SyncPageTest, APageOfAnotherAccountAppliesNothing)
{
    syncedAt(kSyncedAt);
    // A complete page with a good row, changed in the user name alone, so nothing else can be the
    // reason for leaving it out.
    QJsonObject foreign = page(0, "2030-01-01 10:00:00", {{"person", QJsonArray{row(401)}}});
    foreign.insert("username", "someone_else");
    forcePage(foreign);
    RunLog log(*server_);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{false});
    // The database is closed and opened again for the logged-in account, which the page is not for.
    EXPECT_EQ(log.texts, (QStringList{kReceiving, "خطا. کد 2"}));
    EXPECT_EQ(DB::connectionUserName(), userName());
    EXPECT_EQ(count("person", "person_id = 401"), 0);
    // With the date unchanged, the next run asks again from the same point.
    EXPECT_EQ(Sync::getLastSync(), kSyncedAt);
}

TEST_F(SyncPageTest, RepliesThatAreNotPagesEndTheRunAndKeepTheDate)
{
    syncedAt(kSyncedAt);
    struct Case {
        const char* what;
        QByteArray body;
        int status = 200;
    };
    // A row fit to be stored, put into the reply with the bad date, so its absence afterwards
    // shows that the page was turned down before any table was written.
    const QByteArray person = R"("person":[{"local_id":"501","update_time_milli":"1700000000501","remove":"0"}])";
    const Case cases[] = {
        {"not JSON", "error"},
        {"a list", "[]"},
        {"a date that is not a text", R"({"username":"testuser","may_be_more_data":0,"current_date":5,)" + person + "}"},
        {"rows that are not a list",
         R"({"username":"testuser","may_be_more_data":0,"current_date":"2030-01-01 10:00:00","person":"none"})"},
        {"a status other than 200", "{}", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the answer to this run's single download request; the next case forces its own.
        forceBody(c.body, c.status);
        RunLog log(*server_);
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{false});
        EXPECT_EQ(Sync::getLastSync(), kSyncedAt);
        EXPECT_EQ(count("person", "person_id = 501"), 0);
        // A download that failed sets no pause: the next run may start at once.
        EXPECT_FALSE(MyPreferences::getPrefrences().contains("testuser_last_send_data_error"));
        // The status line says so, and clears a second later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.texts.endsWith(""); }, 3000));
        // The wait above ends when the last entry is the empty text, for a string list compares
        // whole entries. The log then closes with receiving, failed and cleared, in that order.
        EXPECT_EQ(log.texts.mid(log.texts.size() - 3), (QStringList{kReceiving, kFailed, ""}));
    }
}

// Each table of a page is applied in a transaction of its own, in a fixed order. An error undoes
// the table it occurs in and stops the run, while the tables before it stay. As the date does not
// move, the next run asks for the same changes again, and rows stored with an equal change time
// are then left as they are.
TEST_F(SyncPageTest, AFailingTableIsRolledBackAloneAndTheRunEnds)
{
    syncedAt(kSyncedAt);
    // The third table in the apply order holds a number where a text is copied.
    forcePage(page(0, "2030-01-01 10:00:00",
                   {{"person", QJsonArray{row(601)}},
                    {"person_group", QJsonArray{row(602, {{"name", "گروه"}})}},
                    {"product", QJsonArray{row(603, {{"name", "درست"}}), row(604, {{"name", 5}})}},
                    {"service", QJsonArray{row(605)}}}));
    RunLog log(*server_);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{false});
    EXPECT_EQ(count("person", "person_id = 601"), 1);
    EXPECT_EQ(count("person_group", "person_group_id = 602"), 1);
    // Row 603 is correct and was ahead of the bad 604, yet it goes too.
    EXPECT_EQ(count("product", "product_id IN (603, 604)"), 0) << "the whole table rolled back";
    EXPECT_EQ(count("service", "service_id = 605"), 0) << "no later table";
    EXPECT_EQ(Sync::getLastSync(), kSyncedAt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.texts.endsWith(""); }, 3000));
    EXPECT_EQ(log.texts, (QStringList{kReceiving, kFailed, ""}));
}

// Unlike a value of the wrong type, which is met while a table is being written, these errors are
// found before the first table is touched. The bad line is therefore placed last, behind rows that
// would otherwise be stored.
TEST_F(SyncPageTest, APageWithARowNoIdentifierNamesOrABadRemovalIsRefusedWhole)
{
    syncedAt(kSyncedAt);
    // Good rows first in the apply order (a setting goes by its key alone), then a line.
    const auto pageEndingWith = [](const QJsonObject& line) {
        return page(0, "2030-01-01 10:00:00",
                    {{"person", QJsonArray{row(701)}},
                     {"setting", QJsonArray{row(0, {{"setting_key", "refused_page"}, {"setting_value", "x"}})}},
                     {"in_out", QJsonArray{row(702, {{"product_id", "703"}}), line}}});
    };
    QJsonObject badRemove = row(704);
    // Replaces the "0" from row(), so the line has a valid identifier and fails on this column
    // alone.
    badRemove.insert("remove", "-999999");
    QJsonObject noId = row(705);
    noId.remove("local_id");
    const std::pair<const char*, QJsonObject> cases[] = {
        {"identifier 0", row(0)},
        {"identifier -1, the business itself", row(-1)},
        {"no identifier", noId},
        {"a remove other than 0 and 1", badRemove},
    };
    for (const auto& [what, line] : cases) {
        SCOPED_TRACE(what);
        forcePage(pageEndingWith(line));
        RunLog log(*server_);
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{false});
        // Counts cannot be negative, so a sum of 0 means that none of the three tables kept
        // anything.
        EXPECT_EQ(count("person", "person_id = 701") + count("setting", "setting_key = 'refused_page'") + count("in_out"), 0);
        EXPECT_EQ(Sync::getLastSync(), kSyncedAt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.texts.endsWith(""); }, 3000));
        EXPECT_EQ(log.texts, (QStringList{kReceiving, kFailed, ""}));
    }
    // With a good line the same page is taken.
    forcePage(pageEndingWith(row(704)));
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_EQ(count("person", "person_id = 701") + count("setting", "setting_key = 'refused_page'") + count("in_out"), 4);
}

// After a later download the program remakes flagged totals, puts back the default store and fund
// account, and keeps the selected year. Fund 71 and fund 73 differ in one point: a deposit arrives
// for 73 during the run, while the one for 71 was placed beforehand without a flag.
TEST_F(SyncPageTest, ClosingStepsOfALaterDownload)
{
    syncedAt(kSyncedAt);
    // A fund whose totals are stale but not flagged, and one the download's deposit flags.
    ASSERT_NE(DB::insert("fund_acc", {{"fund_acc_id", 71}, {"type", 1}, {"name", "کهنه"}}, false), 0);
    // Written with false, which leaves the fund's own total at 0 although the deposit is 500. The
    // 0 checked at the end tells that the run did not recompute all funds.
    ASSERT_NE(DB::insert("deposit", {{"deposit_id", 72}, {"fund_acc_id", 71}, {"price", 500}}, false), 0);
    ASSERT_NE(DB::insert("fund_acc", {{"fund_acc_id", 73}, {"type", 1}, {"name", "تازه"}}, false), 0);
    // The defaults go, as if the server had never had them.
    ASSERT_TRUE(DB::exec("DELETE FROM store WHERE store_id = 1"));
    ASSERT_TRUE(DB::exec("DELETE FROM fund_acc WHERE fund_acc_id = 1"));
    ASSERT_NE(DB::insert("year", {{"year_id", 1}, {"name", "۱۴۰۴"}}, false), 0);
    G::setYear(0);
    // Three rows go up as from another device, which is the 3 in the status text expected below.
    ASSERT_EQ(SyncSeed::upload({sent("deposit", 74, {{"fund_acc_id", 73}, {"price", 300}, {"year", 0}}),
                                sent("person", 75), sent("person", 76)})
                  .size(),
              3);
    RunLog log(*server_);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_EQ(log.texts, (QStringList{kReceiving, "3 ردیف دریافت شد. ", kDone, ""}));
    EXPECT_EQ(count("store", "store_id = 1 AND remove = 0"), 1);
    EXPECT_EQ(count("fund_acc", "fund_acc_id = 1 AND remove = 0"), 1);
    EXPECT_EQ(DB::value("SELECT deposit FROM fund_acc WHERE fund_acc_id = 73").toDouble(), 300);
    EXPECT_EQ(DB::value("SELECT deposit FROM fund_acc WHERE fund_acc_id = 71").toDouble(), 0) << "only flagged rows";
    // Year 1 is in the table, but a later download does not select it; the first download does, as
    // its own test shows.
    EXPECT_EQ(G::year(), 0);
}

// A deposit can arrive before the fund it belongs to, and then there is no fund row to flag. The
// total must be made when the fund itself comes, even in a later run, and must agree with a full
// recomputation.
TEST_F(SyncPageTest, FundsWhoseMovesCameFirstEndWithTheTotalsOfARecomputation)
{
    syncedAt(kSyncedAt);
    const auto deposit = [](qint64 id, int price) {
        return row(id, {{"fund_acc_id", "81"}, {"price", QString::number(price)}, {"year", "0"}});
    };
    // A page with the moves of a fund not yet here, and the account's own first year; the
    // run then stops before its end, as a killed one does.
    forcePage(page(1, "2030-01-01 10:00:00",
                   {{"deposit", QJsonArray{deposit(91, 300), deposit(92, 200)}},
                    {"year", QJsonArray{row(0, {{"name", "دوره اول"}})}}}));
    // The first page promises more, so the run asks again, gets this error and ends without its
    // closing steps.
    forceBody("", 500);
    {
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{false});
    }
    EXPECT_EQ(count("deposit", "fund_acc_id = 81"), 2);
    EXPECT_EQ(DB::value("SELECT name FROM year WHERE year_id = 0").toString(), "دوره اول");
    // The first page's rows are stored, yet the date stays, because it is written only when a run
    // completes.
    EXPECT_EQ(Sync::getLastSync(), kSyncedAt);
    // The next run brings the fund, alone and then beside a move of its own.
    forcePage(page(0, "2030-01-02 10:00:00", {{"fund_acc", QJsonArray{row(81, {{"type", "1"}, {"name", "بانک"}})}}}));
    {
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{true});
    }
    forcePage(page(0, "2030-01-03 10:00:00",
                   {{"deposit", QJsonArray{row(93, {{"fund_acc_id", "82"}, {"price", "40"}, {"year", "0"}})}},
                    {"fund_acc", QJsonArray{row(82, {{"type", "1"}, {"name", "صندوق"}})}}}));
    {
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{true});
    }
    EXPECT_EQ(Sync::getLastSync(), "2030-01-03 10:00:00");
    const auto totals = [] {
        return DB::queryLists("SELECT fund_acc_id, deposit, withdrawal FROM fund_acc WHERE fund_acc_id IN (81, 82) "
                              "ORDER BY fund_acc_id");
    };
    const QList<QVariantList> downloaded = totals();
    // The rows are ordered by fund, so entry 0 is fund 81 with 300 + 200, both from the broken
    // run, and entry 1 is fund 82 with its single 40. A missing fund would read as 0 here and
    // fail.
    EXPECT_EQ(downloaded.value(0).value(1).toDouble(), 500);
    EXPECT_EQ(downloaded.value(1).value(1).toDouble(), 40);
    QFuture<bool> recomputation = Tables::updateAll();
    recomputation.waitForFinished();
    ASSERT_TRUE(recomputation.result());
    // The full recomputation must change nothing, which shows that the totals made during the
    // downloads were complete.
    EXPECT_EQ(totals(), downloaded);
}

// Without a last sync date the run is a first download, and its closing steps go further: all
// totals are made again, not just flagged ones, and the newest year becomes the selected one.
TEST_F(SyncPageTest, AFirstDownloadRecomputesEverythingAndTakesTheNewestYear)
{
    ASSERT_EQ(Sync::getLastSync(), Sync::neverSynced);
    ASSERT_NE(DB::insert("fund_acc", {{"fund_acc_id", 71}, {"type", 1}, {"name", "کهنه"}}, false), 0);
    ASSERT_NE(DB::insert("deposit", {{"deposit_id", 72}, {"fund_acc_id", 71}, {"price", 500}}, false), 0);
    ASSERT_NE(DB::insert("year", {{"year_id", 1}, {"name", "۱۴۰۴"}}, false), 0);
    G::setYear(0);
    ASSERT_EQ(SyncSeed::upload({sent("person", 75)}).size(), 1);
    RunLog log(*server_);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(call.answers(), QList<bool>{true});
    // The same stale fund as in the test of a later download, where the total stayed 0; here the
    // recomputation finds its deposit of 500.
    EXPECT_EQ(DB::value("SELECT deposit FROM fund_acc WHERE fund_acc_id = 71").toDouble(), 500);
    EXPECT_EQ(G::year(), 1);
    EXPECT_NE(Sync::getLastSync(), Sync::neverSynced);
    // The progress of the tables comes first, the count and the closing texts last.
    ASSERT_GE(log.texts.size(), 4);
    // The last progress text, 25 of 25 tables, with the numbers in Persian digits and bold.
    const QString allTables = "درحال دریافت اطلاعات...\n(" + ::Test::bold("۲۵") + " از " + ::Test::bold("۲۵") + ")";
    EXPECT_TRUE(log.texts.contains(allTables));
    EXPECT_EQ(log.texts.mid(log.texts.size() - 3), (QStringList{"1 ردیف دریافت شد. ", kDone, ""}));
}

// Checks that events are still handled on this thread while rows are being written. A big first
// table makes the writing last long enough for a 5 ms timer to fire several times.
TEST_F(SyncPageTest, TheProgramRunsOnWhileABigPageIsApplied)
{
    syncedAt(kSyncedAt);
    QJsonArray persons;
    for (int id = 1000; id < 11000; ++id)
        persons << row(id, {{"name", QStringLiteral("شخص %1").arg(id)}});
    forcePage(page(0, "2030-01-01 10:00:00", {{"person", persons}}));
    // Ticks while the first table of the page is being written.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Counts only ticks that fall in the first table: a run is under way, the table counter
        // stands at 1 and no row has been added to the received count. Ticks during the request or
        // the later tables prove nothing and are left out.
        if (Sync::SyncProgressExist && Sync::counters().tableCounter == 1 && Sync::counters().receivedCount == 0)
            ++ticks;
    });
    timer.start(5);
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    EXPECT_EQ(count("person", "person_id >= 1000"), 10000);
    // A small lower bound, since how long the writing takes depends on the machine; an event loop
    // blocked for the whole table could not reach it.
    EXPECT_GE(ticks, 3);
}

} // namespace
