/*
 * Puts MyList on a page in a test window and checks its count text, go-to-top button, row building
 * and scrolling. A test hands open() a list made from a row count or a LazyQueryModel plus a
 * builder function; the list calls the builder for rows coming into view, and the test reads back
 * their geometry through rowWidget() and builtRows(). Row tops are relative to the view, while
 * offset() is a distance in the whole list. Layout work is posted to the event loop, so most
 * checks of geometry come after TestWindow::settle().
 */
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/InOut.h"
#include "kit/Activity.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/LazyQueryModel.h"
#include "kit/list/MyList.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// With rows of one height, an offset of index * 40 puts that row at the top of the view: 100 * 40
// = 4000 starts the view at row 100.
constexpr int kRowHeight = 40;

// A row as list pages make them: a text of the row's number, of a fixed height.
QWidget* numberRow(int index)
{
    // Indexes start at 0 and the texts at 1, so index 0 reads as row 1.
    auto* row = new MyText(QStringLiteral("ردیف %1").arg(index + 1));
    row->setContentsMargins(8, 0, 8, 0);
    row->setFixedHeight(kRowHeight);
    return row;
}

// A row that is not built, or is not a MyText, gives a null string, so a missing row fails the
// text comparison instead of crashing the test.
QString rowText(const MyList& list, int index)
{
    const auto* text = qobject_cast<const MyText*>(list.rowWidget(index));
    return text != nullptr ? text->text() : QString();
}

// Every built row shows at least a pixel of itself in the view.
void expectOnlyRowsInView(const MyList& list)
{
    // The view's rect starts at 0,0 whatever the offset, because built rows are placed relative to
    // the viewport. The loop passes when no row is built, so a test that needs rows has to check
    // for them itself.
    const QRect view = list.viewport()->rect();
    for (const int index : list.builtRows())
        EXPECT_TRUE(list.rowWidget(index)->geometry().intersects(view)) << "row " << index << " is off screen";
}

class MyListTest : public AccountFixture {
protected:
    // Puts the list on a page of its own on the stack, as a list page does.
    MyList* open(MyList* list)
    {
        auto* page = new Activity;
        auto* column = new QVBoxLayout(page);
        // Without margins the list fills the page, which leaves the rows the full width and
        // height.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list);
        window_.navi()->push(page);
        // The page gets its size and the list its first layout while events run; before that the
        // viewport's height says nothing about the rows in view.
        TestWindow::settle();
        return list;
    }

    void digitStyle(bool persian)
    {
        // The stored preference and the value in DisplayPrefs are set together, so code reading
        // either one sees the same style.
        MyPreferences::setString(QStringLiteral("showFaNum"), persian ? QStringLiteral("1") : QStringLiteral("0"));
        DisplayPrefs::setShowFaNum(persian);
    }

    void TearDown() override
    {
        // The style is set through static calls and is not tied to this fixture, so it is put back
        // here for the tests that follow.
        digitStyle(false);
        AccountFixture::TearDown();
    }

    // Stock movement rows named by their number, in one save.
    static void seedMoves(int count)
    {
        // A failing ASSERT returns from this helper alone: the transaction then goes out of scope
        // without its commit, and the calling test still runs on.
        DBTransaction save;
        // Names count from 0, so seedMoves(3000) writes 0 to 2999 and the last one inserted is
        // named 2999.
        for (int i = 0; i < count; ++i)
            ASSERT_NE(DB::insert(InOut::TABLE, {{InOut::NAME, QStringLiteral("حرکت %1").arg(i)}, {InOut::INPUT, QString::number(i)}}, true), 0);
        ASSERT_TRUE(save.commit());
    }

    TestWindow window_;
};

TEST_F(MyListTest, CountIsGroupedInPersianDigitsWhateverTheDigitStyle)
{
    // The expected texts hold Persian digits with the Arabic thousands separator, not a comma:
    // 1250 has one separator and 1000000 has two.
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("۰")},
        {7, QStringLiteral("۷")},
        {1250, QStringLiteral("۱٬۲۵۰")},
        {1000000, QStringLiteral("۱٬۰۰۰٬۰۰۰")},
    };
    // Both styles are held against the same expected text, which shows that the count does not
    // follow the setting.
    for (const bool persian : {false, true}) {
        digitStyle(persian);
        for (const auto& [count, text] : cases) {
            MyList* list = open(new MyList(count, [](QWidget*, int index) { return numberRow(index); }));
            EXPECT_EQ(list->countText()->text(), text) << count << " persian " << persian;
            // The text as set and the text as shown have to agree, so neither style may convert
            // the digits a second time.
            EXPECT_EQ(list->countText()->shownText(), text) << count << " persian " << persian;
            EXPECT_EQ(list->countText()->parentWidget()->toolTip(), QStringLiteral("تعداد ردیف لیست"));
            if (count == 1250 && !persian)
                Screenshots::save(window_.window(), QStringLiteral("my_list_1250"));
            // The page is taken off again so that the next case starts from the same stack.
            window_.navi()->pop();
            TestWindow::settle();
        }
    }
}

