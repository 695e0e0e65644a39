/*
 * Compares a model that reads a SELECT page by page with the same rows read in one go. Rows are
 * seeded in a committed save, readAll() fetches until the model has no more, and oneSelect() gives
 * the order that the joined pages must match. Further tests follow the total count, which comes
 * from a worker or from the last page, and the reload after a commit to a watched table. Reloads
 * and worker answers arrive later, so tests settle or wait between a change and its checks.
 */
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/InOut.h"
#include "data/product/Store.h"
#include "kit/list/LazyQueryModel.h"
#include "support/AccountFixture.h"
#include "support/TestWindow.h"

namespace {

// The tests rely on in_out holding no rows but those they seed: 17 names give a total of 17.
class LazyQueryModelTest : public AccountFixture {
protected:
    // Movement rows with these names (none: NULL), in this order, in one save.
    static void seed(const QList<QVariant>& names)
    {
        // One save around all inserts makes them a single commit, so a watching model sees one
        // change however many rows there are. A failed ASSERT leaves only seed(), not the test
        // that called it.
        DBTransaction save;
        for (const QVariant& name : names)
            ASSERT_NE(DB::insert(InOut::TABLE, {{InOut::NAME, name}}, true), 0);
        ASSERT_TRUE(save.commit());
    }

    // The local keys of every row, page by page.
    static QList<qint64> readAll(LazyQueryModel& model)
    {
        // This ends only when the model says that nothing is left, so canFetchMore() must turn
        // false at the last row and also after a query that fails.
        while (model.canFetchMore())
            model.fetchMore();
        QList<qint64> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.value(row, QStringLiteral("id")).toLongLong();
        return ids;
    }

    // The order text is pasted into the statement as it stands, so it can hold several keys with
    // their directions, such as "name DESC, id".
    static QList<qint64> oneSelect(const QString& orderBy)
    {
        QList<qint64> ids;
        for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT id FROM in_out ORDER BY ") + orderBy))
            ids << row.first().toLongLong();
        return ids;
    }
};

TEST_F(LazyQueryModelTest, PagesReadOnInTheOrderOfOneSelectWithTiesAndNulls)
{
    // Ties and NULLs on the first key; the local key tells rows apart.
    const QVariant none;
    // Five ب, four الف, four NULLs, two پ and one each of ت and ث make 17 rows, so small pages
    // keep breaking off inside a run of equal names.
    seed({"ب", none, "الف", "ب", none, "پ", "الف", "ب", none, "ت", "الف", "پ", "ب", none, "ث", "الف", "ب"});
    const auto name = [](bool descending, bool nullable) {
        return LazyQueryOrder{.key = InOut::NAME, .descending = descending, .nullable = nullable};
    };
    const LazyQueryOrder idUp{.key = QStringLiteral("id")};
    const LazyQueryOrder idDown{.key = QStringLiteral("id"), .descending = true};
    // The two fields of a case must state the same order, one for the model and one for
    // oneSelect(). In "name, id DESC" and "name DESC, id" the keys run opposite ways, so a single
    // comparison of both keys together could not find where the next page starts.
    const struct {
        QList<LazyQueryOrder> order;
        QString sql;
    } cases[] = {
        {{idUp}, "id"},
        {{idDown}, "id DESC"},
        {{name(false, false), idUp}, "name, id"},
        {{name(false, true), idDown}, "name, id DESC"},
        {{name(true, true), idUp}, "name DESC, id"},
        {{name(true, true), idDown}, "name DESC, id DESC"},
    };
    for (const auto& [order, sql] : cases) {
        // Pages grow as they are read, so each size breaks the list elsewhere: from 1 the row
        // counts go 1, 2, 4, 8, 16, 17, from 3 they go 3, 6, 12, 17, and 100 takes it all at once.
        for (const int pageSize : {1, 2, 3, 5, 100}) {
            LazyQueryModel model({.columns = {QStringLiteral("id")}, .from = InOut::TABLE, .orderBy = order, .pageSize = pageSize});
            // A list this short has its total at opening, with no wait for a worker.
            EXPECT_EQ(model.totalCount(), 17);
            EXPECT_EQ(model.rowCount(), std::min(pageSize, 17)) << "one page at opening";
            EXPECT_EQ(readAll(model), oneSelect(sql)) << sql.toStdString() << " in pages of " << pageSize;
        }
    }
}

TEST_F(LazyQueryModelTest, CellsOnEitherSideOfAPageBoundaryReadAsOneSelectGivesThem)
{
    // Texts, NULLs and numbers of later pages sit behind those of the first in the model's storage.
    seed({"فروشگاه «نمونه»", QVariant(), "", "\uFEFFآغاز", "ب", QVariant(), "۱۲۳"});
    // Even ids get half their id as input and NULL as output, so id 6 is given 3.0, while odd ids
    // keep what the insert left. Neighbouring rows thus differ in what a column holds.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE in_out SET input = id * 0.5, output = NULL WHERE id % 2 = 0")));
    const QString sql = QStringLiteral("SELECT id, name, input, output FROM in_out ORDER BY id");
    const QList<QVariantList> expected = DB::queryLists(sql);
    for (const int pageSize : {1, 3}) {
        LazyQueryModel model({.columns = {QStringLiteral("id"), InOut::NAME, InOut::INPUT, InOut::OUTPUT},
                              .from = InOut::TABLE,
                              .orderBy = {{.key = QStringLiteral("id")}},
                              .pageSize = pageSize});
        // Called only to fetch the remaining pages; the ids are not needed. From a page size of 3
        // the seven rows arrive as 3, 6 and 7, from 1 as 1, 2, 4 and 7.
        readAll(model);
        ASSERT_EQ(model.rowCount(), expected.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < 4; ++column) {
                const QVariant cell = model.data(model.index(row, column));
                EXPECT_EQ(cell, expected.at(row).at(column)) << row << ' ' << column << " in pages of " << pageSize;
                // QVariant compares numbers by value, so an integer 3 equals a double 3.0 and only
                // the type check tells them apart.
                EXPECT_EQ(cell.metaType(), expected.at(row).at(column).metaType()) << row << ' ' << column;
            }
        }
    }
}

