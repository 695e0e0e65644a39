#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <optional>

#include "ServerContext.h"
#include "SyncTables.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "net/CustomHttpClient.h"
#include "support/AccountFixture.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/SyncSeed.h"
#include "support/TestServer.h"

namespace {

const QString kUploadPath = QStringLiteral("/app/velmora/add_to_server.php");
const QString kFailed = QStringLiteral("خطا در همگام سازی");

// Every status text of the runs, as a page that took the slot would get them.
class StatusLog : public QObject {
public:
    StatusLog()
    {
        Sync::setStatusReceiver(this, [this](const QString& text) { texts << text; });
    }
    QStringList texts;
};

int sendState(const QString& table, qint64 id)
{
    return DB::value(QStringLiteral("SELECT send_to_server FROM \"%1\" WHERE \"%1_id\" = ?").arg(table), {id}).toInt();
}

TEST(SyncWireForm, MapToJson)
{
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    struct Case {
        QString value;
        QString wire;
        bool wellFormed = true;  // a JSON reader gets the value back
    };
    const Case cases[] = {
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {"a\nb\r\t\b\f", R"("a\nb\r\t\b\f")"},
        {QString(QChar(0x1F)) + QChar(0x01), R"("\u001f\u0001")"},
        {QString(high) + "x" + low, R"("\ud83dx\ude00")", false},
        {QString(high) + low, QString("\"") + high + low + "\""},
        {"سلام / ab+c==", "\"سلام / ab+c==\""},
        {"null", R"("null")"},
        {" x ", R"(" x ")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.toStdString());
        const QString json = Sync::mapToJson({{{"table", "person"}, {"name", c.value}}});
        EXPECT_EQ(json, R"([{"table":"person","name":)" + c.wire + "}]");
        if (c.wellFormed)
            EXPECT_EQ(QJsonDocument::fromJson(json.toUtf8()).array().first()["name"].toString(), c.value);
    }
    EXPECT_EQ(Sync::mapToJson({}), "[]");
    EXPECT_EQ(Sync::mapToJson({{{"table", "person"}, {"person_id", "7"}}, {{"table", "store"}}}),
              R"([{"table":"person","person_id":"7"},{"table":"store"}])");
}

class SyncTest : public AccountFixture {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(SyncSeed::idle());
        // Runs asked for by the seeded writes end at their connectivity check.
        QTest::qWait(100);
        Clock::reset();
        AccountFixture::TearDown();
    }
    void pauseAt(qint64 seconds)
    {
        MyPreferences::getPrefrences().setInt(userName() + "_last_send_data_error", seconds);
    }
};

TEST_F(SyncTest, RefusalsAnswerTheCallerAtOnce)
{
    StatusLog log;
    constexpr qint64 at = 1800000000;
    struct Case {
        const char* what;
        qint64 clock;
        qint64 pausedAt;
        bool refusedNow;
    };
    const Case cases[] = {
        {"an upload refused 29 s ago", at + 29, at, true},
        {"an upload refused 30 s ago", at + 30, at, false},
        {"a refusal stored in the future", at, at + 100, true},
        {"the future refusal 29 s past", at + 129, at + 100, true},
        {"the future refusal 30 s past", at + 130, at + 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock::setMilli(c.clock * 1000);
        pauseAt(c.pausedAt);
        log.texts.clear();
        const SyncSeed::Call call;
        // The pause says so at once; past it the call goes on to the connectivity check,
        // which finds no server and shows nothing. Either way the caller hears no, later.
        EXPECT_TRUE(call.answers().isEmpty());
        EXPECT_EQ(log.texts, c.refusedNow ? QStringList{kFailed} : QStringList{});
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(call.answers(), QList<bool>{false});
        EXPECT_EQ(log.texts.size(), c.refusedNow ? 1 : 0);
    }

    pauseAt(0);
    Login::setLoginPassword({});
    const SyncSeed::Call loggedOut;
    ASSERT_TRUE(loggedOut.ended());
    EXPECT_EQ(loggedOut.answers(), QList<bool>{false});
    EXPECT_TRUE(log.texts.isEmpty());
}

TEST_F(SyncTest, StatusGoesOnlyToTheLatestLiveReceiver)
{
    Clock::setMilli(1800000000000);
    pauseAt(1800000000);
    StatusLog earlier;
    auto heard = std::make_shared<int>(0);
    {
        QObject page;
        Sync::setStatusReceiver(&page, [heard](const QString&) { ++*heard; });
    }
    // The page that took the slot last is gone: nobody is told, not even an earlier one.
    const SyncSeed::Call refused;
    ASSERT_TRUE(refused.ended());
    EXPECT_EQ(refused.answers(), QList<bool>{false});
    EXPECT_EQ(*heard, 0);
    EXPECT_TRUE(earlier.texts.isEmpty());
}

TEST_F(SyncTest, AskedFromAWorkerTheRunIsOnTheUiThread)
{
    auto onUiThread = std::make_shared<std::optional<bool>>();
    QFuture<bool> asked = DBWorker::run(
        [onUiThread] {
            Sync::start(nullptr, [onUiThread](bool) { *onUiThread = QThread::currentThread() == qApp->thread(); });
            return true;
        },
        false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onUiThread->has_value(); }, 10000));
    EXPECT_TRUE(asked.result());
    EXPECT_EQ(*onUiThread, std::optional<bool>(true));
}