TEST_F(MyListTest, AnEmptyListIsOnlyItsTrailingSpace)
{
    // Counts the builder's calls, which must stay at zero when there is no row to ask for.
    int built = 0;
    MyList* list = open(new MyList(0, [&built](QWidget*, int index) {
        ++built;
        return numberRow(index);
    }));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(list->countText()->text(), QStringLiteral("۰"));
    // The content is as high as the trailing space alone. A space of 100 in a view of 600 would
    // give max(0, -500) = 0, so there is nothing to scroll.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), std::max(0, MyList::trailingSpace - list->viewport()->height()));
    Screenshots::save(window_.window(), QStringLiteral("my_list_empty"));
}

TEST_F(MyListTest, GoToTopShowsOnlyBeyondAHundredAndTakesTheListToItsStart)
{
    MyList* list = open(new MyList(200, [](QWidget*, int index) { return numberRow(index); }));
    QToolButton* goTop = list->goTopButton();
    EXPECT_FALSE(goTop->isVisible());
    EXPECT_EQ(goTop->toolTip(), QStringLiteral("برو به ابتدای لیست"));

    // The limit itself still counts as the start of the list; one pixel more, below, brings the
    // button.
    list->setOffset(MyList::goTopAfter);
    TestWindow::settle();
    EXPECT_FALSE(list->scrolledDown());
    EXPECT_FALSE(goTop->isVisible());

    // No settle() here: the state and the button's visibility have to change within setOffset()
    // itself.
    list->setOffset(MyList::goTopAfter + 1);
    EXPECT_TRUE(list->scrolledDown());
    EXPECT_TRUE(goTop->isVisible());
    // At the bottom right of the view, 16 in.
    const QRect view = list->viewport()->geometry();
    // geometry() gives the viewport in the list's coordinates. QRect's right() and bottom() name
    // the last pixel inside on both sides of the comparison, so the difference is exactly the 16
    // pixel gap.
    EXPECT_EQ(goTop->geometry().right(), view.right() - 16);
    EXPECT_EQ(goTop->geometry().bottom(), view.bottom() - 16);
    const auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(goTop->graphicsEffect());
    ASSERT_NE(opacity, nullptr);
    // The button is already visible while its opacity still rises, so the end of the fade has to
    // be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opacity->opacity() == 1.0; }, 2000)) << "faded in";
    Screenshots::save(window_.window(), QStringLiteral("my_list_scrolled"));

    list->setOffset(2000);
    QTest::mouseClick(goTop, Qt::LeftButton);
    // The wait leaves room for a scroll that takes time to reach the start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->offset() == 0; }, 2000));
    EXPECT_FALSE(list->scrolledDown());
    // scrolledDown() is false before the button goes: it stays visible until its fade ends, hence
    // a second wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !goTop->isVisible(); }, 2000)) << "hidden once faded out";
    EXPECT_EQ(list->builtRows().first(), 0);
}

TEST_F(MyListTest, OnlyRowsInViewAreBuiltAndARowThatGrowsMovesTheRest)
{
    QList<int> calls;
    MyList* list = open(new MyList(100000, [&calls](QWidget*, int index) {
        calls << index;
        return numberRow(index);
    }));
    // An upper bound for rows touching the view when one starts at its top: a height of 590 gives
    // 590 / 40 + 1 = 15, with the last row cut off.
    const int inView = list->viewport()->height() / kRowHeight + 1;
    EXPECT_LE(calls.size(), inView);
    expectOnlyRowsInView(*list);
    // Rows never built count as high as the first one.
    EXPECT_EQ(list->verticalScrollBar()->maximum(),
              100000 * kRowHeight + MyList::trailingSpace - list->viewport()->height());

    // Offset 2,000,000 starts at row 50000. Jumping there may build the rows at the target but
    // none of those in between, which the bound of two views of calls checks below.
    list->setOffset(50000 * kRowHeight);
    TestWindow::settle();
    expectOnlyRowsInView(*list);
    EXPECT_EQ(list->builtRows().first(), 50000);
    EXPECT_LE(calls.size(), 2 * inView);

    // A row that asks for more room pushes the ones under it down.
    QWidget* grown = list->rowWidget(50000);
    // Row 50000 fills the view's first 40 pixels, so row 50001 starts at 40; once the row above
    // grows to 70 it has to start at 70.
    const int nextTop = list->rowWidget(50001)->geometry().top();
    grown->setFixedHeight(kRowHeight + 30);
    TestWindow::settle();
    EXPECT_EQ(list->rowWidget(50001)->geometry().top(), nextTop + 30);
}