TEST_F(LazyQueryModelTest, PagesGrowWithTheRowsReadUpToABound)
{
    seed(QList<QVariant>(2000, QStringLiteral("ردیف")));
    LazyQueryModel model({.columns = {QStringLiteral("id")}, .from = InOut::TABLE, .orderBy = {{.key = QStringLiteral("id")}}, .pageSize = 10});
    // The bound is 64 * 10 = 640 rows. After 1280 rows the next page would double the list again,
    // but stops at 640 and gives 1920; the last page holds the 80 that remain.
    QList<int> counts{model.rowCount()};
    while (model.canFetchMore()) {
        model.fetchMore();
        counts << model.rowCount();
    }
    // Each page as long as all before it, at most 64 first pages.
    EXPECT_EQ(counts, QList<int>({10, 20, 40, 80, 160, 320, 640, 1280, 1920, 2000}));
}

TEST_F(LazyQueryModelTest, AReloadOfAListReadDeepReadsItsRowsAgainInLongestPages)
{
    seed(QList<QVariant>(2000, QStringLiteral("ردیف")));
    LazyQueryModel model({.columns = {QStringLiteral("id")},
                          .from = InOut::TABLE,
                          .orderBy = {{.key = QStringLiteral("id"), .descending = true}},
                          .tables = {InOut::TABLE},
                          .pageSize = 10});
    // The reload brings back as many rows as the model holds, so the list must be read to its end
    // before the new row is added.
    readAll(model);
    seed({QStringLiteral("تازه")});
    TestWindow::settle();
    // 2000 rows again, in pages of at most 640, the newest first; the last one is left to fetch.
    ASSERT_EQ(model.rowCount(), 2000);
    // The new row takes the top of the descending list, so 2000 of the 2001 rows end just before
    // the oldest one, which readAll() fetches below.
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(model.totalCount(), 2001);
    const QList<qint64> all = oneSelect(QStringLiteral("id DESC"));
    EXPECT_EQ(readAll(model), all);
}

TEST_F(LazyQueryModelTest, ALongListIsCountedOnAWorkerOrByItsLastPageIfThatComesFirst)
{
    // Long enough for the model to open without a total, which it reports as -1.
    seed(QList<QVariant>(10050, QStringLiteral("ردیف")));
    const LazyQuery query{.columns = {QStringLiteral("id")},
                          .from = InOut::TABLE,
                          .orderBy = {{.key = QStringLiteral("id")}},
                          .tables = {InOut::TABLE}};
    {
        LazyQueryModel model(query);
        EXPECT_EQ(model.totalCount(), -1) << "not counted at opening";
        QSignalSpy totals(&model, &LazyQueryModel::totalCountChanged);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.totalCount() == 10050; }, 10000));
        EXPECT_EQ(totals.count(), 1);
        // The query sets no page size, so 200 is the default first page, and the arrival of the
        // total has fetched no further rows.
        EXPECT_EQ(model.rowCount(), 200);

        // A reload keeps the last count until the new one comes, never blanking it. A worker
        // that ends before its answer is awaited answers at once, so the new count may come first.
        QSignalSpy reloaded(&model, &LazyQueryModel::totalCountChanged);
        seed({QStringLiteral("تازه")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.totalCount() == 10051; }, 10000));
        ASSERT_FALSE(reloaded.isEmpty());
        // Each signal carries the total it announces, so a -1 sent during the reload would fail
        // here even if the right count followed.
        for (const QList<QVariant>& told : reloaded)
            EXPECT_GE(told.first().toLongLong(), 10050);
        EXPECT_EQ(reloaded.last().first().toLongLong(), 10051);
    }
    // This model is read to the end without waiting for its worker: reaching the last page settles
    // the total at the number of rows read.
    LazyQueryModel model(query);
    QSignalSpy totals(&model, &LazyQueryModel::totalCountChanged);
    EXPECT_EQ(readAll(model).size(), 10051);
    EXPECT_EQ(model.totalCount(), 10051);
    // The worker's answer that comes after is not taken again (one that came at once was told
    // before anyone could listen, and then the last page tells nothing).
    const qsizetype told = totals.count();
    EXPECT_LE(told, 1);
    // The worker has to finish first and its answer be delivered by settling after that; otherwise
    // the count of signals could look unchanged only because the answer was still on its way.
    QThreadPool::globalInstance()->waitForDone();
    TestWindow::settle();
    EXPECT_EQ(totals.count(), told);
    EXPECT_EQ(model.totalCount(), 10051);
}

