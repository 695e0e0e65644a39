/*
 * Checks how finance rows are sorted, filtered, searched, totalled and summarised, on rows built
 * in memory instead of loaded from their tables. Small builders fill in the numbers and date keys
 * of a row; a row that needs texts gets them through a FinanceCells object, and what that object
 * returns is kept in the row. A row's name or search text must therefore be asked of the same
 * FinanceCells that took its texts. Results are mostly reduced to their row ids, so an expected
 * order or selection reads as a short list of numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include "core/MyDate.h"
#include "data/Settings.h"
#include "data/money/FinanceCells.h"
#include "data/money/FinanceList.h"
#include "data/product/LedgerQuery.h"
#include "kit/list/RowsModel.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"

namespace {

using FinanceListTest = AccountFixture;

// The date goes through MyDate, the conversion a loaded row's key is also held to, so the time of
// day counts in the key. Group 0 stands for a cost without a group.
FinanceRow cost(qint64 id, double amount, const QString& date, qint64 group = 0)
{
    return {.id = id, .amount = amount, .group = group, .dateKey = MyDate::convertDateToLongDate(date)};
}

// The side given as -1 is the business itself: receiver -1 makes a received cheque, payer -1 a
// paid one, and two other ids a cheque between two persons. The date key comes from the due date.
// State 1 is waiting, 2 passed and 3 not passed.
FinanceRow cheque(qint64 id, qint64 payer, qint64 receiver, int state, double amount = 100, const QString& due = {})
{
    return {.id = id, .amount = amount, .payer = payer, .receiver = receiver,
            .dateKey = MyDate::convertDateToLongDate(due), .state = state};
}

// A row whose cells are `texts`, read as a read of its table gives them.
FinanceRow withCells(FinanceCells& cells, FinanceRow row, const QVariantList& texts)
{
    // Binding one placeholder per text gives a one-row result without any table: three texts run
    // as SELECT ?, ?, ? and come back as columns 0 to 2.
    QStringList marks;
    QList<int> columns;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        marks << QStringLiteral("?");
        columns << int(i);
    }
    LedgerQuery read(nullptr, QStringLiteral("SELECT ") + marks.join(u", "), texts);
    // The read has to stand on its row before the cells are taken from it. EXPECT is used because
    // an ASSERT needs a function returning void.
    EXPECT_TRUE(read.next());
    // A single text is taken as column 0, which is a fund's name here; any other count is read as
    // columns 0 to 2. Callers therefore pass one text or three.
    row.cells = columns.size() == 1 ? cells.add(read, {0}) : cells.add(read, {0, 1, 2});
    return row;
}

QList<qint64> ids(const QList<FinanceRow>& rows)
{
    QList<qint64> out;
    for (const FinanceRow& row : rows)
        out << row.id;
    return out;
}

} // namespace

// Sorts the same small lists under the stored sort values. A value that a segment has no order
// for, such as alphabetic on costs or new_to_old on funds, and the empty value leave the rows in
// read order.
TEST_F(FinanceListTest, EachStoredSortValuePerSegment)
{
    FinanceCells names(FinanceSegment::Funds);
    // Costs 1 and 2 share a day and differ only in time, so new_to_old gives 2, 1, 3 only if the
    // time is part of the key.
    const QList<FinanceRow> costs = {cost(1, 300, "1403/02/01 08:00:00"), cost(2, 100, "1403/02/01 09:30:00"),
                                     cost(3, 200, "1402/12/29 23:59:59")};
    // Cheques turn the date direction round: new_to_old puts the smallest due date key first. Here
    // that is 0 for cheque 2, then 1403/01/10 for cheque 3, then 1403/05/01 for cheque 1.
    const QList<FinanceRow> cheques = {cheque(1, 5, -1, 1, 50, "1403/05/01"), cheque(2, -1, 5, 1, 70, ""),
                                       cheque(3, 5, -1, 1, 60, "1403/01/10")};
    // The names stand in reverse alphabetical order, so the alphabetic sort has to give 3, 2, 1.
    // The negative amount checks that an overdrawn fund sorts below the positive ones.
    const QList<FinanceRow> funds = {withCells(names, {.id = 1, .amount = -5}, {QStringLiteral("پ")}),
                                     withCells(names, {.id = 2, .amount = 40}, {QStringLiteral("ب")}),
                                     withCells(names, {.id = 3, .amount = 10}, {QStringLiteral("آ")})};
    const struct {
        const QList<FinanceRow>* rows;
        FinanceSegment segment;
        QString sort;
        QList<qint64> order;
    } cases[] = {
        {&costs, FinanceSegment::Costs, "new_to_old", {2, 1, 3}},
        {&costs, FinanceSegment::Costs, "old_to_new", {3, 1, 2}},
        {&costs, FinanceSegment::Costs, "most_to_least", {1, 3, 2}},
        {&costs, FinanceSegment::Costs, "least_to_most", {2, 3, 1}},
        {&costs, FinanceSegment::Costs, "alphabetic", {1, 2, 3}},
        // The cheque without a due date counts as 0: first under the nearest due date.
        {&cheques, FinanceSegment::Cheques, "new_to_old", {2, 3, 1}},
        {&cheques, FinanceSegment::Cheques, "old_to_new", {1, 3, 2}},
        {&cheques, FinanceSegment::Cheques, "most_to_least", {2, 3, 1}},
        {&funds, FinanceSegment::Funds, "most_to_least", {2, 3, 1}},
        {&funds, FinanceSegment::Accounts, "least_to_most", {1, 3, 2}},
        {&funds, FinanceSegment::Funds, "alphabetic", {3, 2, 1}},
        {&funds, FinanceSegment::Funds, "new_to_old", {1, 2, 3}},
        {&funds, FinanceSegment::Accounts, "", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The sort works in place, so a case takes its own copy; otherwise it would start from the
        // order the case before it left.
        QList<FinanceRow> rows = *c.rows;
        FinanceList::sort(rows, c.segment, c.sort, names);
        EXPECT_EQ(ids(rows), c.order) << int(c.segment) << ' ' << c.sort.toStdString();
    }
}

// Rows sorted in place by their keys come out as a stable sort of them orders them: ties
// keep the read order, whatever the dates' span (one month; both signs around 0; the whole
// range of the key) and either way.
TEST(FinanceListSort, InPlaceAsAStableSortWithManyTies)
{
    QList<FinanceRow> month;
    QList<FinanceRow> signs;
    QList<FinanceRow> whole;
    // The distance from the smallest to the largest value does not fit in a qint64, so a sort that
    // subtracts keys would overflow on these.
    const qint64 extremes[] = {std::numeric_limits<qint64>::min(), -1, 0, 1, std::numeric_limits<qint64>::max()};
    for (qint64 id = 0; id < 3000; ++id) {
        // Multiplying by a prime before the remainder scatters the values over the ids. Only 13
        // amounts for 3000 rows means about 230 rows tie on each, which is what shows whether ties
        // keep their order.
        const double amount = double((id * 7919) % 13);
        // Days run from 1 to 29 and are padded to two digits: id 0 gives 01, id 1 gives 11 and id
        // 3 gives 02.
        month << cost(id, amount, QStringLiteral("1403/01/%1").arg((id * 104729) % 29 + 1, 2, 10, QChar(u'0')));
        // The remainder less 30 runs from -30 to 30, so there are 61 different keys on both sides
        // of 0, reaching about 30 thousand million either way.
        signs << FinanceRow{.id = id, .amount = amount, .dateKey = ((id * 7919) % 61 - 30) * 1000000007};
        whole << FinanceRow{.id = id, .amount = amount, .dateKey = extremes[(id * 104729) % 5]};
    }
    const FinanceCells none;
    // The comparators are strict and look at one field only, so rows with equal keys count as
    // equal and the reference sort leaves them in read order.
    const struct {
        QString sort;
        std::function<bool(const FinanceRow&, const FinanceRow&)> before;
    } cases[] = {
        {"new_to_old", [](const FinanceRow& a, const FinanceRow& b) { return a.dateKey > b.dateKey; }},
        {"old_to_new", [](const FinanceRow& a, const FinanceRow& b) { return a.dateKey < b.dateKey; }},
        {"most_to_least", [](const FinanceRow& a, const FinanceRow& b) { return a.amount > b.amount; }},
        {"least_to_most", [](const FinanceRow& a, const FinanceRow& b) { return a.amount < b.amount; }},
    };
    for (const QList<FinanceRow>* costs : {&month, &signs, &whole}) {
        for (const auto& c : cases) {
            QList<FinanceRow> sorted = *costs;
            FinanceList::sort(sorted, FinanceSegment::Costs, c.sort, none);
            QList<FinanceRow> stable = *costs;
            std::stable_sort(stable.begin(), stable.end(), c.before);
            // The first row's date key in the message tells which of the three lists failed: it is
            // -30000000210 for the mixed signs and the smallest qint64 for the whole range.
            EXPECT_EQ(ids(sorted), ids(stable)) << c.sort.toStdString() << ' ' << costs->first().dateKey;
        }
    }
}

// An empty stored value counts as no value: costs go back to new_to_old after an empty string is
// saved. For funds and accounts the default is itself empty, which leaves the rows in read order.
TEST_F(FinanceListTest, StoredSortsFallBackToTheirDefaults)
{
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Costs), "new_to_old");
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Cheques), "new_to_old");
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Funds), "");
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Accounts), "");
    ASSERT_TRUE(Settings::setString("lastSortAcc", "alphabetic"));
    ASSERT_TRUE(Settings::setString("lastSortCost", ""));
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Accounts), "alphabetic");
    EXPECT_EQ(FinanceList::storedSort(FinanceSegment::Costs), "new_to_old");
}

TEST_F(FinanceListTest, ShorterSearchTextAppendsTheNewMatchesAfterThoseThatStayed)
{
    // Declared before the model because the model's matcher holds it by reference; locals are
    // destroyed in reverse order, so it outlives the model.
    FinanceCells cells(FinanceSegment::Costs);
    const QList<FinanceRow> all = {withCells(cells, {.id = 1}, {"ab", "", ""}), withCells(cells, {.id = 2}, {"ac", "", ""}),
                                   withCells(cells, {.id = 3}, {"xab", "", ""}),
                                   withCells(cells, {.id = 4, .amount = 250}, {"q", "1403/01/01", "A"})};
    // The search text is the amount and then the second and third texts. The name, here q, is not
    // part of it, although the matcher finds names too: the other rows match by name alone.
    ASSERT_EQ(cells.search(all[3]), "250.0 1403/01/01 A");
    // As the finance tab's list model searches.
    RowsModel<FinanceRow> rows({.id = &FinanceRow::id,
                                .matches = [&cells](const FinanceRow& row, const QString& text) { return cells.matches(row, text); },
                                .narrow = true});
    rows.setRows(all);
    // The calls build on one another, as the order shown depends on the search before it. From
    // "ab" with 1 and 3 shown, going back to "a" keeps those two in front and appends 2 and 4; the
    // empty text restores the order the rows were set in. Row 4 matches "a" through its capital A,
    // so case is ignored.
    const auto shown = [&rows](const QString& text) {
        rows.setSearch(text);
        return ids(rows.shown());
    };
    EXPECT_EQ(shown("a"), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(shown("ab"), (QList<qint64>{1, 3}));
    EXPECT_EQ(shown("a"), (QList<qint64>{1, 3, 2, 4}));
    EXPECT_EQ(shown(""), (QList<qint64>{1, 2, 3, 4}));
}

TEST(FinanceListFilter, ChequeKindsWidenWithinAGroupAndNarrowAcross)
{
    const auto kept = [](const QList<FinanceRow>& rows, FinanceSegment segment, const QList<qint64>& groups,
                         const QList<qint64>& kinds) {
        QList<FinanceRow> shown;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown),
                     [&](const FinanceRow& row) { return FinanceList::keeps(row, segment, groups, kinds); });
        return shown;
    };
    // 1 received waiting, 2 received passed, 3 paid waiting, 4 paid not passed, 5 between
    // two persons (an endorsed cheque's record) passed.
    const QList<FinanceRow> cheques = {cheque(1, 7, -1, 1), cheque(2, 7, -1, 2), cheque(3, -1, 7, 1), cheque(4, -1, 8, 3),
                                       cheque(5, 7, 8, 2)};
    // Kinds 1 and 2 choose the direction, received or paid; 3, 4 and 5 choose the state, passed,
    // waiting or not passed. Kinds 2, 3 and 5 together mean paid and either passed or not passed,
    // which leaves cheque 4. Cheque 5 has neither direction, so it drops out as soon as a
    // direction is chosen, even with all five kinds on.
    const struct {
        QList<qint64> kinds;
        QList<qint64> shown;
    } cases[] = {
        {{}, {1, 2, 3, 4, 5}},
        {{1}, {1, 2}},
        {{1, 2}, {1, 2, 3, 4}},
        {{4}, {1, 3}},
        {{3, 5}, {2, 4, 5}},
        {{1, 4}, {1}},
        {{2, 3, 5}, {4}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(kept(cheques, FinanceSegment::Cheques, {}, c.kinds)), c.shown)
            << QList<qint64>(c.kinds).size();
    const QList<FinanceRow> costs = {cost(1, 1, "", 4), cost(2, 1, "", 5), cost(3, 1, "", 0)};
    // The result follows the order of the rows, not of the chosen groups. The ungrouped cost 3
    // falls out, and the kind given along with the groups has no effect on costs.
    EXPECT_EQ(ids(kept(costs, FinanceSegment::Costs, {5, 4}, {1})), (QList<qint64>{1, 2}));
    // Groups and kinds only narrow their own segments.
    EXPECT_EQ(ids(kept(costs, FinanceSegment::Funds, {5}, {1})), (QList<qint64>{1, 2, 3}));
}

// A total is text only when the sum is above zero: 250 and -250 give nothing, nor does a lone
// -1500, while -1500 with 2000.5 gives 500.5. Adding 0.1 and 0.2 as doubles would give
// 0.30000000000000004, so the expected 0.3 needs decimal addition. Costs also state their count,
// and cheques have no total at all, even for 900.
TEST_F(FinanceListTest, TotalsOnlyAboveZeroAndExact)
{
    const QString toman = QStringLiteral("تومان");
    const auto plain = [](const QString& text) { return DialogHelpers::plain(text); };
    EXPECT_EQ(plain(FinanceList::totals(FinanceSegment::Costs, {cost(1, 0.1, ""), cost(2, 0.2, "")}, toman)),
              QStringLiteral(u"مجموع هزینه\u200cها: 0.3 تومان\nتعداد: 2"));
    EXPECT_EQ(FinanceList::totals(FinanceSegment::Costs, {cost(1, 250, ""), cost(2, -250, "")}, toman), "");
    EXPECT_EQ(FinanceList::totals(FinanceSegment::Costs, {}, toman), "");
    const FinanceRow overdrawn{.id = 1, .amount = -1500};
    EXPECT_EQ(FinanceList::totals(FinanceSegment::Accounts, {overdrawn}, toman), "");
    EXPECT_EQ(plain(FinanceList::totals(FinanceSegment::Funds, {overdrawn, {.id = 2, .amount = 2000.5}}, toman)),
              QStringLiteral(u"مجموع موجودی\u200cها: 500.5 تومان"));
    EXPECT_EQ(FinanceList::totals(FinanceSegment::Cheques, {cheque(1, 7, -1, 1, 900)}, toman), "");
}

TEST(FinanceListSummary, ReceivedAndPaidByStateWithTheEndorsedReceived)
{
    // An endorsed cheque is a received one handed on to a third person, told by its transferTo. It
    // counts under its state and under endorsed, but once in the total: passed is 0.1 + 0.2 over
    // two cheques, and the total is 5.3 over three.
    FinanceRow endorsed = cheque(1, 7, -1, 2, 0.1);
    endorsed.transferTo = 9;
    const ChequeSummary summary = FinanceList::summary(
        {endorsed, cheque(2, 7, -1, 2, 0.2), cheque(3, 7, -1, 1, 5), cheque(4, -1, 7, 3, 40), cheque(5, -1, 7, 9, 2),
         cheque(6, 7, 8, 1, 11)});
    // Compared exactly on purpose, as a plain double sum of 0.1 and 0.2 is not equal to 0.3.
    EXPECT_EQ(summary.received.passed.sum, 0.3);
    EXPECT_EQ(summary.received.passed.count, 2);
    EXPECT_DOUBLE_EQ(summary.received.endorsed.sum, 0.1);
    EXPECT_EQ(summary.received.endorsed.count, 1);
    EXPECT_EQ(summary.received.waiting.count, 1);
    EXPECT_EQ(summary.received.total.sum, 5.3);
    EXPECT_EQ(summary.received.total.count, 3);
    // A cheque between two persons counts as paid; an unknown state only in its total.
    EXPECT_DOUBLE_EQ(summary.paid.waiting.sum, 11);
    EXPECT_DOUBLE_EQ(summary.paid.notPassed.sum, 40);
    EXPECT_EQ(summary.paid.passed.count, 0);
    EXPECT_EQ(summary.paid.total.count, 3);
    // The total is 40 + 2 + 11. The waiting and not passed sums reach only 51, because the 2 of
    // the cheque with state 9 is in no state's sum.
    EXPECT_DOUBLE_EQ(summary.paid.total.sum, 53);
    EXPECT_EQ(summary.paid.endorsed.count, 0);
}