TEST_F(SyncTest, OneRunAtATimeAndTheLatestCallerHearsItsEnd)
{
    SyncSeed::allInStep();
    TestServer server;
    server.setReply(kUploadPath, {.body = "[]", .delayMs = 400});
    // Each run goes on to a download, which this server does not serve: only the batches count.
    const auto uploads = [&server] {
        QList<TestServer::Request> sent = server.requests();
        sent.removeIf([](const TestServer::Request& request) { return request.path != kUploadPath; });
        return sent;
    };
    ASSERT_NE(DB::insert("person", {{"person_id", 1}}, true), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 2}}, true), 0);
    const SyncSeed::Call first;
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads().size() == 1; }, 10000));
    ASSERT_TRUE(Sync::SyncProgressExist);

    // A page asking while the run is under way hears its end; the earlier caller does not.
    const SyncSeed::Call page;
    ASSERT_TRUE(page.ended());
    EXPECT_TRUE(first.answers().isEmpty());
    EXPECT_EQ(page.answers(), QList<bool>{false});
    // Each call still completes once: the first with the run it started, the page's at once.
    EXPECT_EQ(first.completions(), 1);
    EXPECT_EQ(page.completions(), 1);
    // The two writes and both calls made one run: one batch, holding both rows.
    ASSERT_EQ(uploads().size(), 1);
    const TestServer::Request upload = uploads().first();
    EXPECT_EQ(QJsonDocument::fromJson(upload.field("data").toUtf8()).array().size(), 2);
    // The common fields first (the token and shop code among them), then the action's own.
    EXPECT_EQ(upload.keys(), (Common::params().keys() + QStringList{"action", "username", "password", "data"}));
    EXPECT_EQ(upload.field("action"), "add_date_to_server");
    EXPECT_EQ(upload.field("password"), Login::getLoginPassword());
    EXPECT_EQ(upload.field("token"), Login::getToken());

    // A write during a run takes the callback away: nobody hears that run's end.
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = 0"));
    const SyncSeed::Call dropped;
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads().size() == 2; }, 10000));
    ASSERT_NE(DB::insert("person", {{"person_id", 3}}, true), 0);
    ASSERT_TRUE(SyncSeed::idle());
    EXPECT_TRUE(dropped.answers().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped.completions() == 1; }, 2000)) << "its call completes with the run";

    // A call that finds no connection during a run hears no at once, and the run's end later.
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = 0"));
    const qsizetype sent = uploads().size();
    Sync::start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads().size() == sent + 1; }, 10000));
    const auto closed = QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8();
    std::optional<ScopedEnv> noServer(std::in_place, "FENDREL_SERVER", closed);
    const SyncSeed::Call offline;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offline.answers().isEmpty(); }, 10000));
    EXPECT_EQ(offline.answers(), QList<bool>{false});
    noServer.reset();
    ASSERT_TRUE(SyncSeed::idle());
    EXPECT_EQ(offline.answers(), (QList<bool>{false, false}));
}

class SyncServerTest : public SyncTest {
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        server_ = std::make_unique<RefServer>();
        RefServer::logIn(server_->owner(userName()));
        MyPreferences::getPrefrences().setString(userName() + "LastSync", "2024-01-01 00:00:00");
    }
    void TearDown() override
    {
        SyncTest::TearDown();
        server_.reset();
    }

    // The row the server keeps for the shop, as a download would send it.
    QJsonObject stored(const QString& table, qint64 id)
    {
        refserver::ServerContext& context = server_->context();
        const auto lock = context.db.lock();
        const auto user = context.accounts.user(userName().toStdString());
        const auto row = context.sync.find(user->shopId, *refserver::SyncTables::index(table.toStdString()),
                                           std::to_string(id));
        return row ? QJsonDocument::fromJson(QByteArray::fromStdString(row->data)).object() : QJsonObject{};
    }
    bool storedPicture(const QString& table, qint64 id)
    {
        refserver::ServerContext& context = server_->context();
        const auto lock = context.db.lock();
        const auto user = context.accounts.user(userName().toStdString());
        return context.pictures->get(refserver::PictureStore::record(user->shopId, table.toStdString(), id)).has_value();
    }

    std::unique_ptr<RefServer> server_;
};