TEST_F(LazyQueryModelTest, RecordsAreKeyedByColumnNameAndValuesAreBound)
{
    const qint64 store = DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار")}}, true);
    seed({"الف", "ب"});
    // Only ب gets the store, so the join and the bound store_id leave one of the two rows.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE in_out SET store_id = ? WHERE name = ?"), {store, QStringLiteral("ب")}));
    LazyQueryModel model({.columns = {QStringLiteral("in_out.id"), QStringLiteral("in_out.name AS title"), QStringLiteral("store.name AS store")},
                          .from = QStringLiteral("in_out JOIN store ON store.store_id = in_out.store_id"),
                          .where = QStringLiteral("in_out.remove = 0 AND in_out.store_id = ?"),
                          .params = {store},
                          .orderBy = {{.key = QStringLiteral("in_out.id")}}});
    // A qualified column goes by the part after its dot, in_out.id as id, and an alias takes the
    // place of the column's own name.
    EXPECT_EQ(model.names(), QStringList({"id", "title", "store"}));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 3);
    const QVariantMap record = model.record(0);
    EXPECT_EQ(::Test::tString(record, QStringLiteral("title")), QStringLiteral("ب"));
    EXPECT_EQ(::Test::tString(record, QStringLiteral("store")), QStringLiteral("انبار"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("ب"));
    // A row past the end gives an empty record and an unknown column an invalid value, so callers
    // must check for both.
    EXPECT_TRUE(model.record(5).isEmpty());
    EXPECT_FALSE(model.value(0, QStringLiteral("nothing")).isValid());

    // A query that does not read ends the list instead of asking again and again.
    LazyQueryModel broken({.columns = {QStringLiteral("no_such_column")}, .from = InOut::TABLE, .orderBy = {{.key = QStringLiteral("id")}}});
    EXPECT_EQ(broken.rowCount(), 0);
    // Without this a loop such as the one in readAll() would never end.
    EXPECT_FALSE(broken.canFetchMore());
}

TEST_F(LazyQueryModelTest, ACommitToAWatchedTableReloadsOnceKeepingTheRowsRead)
{
    QList<QVariant> names;
    for (int i = 0; i < 25; ++i)
        names << QStringLiteral("ردیف %1").arg(i);
    seed(names);
    LazyQueryModel model({.columns = {QStringLiteral("id"), InOut::NAME},
                          .from = InOut::TABLE,
                          .where = QStringLiteral("remove = 0"),
                          .orderBy = {{.key = QStringLiteral("id"), .descending = true}},
                          .tables = {InOut::TABLE},
                          .pageSize = 10});
    // The second page is as long as the first, so 20 of the 25 rows are read and 5 stay unread.
    // The spies are set up after it and see only what the commits cause.
    model.fetchMore();
    ASSERT_EQ(model.rowCount(), 20);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy totals(&model, &LazyQueryModel::totalCountChanged);

    {
        // Two tables in one save, one of them watched: one reload.
        DBTransaction save;
        DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار")}}, true);
        DB::insert(InOut::TABLE, {{InOut::NAME, QStringLiteral("تازه")}}, true);
        DB::insert(InOut::TABLE, {{InOut::NAME, QStringLiteral("تازه‌تر")}}, true);
        ASSERT_TRUE(save.commit());
    }
    TestWindow::settle();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(totals.count(), 1);
    // 25 seeded rows and the two new ones; the store row does not count.
    EXPECT_EQ(totals.first().first().toLongLong(), 27);
    EXPECT_EQ(model.totalCount(), 27);
    EXPECT_EQ(model.rowCount(), 20) << "as many rows as were read";
    EXPECT_EQ(model.value(0, InOut::NAME).toString(), QStringLiteral("تازه‌تر"));

    // A removal leaves the list through the query's own condition.
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{QStringLiteral("name"), QStringLiteral("تازه‌تر")}}, true));
    TestWindow::settle();
    EXPECT_EQ(model.totalCount(), 26);
    EXPECT_EQ(model.value(0, InOut::NAME).toString(), QStringLiteral("تازه"));

    // Changes to other tables leave the model alone.
    DB::insert(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}}, true);
    TestWindow::settle();
    // One reset came from the save and one from the removal; the insert into store added none.
    EXPECT_EQ(resets.count(), 2);
}

} // namespace