TEST_F(MyListTest, ARowThatGrowsJustBeforeAScrollStillMovesTheRest)
{
    MyList* list = open(new MyList(1000, [](QWidget*, int index) { return numberRow(index); }));
    list->setOffset(100 * kRowHeight);
    TestWindow::settle();
    // The scroll lays the list out before the row's request for room is handled.
    list->rowWidget(101)->setFixedHeight(kRowHeight + 30);
    list->setOffset(100 * kRowHeight + 5);
    TestWindow::settle();
    // At offset 4005 row 101 starts at 101 * 40 - 4005 = 35. With its new height of 70, row 102
    // belongs at 105; a layout that kept the old height would leave it at 75.
    EXPECT_EQ(list->rowWidget(102)->geometry().top(), list->rowWidget(101)->geometry().top() + kRowHeight + 30);
    expectOnlyRowsInView(*list);
}

TEST_F(MyListTest, RowsOfMixedHeightsLieEdgeToEdgeAcrossBlocksOfRows)
{
    MyList* list = open(new MyList(1000, [](QWidget*, int index) {
        QWidget* row = numberRow(index);
        // Heights run 20, 29, 38, 47, 56, 65, 74 and start over, so a row's position cannot be
        // found by multiplying its index by one height.
        row->setFixedHeight(20 + index % 7 * 9);
        return row;
    }));
    // The offset serves as a label for failure messages. An ASSERT in here leaves the lambda, not
    // the test.
    const auto expectEdgeToEdge = [list](int offset) {
        const QList<int> rows = list->builtRows();
        ASSERT_FALSE(rows.isEmpty()) << offset;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            ASSERT_EQ(rows.at(i), rows.at(i - 1) + 1) << offset;
            // bottom() is the last pixel inside a row, so the next row starts one below it; a
            // larger value would be a gap and a smaller one an overlap.
            EXPECT_EQ(list->rowWidget(rows.at(i))->geometry().top(), list->rowWidget(rows.at(i - 1))->geometry().bottom() + 1)
                << "row " << rows.at(i) << " at offset " << offset;
        }
        expectOnlyRowsInView(*list);
    };
    // 1300 and 1301 differ by one pixel, which tries a small scroll next to the long jumps.
    for (const int offset : {0, 1300, 1301, 2600, 20000}) {
        list->setOffset(offset);
        TestWindow::settle();
        expectEdgeToEdge(offset);
    }
    // A row that grows at the end of a block moves the next block down.
    for (int offset = 0; list->rowWidget(63) == nullptr || list->rowWidget(64) == nullptr; offset += 200) {
        // Turns an endless search into a failure if rows 63 and 64 are never built together.
        ASSERT_LT(offset, 20000);
        list->setOffset(offset);
        TestWindow::settle();
    }
    // The offset plus a row's top in the view is its position in the whole list, so this brings
    // row 63 to the top and leaves room for row 64 to stay in view after the growth.
    list->setOffset(list->offset() + list->rowWidget(63)->geometry().top());
    TestWindow::settle();
    ASSERT_NE(list->rowWidget(64), nullptr);
    const int nextTop = list->rowWidget(64)->geometry().top();
    // Row 63 is 20 high, as 63 % 7 is 0, and becomes 50.
    list->rowWidget(63)->setFixedHeight(list->rowWidget(63)->height() + 30);
    TestWindow::settle();
    ASSERT_NE(list->rowWidget(64), nullptr);
    EXPECT_EQ(list->rowWidget(64)->geometry().top(), nextTop + 30);
    // The -1 stands for no offset of the list above; it marks this call in failure messages.
    expectEdgeToEdge(-1);

    // Rows measured at the end move the bottom down: the end is reached again, as a drag would.
    for (int round = 0; round < 5; ++round) {
        // Unbuilt rows count as the first row's 20 pixels, and most turn out taller, so maximum()
        // can grow once the rows at the end are built. The loop stops when the offset still equals
        // it after settling.
        list->setOffset(list->verticalScrollBar()->maximum());
        TestWindow::settle();
        if (list->offset() == list->verticalScrollBar()->maximum())
            break;
    }
    ASSERT_NE(list->rowWidget(999), nullptr);
    EXPECT_EQ(list->rowWidget(999)->geometry().bottom() + 1 + MyList::trailingSpace, list->viewport()->height());
}

