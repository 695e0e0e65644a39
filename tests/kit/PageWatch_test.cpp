/*
 * Checks how a page that watches tables reacts to commits: it is either handed the written rows or
 * reads everything again. WatchingPage counts its loads and records the rows it gets, and its
 * constructor argument decides whether it accepts them. Commits are sent through DataEvents and
 * reach the page later, so the tests wait for a first load to finish, commit, and then wait for
 * the counts to change.
 */
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "data/DataEvents.h"
#include "kit/Activity.h"
#include "support/PageFixture.h"

namespace {

// A page that watches two tables and counts its reads and the rows handed to it.
class WatchingPage : public Activity {
public:
    explicit WatchingPage(bool takes)
        : takes_(takes)
    {
        watch({QStringLiteral("a"), QStringLiteral("b")});
        refresh();
    }
    using Activity::loading;
    int loads = 0;
    QList<QHash<QString, QList<qint64>>> taken;
    // Shared with the worker's lambda, which holds its own reference, so the flag stays valid for
    // a read that outlasts the page.
    std::shared_ptr<std::atomic<bool>> hold = std::make_shared<std::atomic<bool>>(false);

protected:
    void load() override
    {
        // Counted when a load starts, so the number rises even while the worker is held.
        ++loads;
        loadOnWorker(
            [hold = hold] {
                while (*hold)
                    QThread::msleep(5);
                return 0;
            },
            [](int) {});
    }
    bool takeRows(const QHash<QString, QList<qint64>>& written) override
    {
        taken << written;
        // True means the page has dealt with the rows; false makes it read again.
        return takes_;
    }

private:
    bool takes_;
};

void commit(const QString& table, const QList<qint64>& ids)
{
    DataChanges changes;
    for (const qint64 id : ids)
        changes.add(table, id);
    // No ids means the table changed without saying which rows.
    if (ids.isEmpty())
        changes.add(table);
    DataEvents::committed(changes);
}

QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

using PageWatchTest = PageFixture;

} // namespace

TEST_F(PageWatchTest, ABurstOfCommitsNamingTheirRowsIsHandedToThePageOnceWithoutAReadAgain)
{
    auto* page = open(new WatchingPage(true));
    // Its first read done: a load under way would take the commits' place.
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }));
    commit(QStringLiteral("a"), {3, 1});
    commit(QStringLiteral("a"), {3});
    commit(QStringLiteral("b"), {7});
    commit(QStringLiteral("c"), {9});  // not watched
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->taken.isEmpty(); }));
    // Gives a second hand-over the chance to arrive before the count is checked.
    TestWindow::settle();
    ASSERT_EQ(page->taken.size(), 1);
    EXPECT_EQ(page->taken.first().keys().size(), 2);
    // Row 3 was committed twice but is named once; sorting makes the order of the ids irrelevant.
    EXPECT_EQ(sorted(page->taken.first().value(QStringLiteral("a"))), (QList<qint64>{1, 3}));
    EXPECT_EQ(page->taken.first().value(QStringLiteral("b")), (QList<qint64>{7}));
    EXPECT_EQ(page->loads, 1);
}

TEST_F(PageWatchTest, ThePageReadsAgainWhenARowIsNotNamedItDeclinesOrALoadIsUnderWay)
{
    auto* declines = open(new WatchingPage(false));
    ASSERT_TRUE(QTest::qWaitFor([declines] { return !declines->loading(); }));
    commit(QStringLiteral("a"), {1});
    ASSERT_TRUE(QTest::qWaitFor([declines] { return declines->loads == 2; }));
    EXPECT_EQ(declines->taken.size(), 1);

    auto* takes = open(new WatchingPage(true));
    ASSERT_TRUE(QTest::qWaitFor([takes] { return !takes->loading(); }));
    commit(QStringLiteral("a"), {1});
    commit(QStringLiteral("b"), {});
    ASSERT_TRUE(QTest::qWaitFor([takes] { return takes->loads == 2; }));
    EXPECT_TRUE(takes->taken.isEmpty()) << "a commit of any row reads the page again";

    // A load still running may have read before the commit.
    *takes->hold = true;
    takes->refresh();
    commit(QStringLiteral("a"), {2});
    // One load from the constructor, one from the unnamed row, one from refresh() and one from the
    // commit: 4.
    ASSERT_TRUE(QTest::qWaitFor([takes] { return takes->loads == 4; }));
    EXPECT_TRUE(takes->taken.isEmpty());
    *takes->hold = false;
    TestWindow::settle();
}
