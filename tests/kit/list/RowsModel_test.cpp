/*
 * Tests RowsModel with a small list of fruits held in memory, without a view or a database. The
 * Parts struct tells the model how to identify, date, sort, filter and search a row; setRows()
 * hands it the read list, and the setters and refilter() then decide what shown() and rowCount()
 * give, while all() keeps every row. Narrowing searches depend on the order of calls, because they
 * start from the rows already shown. update() rereads single rows through readOne, and signal
 * spies tell a change of one row from a full reset.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>

#include "kit/list/RowsModel.h"

namespace {

// The fields carry what the parts need: an id to find a row, a name to search and sort by, a day
// for the period and a shelf for the page's filter. Days are plain numbers that compare in date
// order.
struct Fruit {
    qint64 id = 0;
    QString name;
    qint64 day = 0;
    int shelf = 0;
};

using Fruits = RowsModel<Fruit>;

// In read order the ids and days both rise, so reversing gives 4, 3, 2, 1. By name the order is 4,
// 1, 2, 3, and the name of 1 is contained in that of 2, so one search can find both.
const QList<Fruit> kFruits{{1, QStringLiteral("سیب"), 14030101, 1},
                           {2, QStringLiteral("سیب زرد"), 14030105, 2},
                           {3, QStringLiteral("موز"), 14030110, 1},
                           {4, QStringLiteral("انار"), 14030120, 2}};

// Codes start at 1 because the tests use 0 for the plain read order.
constexpr int kByName = 1;
constexpr int kNewest = 2;

// The parts of a list of fruits: scored or narrowing search, by name, dated, two sorts and
// a filter of one shelf when `shelf` is set.
Fruits::Parts parts(bool narrowing, const int* shelf)
{
    // The filter keeps the pointer and reads the shelf at each call, so the int has to outlive the
    // model. The model cannot notice a new value by itself: refilter() has to follow.
    Fruits::Parts parts{.id = &Fruit::id,
                        .day = &Fruit::day,
                        .sorts = {{kByName, {.before = [](const Fruit& a, const Fruit& b) { return a.name < b.name; }}},
                                  {kNewest, {.reverse = true}}},
                        .keep = [shelf](const Fruit& fruit) { return *shelf == 0 || fruit.shelf == *shelf; }};
    // One kind of search is set, never both: matches answers yes or no and leaves the order alone,
    // while score ranks the rows.
    if (narrowing) {
        parts.matches = [](const Fruit& fruit, const QString& lower) { return fruit.name.toLower().contains(lower); };
        parts.narrow = true;
        parts.readShowsAll = true;
    } else
        parts.score = [](const SearchEngin::Query& query, Fruit& fruit) { return query.score(fruit.name); };
    return parts;
}

QList<qint64> ids(const QList<Fruit>& fruits)
{
    QList<qint64> ids;
    for (const Fruit& fruit : fruits)
        ids.append(fruit.id);
    return ids;
}

} // namespace

TEST(RowsModelTest, SearchSortPeriodAndFilterDecideTheShownRows)
{
    struct Case {
        const char* name;
        QString search;
        bool narrowing = false;
        int sort = 0;
        Period period{};
        int shelf = 0;
        QList<qint64> shown;
    };
    // Of the four days, 14030105 and 14030110 lie between these bounds, which leaves ids 2 and 3.
    // The same option without bounds is the case of a period that does not apply.
    const Period spring{.option = 4, .from = 14030103, .to = 14030115};
    const Case cases[] = {
        {"every row in read order", {}, false, 0, {}, 0, {1, 2, 3, 4}},
        {"sorted by name", {}, false, kByName, {}, 0, {4, 1, 2, 3}},
        {"the read order reversed", {}, false, kNewest, {}, 0, {4, 3, 2, 1}},
        {"a sort code without a sort keeps the read order", {}, false, 9, {}, 0, {1, 2, 3, 4}},
        {"a period keeps its days, bounds included", {}, false, 0, spring, 0, {2, 3}},
        {"a period that does not apply keeps every row", {}, false, 0, Period{.option = 4}, 0, {1, 2, 3, 4}},
        {"the page's filter", {}, false, 0, {}, 2, {2, 4}},
        {"a scored search, best first before the sort", QStringLiteral("سیب"), false, kNewest, {}, 0, {1, 2}},
        {"a scored search within the filter", QStringLiteral("سیب"), false, 0, {}, 2, {2}},
        {"a scored search within the period", QStringLiteral("سیب"), false, 0, spring, 0, {2}},
        {"nothing scores", QStringLiteral("گلابی"), false, 0, {}, 0, {}},
        {"a narrowing search in sort order", QStringLiteral("سیب"), true, kNewest, {}, 0, {2, 1}},
        {"a narrowing search within the period and the filter", QStringLiteral("سیب"), true, 0, spring, 2, {2}},
    };
    for (const Case& c : cases) {
        int shelf = 0;
        Fruits model(parts(c.narrowing, &shelf));
        model.setRows(kFruits);
        model.setSort(c.sort);
        model.setPeriod(c.period);
        // Changed only after the rows are in, so the case also shows that refilter() reads the
        // filter's new value.
        shelf = c.shelf;
        model.refilter();
        // The search comes last, on rows already sorted and filtered. With the order reversed,
        // narrowing goes from 4, 3, 2, 1 to 2, 1, while a scored search puts the better match
        // first and gives 1, 2.
        model.setSearch(c.search);
        EXPECT_EQ(ids(model.shown()), c.shown) << c.name;
        EXPECT_EQ(model.rowCount(), c.shown.size()) << c.name;
        // Whatever is hidden from shown() must still be in all().
        EXPECT_EQ(ids(model.all()).size(), 4) << c.name;
    }
}

// A scored search writes what it keeps in a row (a page's cached texts) into the model's rows
// alone, never into the list handed to the model; the read order stays whole for a later sort.
TEST(RowsModelTest, AScoredSearchWritesOnlyTheModelsRowsAndKeepsTheRead)
{
    int shelf = 0;
    Fruits::Parts counting = parts(false, &shelf);
    counting.score = [](const SearchEngin::Query& query, Fruit& fruit) {
        // Marks the row at each scoring, so the shelf shows both which copy was written and how
        // often.
        ++fruit.shelf;
        return query.score(fruit.name);
    };
    Fruits model(counting);
    // QList copies share their data until one is written, so a model writing without detaching
    // would change this list too.
    const QList<Fruit> read = kFruits;
    model.setRows(read);
    model.setSearch(QStringLiteral("سیب"));
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{1, 2}));
    EXPECT_EQ(read.at(0).shelf, 1) << "the list handed over is not written";
    // The shelf was 1 and the row was scored once for the one search, which makes 2.
    EXPECT_EQ(model.all().at(0).shelf, 2);
    model.setSearch(QStringLiteral("موز"));
    EXPECT_EQ(ids(model.shown()), QList<qint64>{3});
    model.setSearch({});
    model.setSort(kByName);
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{4, 1, 2, 3})) << "the read order is whole after the searches";
    model.setSort(0);
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{1, 2, 3, 4}));
}

TEST(RowsModelTest, ANarrowingSearchKeepsPlacesAndAReadShowsEveryRowAgain)
{
    int shelf = 0;
    Fruits model(parts(true, &shelf));
    model.setRows(kFruits);
    model.setSearch(QStringLiteral("سیب ز"));
    EXPECT_EQ(ids(model.shown()), QList<qint64>{2});
    // The shorter text also fits row 1. Row 2 was still shown and keeps its place, and row 1 is
    // added after it, which gives 2, 1 instead of the read order.
    model.setSearch(QStringLiteral("سیب"));
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{2, 1})) << "a re-admitted row comes last";
    model.setRows(kFruits);
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{1, 2, 3, 4})) << "a read shows every row";
    // The text is the same as before the read, yet setting it has to narrow again, now from all
    // four rows in read order.
    model.setSearch(QStringLiteral("سیب"));
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{1, 2})) << "the next change narrows again";

    Fruits::Parts searchedOnRead = parts(true, &shelf);
    searchedOnRead.readShowsAll = false;
    Fruits kept(searchedOnRead);
    kept.setRows(kFruits);
    kept.setSearch(QStringLiteral("سیب ز"));
    kept.setSearch(QStringLiteral("سیب"));
    EXPECT_EQ(ids(kept.shown()), (QList<qint64>{2, 1}));
    // With readShowsAll off, the search text still set is applied to the new rows at once, and the
    // order 2, 1 left by the earlier searches is gone.
    kept.setRows(kFruits);
    EXPECT_EQ(ids(kept.shown()), (QList<qint64>{1, 2})) << "a read narrows every row again, in order";
}

TEST(RowsModelTest, AChangeReadsOnlyTheRowsWrittenAndSignalsOnlyThoseShown)
{
    // Plays the stored table: the test edits it, then tells the model which ids were written.
    std::map<qint64, Fruit> stored;
    for (const Fruit& fruit : kFruits)
        stored[fruit.id] = fruit;
    int reads = 0;
    int shelf = 0;
    Fruits::Parts withRead = parts(false, &shelf);
    // An empty optional tells the model that the row no longer exists.
    withRead.readOne = [&](qint64 id) -> std::optional<Fruit> {
        ++reads;
        const auto found = stored.find(id);
        return found == stored.end() ? std::nullopt : std::optional<Fruit>(found->second);
    };
    Fruits model(withRead);
    model.setRows(kFruits);
    // The spies are made after setRows(), so the first fill is not among the signals they record.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    stored[3].name = QStringLiteral("موز سبز");
    EXPECT_TRUE(model.update({3}));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(model.shown().at(2).name, QStringLiteral("موز سبز"));
    ASSERT_EQ(changed.size(), 1);
    // Id 3 is at index 2, and both ends of the changed range must name that row alone.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_TRUE(resets.isEmpty()) << "the other rows in view stay built";

    stored[5] = {5, QStringLiteral("آلو"), 14030102, 1};
    stored.erase(1);
    model.setSort(kByName);
    // Clears what the change of sort may have signalled, so that the counts below belong to
    // update() alone.
    resets.clear();
    changed.clear();
    reads = 0;
    // One id is new and one is gone, so the number of rows shown stays 4 while their places
    // change; that calls for one reset and no signal for single rows.
    EXPECT_TRUE(model.update({5, 1}));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(ids(model.shown()), (QList<qint64>{5, 4, 2, 3})) << "added in sort order, the removed one gone";
    EXPECT_EQ(resets.size(), 1);
    EXPECT_TRUE(changed.isEmpty());

    reads = 0;
    EXPECT_FALSE(model.update({})) << "any row may have changed: the page reads all";
    Fruits unreadable(parts(false, &shelf));
    unreadable.setRows(kFruits);
    // Without readOne the model has no way to read a single row, so update() refuses and leaves
    // the reading to the caller.
    EXPECT_FALSE(unreadable.update({2}));
    EXPECT_EQ(reads, 0);
}
