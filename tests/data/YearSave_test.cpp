/*
 * Tests the saving of years: editing one, closing the current one and selecting another. Each
 * refusal or failed write is checked to leave the stored years, and for a closing also the
 * selected year, as they were. Closing runs asynchronously and writes on a worker's connection, so
 * the tests wait for its future while events keep running. The role and permissions set for the
 * refusals outlast a single call, and the role is set back before the next step.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <functional>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/YearSave.h"
#include "support/AccountFixture.h"

namespace {

class YearSaveTest : public AccountFixture {
protected:
    // Runs also when an assertion has ended a test early, so the marketer role does not reach the
    // next test.
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }
};

TEST_F(YearSaveTest, AnEditWritesTheNameAndDescriptionAsTheUsers)
{
    DB::insert("year", {{"year_id", 1}, {"name", "۱۴۰۴"}, {"date_time", "1404/01/01 - 10:00:00"}}, false);
    const SaveResult saved = YearSave::update({.ID = 1, .NAME = QStringLiteral("سال دوم"), .INFO = QStringLiteral("شرح")});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    EXPECT_EQ(saved.id, 1);
    const Year_i stored = Year::getInstance(1);
    EXPECT_EQ(stored.NAME, "سال دوم");
    EXPECT_EQ(stored.INFO, "شرح");
    // The date was not among the values passed to the update, so it has to survive the edit.
    EXPECT_EQ(stored.DATE_TIME, "1404/01/01 - 10:00:00");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM year WHERE year_id = 1").toInt(), 0);
    EXPECT_EQ(Year::getInstance(0).NAME, Year::getName(0));
}

TEST_F(YearSaveTest, RefusalsWriteNothing)
{
    const QString name = Year::getName(0);
    struct Case {
        const char* what;
        QString name;
        std::function<void()> arrange;
        QString title;
        QString text;
    };
    // The failing trigger is never dropped, so its case has to stay last; a case after it would
    // fail for the wrong reason.
    const QList<Case> cases{
        {"staff without administration", QStringLiteral("تازه"),
         [] {
             Login::setLogAsMarketer(true);
             Access::setAllPermitonsDeny();
             Access::setValue("right", 2);
         },
         "توجه", "دسترسی به این بخش محدود میباشد."},
        {"an empty name", QString(), [] {}, "توجه", "عنوان دوره مالی نمیتواند خالی باشد."},
        {"a name of blanks", QStringLiteral("  "), [] {}, "توجه", "عنوان دوره مالی نمیتواند خالی باشد."},
        {"a failed write", QStringLiteral("تازه"),
         [] {
             // A temporary trigger belongs to the connection that made it, so this works only
             // because the edit writes on the test's own connection.
             ASSERT_TRUE(DB::exec(
                 "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON year BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         },
         "خطا", "لطفا دقایقی بعد دوباره تلاش کنید."},
    };
    for (const Case& c : cases) {
        c.arrange();
        const SaveResult refused = YearSave::update({.ID = 0, .NAME = c.name, .INFO = QStringLiteral("شرح")});
        EXPECT_EQ(refused.title, c.title) << c.what;
        EXPECT_EQ(refused.text, c.text) << c.what;
        EXPECT_EQ(Year::getInstance(0).NAME, name) << c.what;
        EXPECT_EQ(Year::getInstance(0).INFO, QString()) << c.what;
        // The first case's role would otherwise have the following cases refused for lack of
        // access rather than for their own reason.
        Login::setLogAsMarketer(false);
    }
}


YearOpened closed()
{
    QFuture<YearOpened> future = YearSave::close(QStringLiteral("۱۴۰۵"), QStringLiteral("سال جدید"));
    // Waits up to 20 seconds while processing events, so work posted to this thread can run.
    // Calling result() at once would block the thread instead.
    EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000));
    return future.result();
}

qint64 years()
{
    // Counts removed years too, so it shows any inserted row whatever its state.
    return DB::value("SELECT COUNT(*) FROM year").toLongLong();
}

TEST_F(YearSaveTest, AClosingOpensAndSelectsTheNewYearOrWritesNothing)
{
    const int selected = G::year();
    const qint64 before = years();

    // The same restricted role has to be refused both the closing and the selecting, with the same
    // text.
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    EXPECT_EQ(closed().error, SaveResult::refused().text);
    EXPECT_EQ(YearSave::select(selected + 1).text, SaveResult::refused().text);
    Login::setLogAsMarketer(false);
    EXPECT_EQ(years(), before);
    EXPECT_EQ(G::year(), selected);

    // Not a temporary trigger: the year is written on a worker's connection.
    ASSERT_TRUE(DB::exec("CREATE TRIGGER failing BEFORE INSERT ON year BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    // The insert fails inside the worker, and the error has to come back through the future. The
    // trigger is dropped before the closing that should succeed.
    EXPECT_FALSE(closed().error.isEmpty());
    DB::exec("DROP TRIGGER failing");
    EXPECT_EQ(years(), before);
    EXPECT_EQ(G::year(), selected);

    QList<qint64> told;
    // The slot writes into a local list by reference, so it is disconnected as soon as the closing
    // is over.
    const QMetaObject::Connection listening = QObject::connect(
        &DataEvents::instance(), &DataEvents::tableChanged, [&told](const QString& table, const QList<qint64>& ids) {
            if (table == Year::TABLE)
                told += ids;
        });
    const YearOpened opened = closed();
    QObject::disconnect(listening);
    ASSERT_TRUE(opened.error.isEmpty()) << opened.error.toStdString();
    ASSERT_TRUE(opened.year.has_value());
    EXPECT_EQ(years(), before + 1);
    EXPECT_EQ(G::year(), *opened.year);
    // Listeners have to be told of the new year's id, not just find it in the table.
    EXPECT_TRUE(told.contains(*opened.year));

    ASSERT_TRUE(YearSave::select(selected).ok());
    EXPECT_EQ(G::year(), selected);
    // The recomputation it started ends, and what it tells is heard, before the account goes.
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool does not deliver what its threads have queued for this one, so that is
    // done here.
    QCoreApplication::sendPostedEvents();
}

} // namespace