TEST_F(MyListTest, RowsWhoseHeightFollowsTheWidthAreMeasuredAgainWhenTheListNarrows)
{
    // Wrapped texts: a narrower list makes each row taller, the ones above push the rest down.
    MyList* list = open(new MyList(20, [](QWidget*, int index) {
        // repeated() runs before arg(), which fills all three places with the row's number.
        auto* row = new QLabel(QStringLiteral("ردیفی با متنی بلند که در پهنای کم به چند خط می‌شکند %1 ").repeated(3).arg(index));
        row->setWordWrap(true);
        return row;
    }));
    window_.window()->resize(1200, 800);
    TestWindow::settle();
    // The list is at offset 0, so the top of row 1 is the height of row 0.
    const int wideTop = list->rowWidget(1)->geometry().top();
    window_.window()->resize(300, 800);
    TestWindow::settle();
    const int narrowTop = list->rowWidget(1)->geometry().top();
    EXPECT_GT(narrowTop, wideTop);
    // The new top must match what the label asks for at the present width, not merely be larger
    // than before.
    EXPECT_EQ(narrowTop, list->rowWidget(0)->heightForWidth(list->viewport()->width()));
    expectOnlyRowsInView(*list);
}

TEST_F(MyListTest, ALazyListReadsOnePageAtOpeningAndTheRestAsItScrolls)
{
    seedMoves(3000);
    // Newest first, by the local key.
    auto* model = new LazyQueryModel({.columns = {QStringLiteral("id"), InOut::NAME},
                                      .from = InOut::TABLE,
                                      .where = QStringLiteral("remove = 0"),
                                      .orderBy = {{.key = QStringLiteral("id"), .descending = true}},
                                      .tables = {InOut::TABLE},
                                      .pageSize = 200});
    // A set of indexes, so a row that is built again after leaving the view counts once.
    QSet<int> built;
    MyList* list = open(new MyList(model, [model, &built](QWidget*, int index) {
        built << index;
        auto* row = new MyText(model->value(index, InOut::NAME).toString());
        row->setContentsMargins(8, 0, 8, 0);
        row->setFixedHeight(kRowHeight);
        return row;
    }));
    EXPECT_EQ(model->rowCount(), 200) << "one page at opening";
    // The count covers all 3000 rows although the model holds 200 of them so far.
    EXPECT_EQ(list->countText()->text(), QStringLiteral("۳٬۰۰۰"));
    EXPECT_EQ(rowText(*list, 0), QStringLiteral("حرکت 2999")) << "newest first";

    int steps = 0;
    // The limit ends the loop if scrolling stops bringing pages; the row count below then fails.
    // After the first page 2800 rows are left, or 14 pages of 200.
    while (model->canFetchMore() && ++steps < 100) {
        list->setOffset(list->verticalScrollBar()->maximum());
        TestWindow::settle();
        expectOnlyRowsInView(*list);
    }
    EXPECT_EQ(model->rowCount(), 3000) << "scrolling to the end read the rest";
    // The last page and its rows may have moved the bottom since the last scroll, so the end is
    // asked for once more.
    list->setOffset(list->verticalScrollBar()->maximum());
    TestWindow::settle();
    // The last row, then the trailing space to the bottom of the view.
    QWidget* last = list->rowWidget(2999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(rowText(*list, 2999), QStringLiteral("حرکت 0"));
    EXPECT_EQ(last->geometry().bottom() + 1 + MyList::trailingSpace, list->viewport()->height());
    EXPECT_LT(built.size(), 3000 / 4) << "rows passed over were never built";
    Screenshots::save(window_.window(), QStringLiteral("my_list_lazy_end"));

    // A committed change reloads the model; the list keeps its place and its count follows.
    const int offset = list->offset();
    // The new row has the highest id and goes in at index 0, moving the others down by one. What
    // is kept is the offset in pixels, so the same offset now shows rows one index earlier in the
    // old order.
    seedMoves(1);
    TestWindow::settle();
    EXPECT_EQ(list->countText()->text(), QStringLiteral("۳٬۰۰۱"));
    EXPECT_EQ(model->rowCount(), 3001);
    EXPECT_EQ(list->offset(), offset);
    expectOnlyRowsInView(*list);
}

TEST_F(MyListTest, ALongLazyListShowsItsCountOnceCounted)
{
    seedMoves(10050);
    auto* model = new LazyQueryModel({.columns = {QStringLiteral("id"), InOut::NAME},
                                      .from = InOut::TABLE,
                                      .orderBy = {{.key = QStringLiteral("id"), .descending = true}}});
    MyList* list = open(new MyList(model, [model](QWidget*, int index) { return new MyText(model->value(index, InOut::NAME).toString()); }));
    QWidget* box = list->countText()->parentWidget();
    // The box around the count is what is waited for, since it may show later than the rows do.
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->isVisible(); }, 10000));
    EXPECT_EQ(list->countText()->text(), QStringLiteral("۱۰٬۰۵۰"));
    Screenshots::save(window_.window(), QStringLiteral("my_list_long_lazy"));
}

} // namespace
