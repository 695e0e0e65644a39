/*
 * Checks what DataEvents tells its listeners after writes to the store table. The fixture records
 * each tableChanged signal in heard_, and the tests compare that record before and after a commit,
 * after a rollback and after a commit on a worker thread. A test that looks at several cases
 * clears heard_ between them.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "data/DataEvents.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

// Writes as the user and returns the new identifier, or 0 if the insert was refused.
qint64 addStore(const QString& name)
{
    return DB::insert(Store::TABLE, {{Store::NAME, name}}, true);
}

// Each signal as the table it named and whether it came on the UI thread.
struct Heard {
    // Filled together with ids: entry i of both lists comes from the same signal.
    QStringList tables;
    QList<QList<qint64>> ids;
    // Once a signal arrives on another thread this stays false, whatever follows.
    bool allOnUiThread = true;
};

} // namespace

class DataEventsTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // Commits made on threads by earlier tests of this program may still be queued for the
        // UI thread: deliver them before listening.
        QCoreApplication::sendPostedEvents();
        // Connected without a context object, so the lambda runs on whichever thread emits the
        // signal. That is what lets it check the thread.
        connection_ = QObject::connect(&DataEvents::instance(), &DataEvents::tableChanged, [this](const QString& table, const QList<qint64>& ids) {
            heard_.tables << table;
            heard_.ids << ids;
            heard_.allOnUiThread = heard_.allOnUiThread && QThread::currentThread() == qApp->thread();
        });
    }
    void TearDown() override
    {
        // The lambda holds this fixture's pointer and nothing else ends the connection, so a later
        // signal would reach a destroyed object.
        QObject::disconnect(connection_);
        AccountFixture::TearDown();
    }
    Heard heard_;
    QMetaObject::Connection connection_;
};

TEST_F(DataEventsTest, OneSignalPerTableOfACommittedTransactionNoneForARollback)
{
    {
        DBTransaction save;
        const qint64 id = addStore(QStringLiteral("انبار دوم"));
        addStore(QStringLiteral("انبار سوم"));
        DB::update(Store::TABLE, {{Store::NAME, QStringLiteral("انبار ۲")}}, {{Store::ID, id}}, true);
        EXPECT_TRUE(heard_.tables.isEmpty()) << "nothing is told before the commit";
        ASSERT_TRUE(save.commit());
    }
    // Three writes to one table, one signal.
    EXPECT_EQ(heard_.tables, QStringList{Store::TABLE});

    heard_ = {};
    {
        DBTransaction abandoned;
        addStore(QStringLiteral("انبار چهارم"));
    }
    EXPECT_TRUE(heard_.tables.isEmpty()) << "a rolled-back write changed nothing";

    addStore(QStringLiteral("انبار پنجم"));
    EXPECT_EQ(heard_.tables, QStringList{Store::TABLE}) << "a write outside a transaction is its own commit";
}

TEST_F(DataEventsTest, TheIdentifiersWrittenTravelWithTheTable)
{
    qint64 first = 0;
    qint64 second = 0;
    {
        DBTransaction save;
        first = addStore(QStringLiteral("انبار دوم"));
        second = addStore(QStringLiteral("انبار سوم"));
        DB::update(Store::TABLE, {{Store::NAME, QStringLiteral("انبار ۲")}}, {{Store::ID, first}}, true);
        ASSERT_TRUE(save.commit());
    }
    ASSERT_EQ(heard_.ids.size(), 1);
    // Ascending, with first listed once although it was both inserted and updated. Identifiers are
    // drawn at random, so either may be the smaller.
    EXPECT_EQ(heard_.ids.first(), (QList<qint64>{std::min(first, second), std::max(first, second)}));

    // Rows named by another condition may be any: no identifiers, so a listener reloads all.
    heard_ = {};
    {
        DBTransaction save;
        addStore(QStringLiteral("انبار چهارم"));
        // The insert before it has a known identifier, but this one condition by name empties the
        // list for the whole transaction.
        DB::update(Store::TABLE, {{Store::PHONE, QStringLiteral("021")}}, {{Store::NAME, QStringLiteral("انبار ۲")}}, true);
        ASSERT_TRUE(save.commit());
    }
    ASSERT_EQ(heard_.ids.size(), 1);
    EXPECT_TRUE(heard_.ids.first().isEmpty());

    heard_ = {};
    DB::delete_(Store::TABLE, {{Store::ID, second}}, true);
    EXPECT_EQ(heard_.ids, QList<QList<qint64>>{{second}});
}

TEST_F(DataEventsTest, AWorkersCommitArrivesQueuedOnTheUiThread)
{
    QFuture<bool> saved = DBWorker::run(
        [] {
            DBTransaction save;
            addStore(QStringLiteral("انبار دوم"));
            return save.commit();
        },
        false);
    ASSERT_TRUE(saved.result());
    // The worker's result can be ready before the queued signal is delivered, so the event loop
    // has to run until it comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard_.tables.isEmpty(); }, 5000));
    // Leaves time for a second signal, which the comparison below would catch.
    QTest::qWait(20);
    EXPECT_EQ(heard_.tables, QStringList{Store::TABLE});
    EXPECT_TRUE(heard_.allOnUiThread);
}