TEST_F(SyncServerTest, SavesReachTheServerAfterTheirCommit)
{
    SyncSeed::allInStep();
    SyncSeed::picture("product", 20, SyncSeed::jpeg());
    {
        DBTransaction transaction;
        ASSERT_NE(DB::insert("person", {{"person_id", 10}, {"name", "مشتری \"ویژه\""}}, true), 0);
        ASSERT_NE(DB::insert("product", {{"product_id", 20}, {"name", "کالا"}}, true), 0);
        ASSERT_TRUE(transaction.commit());
    }
    // No one asked: the commit started the run.
    ASSERT_TRUE(QTest::qWaitFor([] { return sendState("person", 10) == 1 && sendState("product", 20) == 1; }, 20000));
    ASSERT_TRUE(SyncSeed::idle());
    EXPECT_EQ(stored("person", 10)["name"].toString(), "مشتری \"ویژه\"");
    EXPECT_EQ(stored("product", 20)["name"].toString(), "کالا");
    EXPECT_TRUE(storedPicture("product", 20));
    EXPECT_EQ(Sync::counters().unsendCount, 2);
    EXPECT_EQ(Sync::counters().sentCount, 2);
}

TEST_F(SyncServerTest, AnEditWhileItsBatchIsAwayGoesInTheSameRun)
{
    SyncSeed::allInStep();
    Clock::setMilli(1700000000000);
    ASSERT_NE(DB::insert("person", {{"person_id", 10}, {"name", "اول"}}, false), 0);
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = 0 WHERE person_id = 10"));
    StatusLog editor;
    bool edited = false;
    Sync::setStatusReceiver(&editor, [&](const QString& text) {
        editor.texts << text;
        if (text != "ارسال اطلاعات..." || std::exchange(edited, true))
            return;
        // The batch is read and on its way: this change is newer than what it carries.
        Clock::setMilli(1700000001000);
        EXPECT_TRUE(DB::update("person", {{"name", "دوم"}}, {{"person_id", 10}}, true));
    });
    Sync::start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited && !Sync::SyncProgressExist; }, 20000));
    EXPECT_EQ(editor.texts.count("ارسال اطلاعات..."), 2);
    EXPECT_EQ(stored("person", 10)["name"].toString(), "دوم");
    EXPECT_EQ(stored("person", 10)["update_time_milli"].toString(), "1700000001000");
    EXPECT_EQ(sendState("person", 10), 1);
}

TEST_F(SyncServerTest, KeysOnlyRowsAreSentWholeWhenTheServerAsks)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 10}, {"name", "قدیمی"}}, true), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return sendState("person", 10) == 1; }, 20000));
    ASSERT_TRUE(SyncSeed::idle());
    // Sending the device's data again: every row goes as its keys first.
    ASSERT_NE(DB::insert("person", {{"person_id", 11}, {"name", "تازه"}}, false), 0);
    SyncSeed::picture("person", 11, SyncSeed::jpeg());
    for (const QString& table : DBHelper::tabels())
        ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE \"%1\" SET send_to_server = -1").arg(table)));
    ASSERT_TRUE(SyncSeed::Call().ended());
    EXPECT_EQ(sendState("person", 10), 1) << "held by the server as it is";
    EXPECT_EQ(sendState("person", 11), 1) << "sent whole once asked";
    EXPECT_EQ(stored("person", 11)["name"].toString(), "تازه");
    EXPECT_TRUE(storedPicture("person", 11));
}

TEST_F(SyncServerTest, ARowRefusedEveryTimeStillLetsTheDownloadRun)
{
    SyncSeed::allInStep();
    ASSERT_NE(DB::insert("person", {{"person_id", 10}}, false), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 11}}, false), 0);
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = 0"));
    SyncSeed::picture("person", 10, "not a picture");
    StatusLog log;
    const SyncSeed::Call call;
    ASSERT_TRUE(call.ended());
    // The download brings back the row that went up, unchanged.
    EXPECT_EQ(call.answers(), QList<bool>{true});
    EXPECT_TRUE(log.texts.contains("دریافت اطلاعات"));
    EXPECT_EQ(log.texts.count("ارسال اطلاعات..."), 1) << "the refused row is not sent again in this run";
    EXPECT_EQ(sendState("person", 10), 0);
    EXPECT_EQ(sendState("person", 11), 1);
    EXPECT_EQ(Sync::counters().unsendCount, 2);
    EXPECT_EQ(Sync::counters().sentCount, 1);
}

} // namespace
