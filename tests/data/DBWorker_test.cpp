#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

int storeCount()
{
    return DB::value(QStringLiteral("SELECT COUNT(*) FROM store")).toInt();
}

} // namespace

class DBWorkerTest : public AccountFixture {};

TEST_F(DBWorkerTest, PoolWorkerReadsOnItsOwnConnection)
{
    DBTransaction save;
    ASSERT_GT(DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}}, true), 0);
    QThread* const caller = QThread::currentThread();
    QFuture<int> seen = DBWorker::run(
        [caller] { return QThread::currentThread() == caller ? -2 : storeCount(); }, -1);
    seen.waitForFinished();
    // Its own connection sees only what is committed.
    EXPECT_EQ(seen.result(), 1);
    EXPECT_TRUE(save.commit());
}

TEST_F(DBWorkerTest, WorkRunByTheWaitingCallerKeepsTheCallersConnection)
{
    QThreadPool* const pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore gate;
    QFuture<void> busy = QtConcurrent::run([&gate] { gate.acquire(); });

    DBTransaction save;
    ASSERT_GT(DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}}, true), 0);
    // The pool is full, so waiting on the result runs the work here, on this connection.
    const int seen = DBWorker::run([] { return storeCount(); }, -1).result();
    gate.release();
    busy.waitForFinished();
    pool->setMaxThreadCount(threads);

    EXPECT_EQ(seen, 2);
    // Had the work closed this thread's connection, the open save would be lost.
    EXPECT_TRUE(save.commit());
    EXPECT_EQ(storeCount(), 2);
}
