/*
 * Follows a list page that reads its rows on a worker, from the start of a read to its drawing.
 * StorePage reads once when built and again after commits to the store table; each read passes the
 * Gate, queries the names and hands them back to the page, which stores and draws them. The tests
 * share Reads and Gate with the page, so they can hold a chosen read, close the page or commit
 * meanwhile, and then compare reads started with reads applied.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "data/DB.h"
#include "data/product/Store.h"
#include "kit/MyNavi.h"
#include "kit/list/ListPage.h"
#include "kit/list/MemoryListModel.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"

namespace {

// What the page's reads did, kept apart from the page so it can be looked at once the page is gone.
struct Reads {
    // Goes up as load() begins, while applied goes up only when a result is taken in; the
    // difference is the reads still running or dropped.
    std::atomic<int> started{0};
    int applied = 0;
    QStringList rows;
};

// The read a test holds back (by its number, from 1) until it lets it go.
struct Gate {
    // Reads are numbered from 1, so 0 holds none of them.
    int held = 0;
    // Atomic because the test sets it while a worker is polling it.
    std::atomic<bool> open{false};
    // Blocks the worker's thread, not the event loop. A test that holds a read must open the gate
    // before it waits for the thread pool, or that wait would not end.
    void pass(int read) const
    {
        while (read == held && !open)
            QThread::msleep(5);
    }
};

// A list of store names read on a worker, watching the store table.
class StorePage : public ListPage {
public:
    // The row builder goes to the base class before reads_ is set, so it must not run until
    // construction has got past the members.
    StorePage(std::shared_ptr<Reads> reads, std::shared_ptr<Gate> gate, bool refused = false)
        : ListPage(new MemoryListModel, [this](QWidget*, int index) { return new QLabel(reads_->rows.value(index)); },
                   {.bar = {.title = QStringLiteral("انبارها"), .type = 1},
                    .addText = QStringLiteral("افزودن انبار"),
                    .onAdd = [] {},
                    .watched = {Store::TABLE}})
        , reads_(std::move(reads))
        , gate_(std::move(gate))
        , refused_(refused)
    {
        // The first read starts in the body because load() and denied() are virtual: called from
        // the base constructor they would not reach the overrides here, and the members would not
        // be set yet.
        refresh();
    }

protected:
    bool denied() const override { return refused_; }
    bool isEmpty() const override { return reads_->rows.isEmpty(); }
    void load() override
    {
        const int read = ++reads_->started;
        // The first function runs on the worker and owns all it uses, a share of the gate and the
        // read's number, because the page may close meanwhile. The second one uses the page
        // itself, so it may run only while the page lives.
        loadOnWorker(
            [gate = gate_, read] {
                gate->pass(read);
                QStringList names;
                for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT name FROM store ORDER BY id")))
                    names << row.value(0).toString();
                return names;
            },
            [this](QStringList names) {
                ++reads_->applied;
                // The rows are replaced before the reset and the drawing, since the row builder
                // and isEmpty() both read them.
                reads_->rows = std::move(names);
                static_cast<MemoryListModel*>(model())->reset(int(reads_->rows.size()));
                draw();
            });
    }

private:
    std::shared_ptr<Reads> reads_;
    std::shared_ptr<Gate> gate_;
    bool refused_;
};

using ListPageTest = PageFixture;

// Waits for exactly this number, so a page that applies more reads than expected can run past it
// and time out.
bool settledOn(const std::shared_ptr<Reads>& reads, int applied)
{
    return QTest::qWaitFor([&] { return reads->applied == applied; }, 5000);
}

} // namespace

TEST_F(ListPageTest, CommitsToAWatchedTableReadAgainOnceAfterTheBurst)
{
    auto reads = std::make_shared<Reads>();
    open(new StorePage(reads, std::make_shared<Gate>()));
    ASSERT_TRUE(settledOn(reads, 1));
    EXPECT_EQ(reads->rows, QStringList{"انبار اولیه"});

    for (const char* name : {"انبار دوم", "انبار سوم", "انبار چهارم"})
        DB::insert(Store::TABLE, {{Store::NAME, QString::fromUtf8(name)}}, false);
    DB::insert(QStringLiteral("person"), {{QStringLiteral("name"), QStringLiteral("علی")}}, false);
    ASSERT_TRUE(settledOn(reads, 2));
    // Several reload delays pass here, so a further read set off by the burst or by the person
    // row, which is not watched, would have started by now.
    QTest::qWait(3 * Activity::reloadDelayMs);
    EXPECT_EQ(reads->started, 2);
    EXPECT_EQ(reads->rows.size(), 4);
}

TEST_F(ListPageTest, TheAddButtonStaysOverEveryNewDrawing)
{
    auto reads = std::make_shared<Reads>();
    auto* page = open(new StorePage(reads, std::make_shared<Gate>()));
    ASSERT_TRUE(settledOn(reads, 1));
    DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}}, false);
    ASSERT_TRUE(settledOn(reads, 2));
    TestWindow::settle();
    QAbstractButton* add = page->addButton();
    // childAt() gives the topmost child at that point, so a list drawn over the button would be
    // found in its place.
    QWidget* under = page->childAt(add->geometry().center());
    EXPECT_TRUE(under == add || add->isAncestorOf(under));
}

TEST_F(ListPageTest, AReadThatEndsAfterThePageClosedTouchesNothing)
{
    auto reads = std::make_shared<Reads>();
    auto gate = std::make_shared<Gate>();
    gate->held = 1;
    auto* page = open(new StorePage(reads, gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->started == 1; }, 1000));
    // The read is still held when the page closes, so its answer can only come after the page has
    // gone.
    window().navi()->closePage(page);
    TestWindow::settle();
    gate->open = true;
    QThreadPool::globalInstance()->waitForDone();
    TestWindow::settle();
    EXPECT_EQ(reads->applied, 0);
}

TEST_F(ListPageTest, ALaterReadWinsOverAnEarlierSlowOne)
{
    auto reads = std::make_shared<Reads>();
    auto slow = std::make_shared<Gate>();
    slow->held = 1;
    auto* page = open(new StorePage(reads, slow));
    // The second read, started after a store is added, passes the first one held at its gate.
    DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}}, false);
    // The first read is still held, so a count of 2 means that the second started without waiting
    // for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->started == 2; }, 2000));
    slow->open = true;
    ASSERT_TRUE(settledOn(reads, 1));
    QThreadPool::globalInstance()->waitForDone();
    TestWindow::settle();
    // The held read queries only after its gate opens and would find both stores too, so it is
    // this count, not the names, that shows its answer was dropped.
    EXPECT_EQ(reads->applied, 1);
    EXPECT_EQ(reads->rows, (QStringList{"انبار اولیه", "انبار دوم"}));
    EXPECT_FALSE(page->list()->isHidden());
}

TEST_F(ListPageTest, TheEmptyViewShowsOnceAReadFoundNothingAndNotBefore)
{
    // The account starts with one store, so the table is emptied before the page opens.
    DB::exec(QStringLiteral("DELETE FROM store"));
    const QString empty = QStringLiteral("موردی یافت نشد");
    auto reads = std::make_shared<Reads>();
    auto gate = std::make_shared<Gate>();
    gate->held = 1;
    auto* page = open(new StorePage(reads, gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->started == 1; }, 1000));
    TestWindow::settle();
    // No rows are stored yet, so isEmpty() is already true; the page must also wait for a finished
    // read before it says that nothing was found.
    EXPECT_FALSE(DialogHelpers::hasText(empty, page));
    gate->open = true;
    ASSERT_TRUE(settledOn(reads, 1));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(empty, page));
}

TEST_F(ListPageTest, ARefusedRightShowsTheNoPermissionViewAndReadsNothing)
{
    auto reads = std::make_shared<Reads>();
    auto* page = open(new StorePage(reads, std::make_shared<Gate>(), true));
    TestWindow::settle();
    // The right is checked before load() is called, so not even a first read begins.
    EXPECT_EQ(reads->started, 0);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page));
}
