/*
 * Drives a DraggableTable with simulated mouse events on a page that owns the row data. A press
 * held past the long-press time picks a row up, a move sets the target, and a release makes the
 * table call onReorder; the page then moves the name and builds a new table. A table pointer taken
 * before a successful drop is therefore dead after it, and the tests read page_->table again. Row
 * 0 is the header, so table rows count from 1 while onReorder counts the data rows from 0. The
 * closing tests check column widths and borders without a drag.
 */
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <tuple>

#include "kit/Activity.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/table/DraggableCell.h"
#include "kit/table/DraggableTable.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

// A page that owns its lines, as the line-item editor does: it moves a line when the table
// asks and builds the table again.
class LinesPage : public Activity {
public:
    LinesPage()
    {
        auto* column = new QVBoxLayout(this);
        above = new MyText(QStringLiteral("ردیف‌ها را با نگه داشتن جابه‌جا کنید"));
        column->addWidget(above);
        holder = new QVBoxLayout;
        column->addLayout(holder);
        column->addStretch();
        build();
    }

    void build()
    {
        // On the first call the pointer is null and delete does nothing. Later calls come from
        // within the old table's own onReorder, which is why build() is the last thing that
        // callback does.
        delete table;
        // The header takes index 0 and has neither the draggable flag nor a name. It shifts the
        // data rows by one: names.at(0) is table row 1.
        QList<DraggableTableRow> rows{{.cells = {new MyText(QStringLiteral("نام")), new MyText(QStringLiteral("عمل"))},
                                       .decoration = MyColors::bg_gray()}};
        for (const QString& name : names) {
            // The name is captured by value because the tap comes long after the loop variable is
            // gone.
            auto* button = new MyBtn([this, name] { tapped << name; }, QStringLiteral("حذف"), {.type = 6});
            rows.append({.cells = {new MyText(name), button}, .decoration = MyColors::bg_white(), .draggable = true, .name = name});
        }
        table = new DraggableTable({.rows = rows,
                                    .border = TableBorder{.color = MyColors::text_gray(), .width = 1},
                                    .onReorder = [this](int from, int to) {
                                        // Both indexes count data rows from 0, as QList::move
                                        // does, so they can be passed on without a shift. The list
                                        // must change before build(), which reads it.
                                        moves << std::pair{from, to};
                                        names.move(from, to);
                                        build();
                                    },
                                    .columnWidths = {{0, ColumnWidth::flex(2)}, {1, ColumnWidth::fixed(90)}}});
        holder->addWidget(table);
    }

    // Reads the names back from the cells and not from the list, so it proves that the table on
    // screen was built again in the new order. It starts at row 1 to pass over the header.
    QStringList shownNames() const
    {
        QStringList shown;
        for (int row = 1; row <= names.size(); ++row)
            shown << static_cast<MyText*>(table->cell(row, 0)->content())->text();
        return shown;
    }

    QStringList names{QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("پ"), QStringLiteral("ت")};
    QList<std::pair<int, int>> moves;
    QStringList tapped;
    MyText* above = nullptr;
    QVBoxLayout* holder = nullptr;
    // A QPointer turns null when the table is destroyed by anyone, so the delete in build() can
    // never hit a table that is already gone.
    QPointer<DraggableTable> table;
};

class DraggableTableTest : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        page_ = new LinesPage;
        window_.navi()->push(page_);
        TestWindow::settle();
    }

    // The name text in column 0 of the row. It is looked up on each call because a drop that moves
    // a row replaces all the cells.
    QWidget* handle(int row) const { return page_->table->cell(row, 0)->content(); }

    // Holds the row past the long press and carries it to `target`.
    void pick(int row)
    {
        // The button is pressed and not released here, so every pick() needs a drop() after it.
        // The wait runs the event loop, which lets the long-press timer fire, with 100 ms to
        // spare.
        QTest::mousePress(handle(row), Qt::LeftButton);
        QTest::qWait(DraggableTable::longPressMs + 100);
    }
    static void carry(QWidget* target) { QTest::mouseMove(target, target->rect().center()); }
    static void drop(QWidget* target) { QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center()); }

    TestWindow window_;
    LinesPage* page_ = nullptr;
};

TEST_F(DraggableTableTest, ARowHeldAndCarriedOntoAnotherAsksTheOwnerToMoveIt)
{
    pick(3);
    // Good only until the drop below, which deletes this table.
    DraggableTable* table = page_->table;
    EXPECT_EQ(table->draggedIndex(), 3);
    ASSERT_NE(table->dragLabel(), nullptr);
    EXPECT_EQ(table->dragLabel()->findChild<MyText*>()->text(), QStringLiteral("پ"));
    EXPECT_LE(table->dragLabel()->width(), 400);
    EXPECT_NEAR(table->cell(3, 0)->ground().alphaF(), 0.08, 0.001);
    EXPECT_TRUE(table->cell(3, 0)->faded());

    carry(handle(1));
    EXPECT_EQ(table->targetIndex(), 1);
    EXPECT_TRUE(table->cell(1, 0)->targeted());
    EXPECT_FALSE(table->cell(1, 1)->targeted()) << "only the cell under the pointer";
    // The placeholder stands before the target, and stays while the pointer is over it.
    TestWindow::settle();
    ASSERT_TRUE(table->placeholder().first()->isVisible());
    EXPECT_LE(table->placeholder().first()->geometry().bottom(), table->cell(1, 0)->geometry().top());
    // Showing the placeholder pushes the target down, so the pointer can end up over the
    // placeholder without meaning another row. The target has to hold then, or it would be lost as
    // soon as it was marked.
    carry(table->placeholder().first());
    EXPECT_EQ(table->targetIndex(), 1);
    Screenshots::save(window_.window(), QStringLiteral("draggable_table_carrying"));

    // Table row 3 dropped on table row 1 is data index 2 to 0, so the third name goes to the front
    // and the other three keep their order.
    drop(handle(1));
    EXPECT_EQ(page_->moves, (QList<std::pair<int, int>>{{2, 0}}));
    TestWindow::settle();
    EXPECT_EQ(page_->shownNames(), QStringList({"پ", "الف", "ب", "ت"})) << "the owner's new order";
    EXPECT_EQ(page_->table->dragLabel(), nullptr);
    Screenshots::save(window_.window(), QStringLiteral("draggable_table_moved"));

    // Downwards: the second data row onto the fourth.
    pick(2);
    // Table rows 2 and 4 are data indexes 1 and 3. Going down, the moved name ends at the target's
    // own index.
    carry(handle(4));
    drop(handle(4));
    EXPECT_EQ(page_->moves.last(), std::pair(1, 3));
}

TEST_F(DraggableTableTest, DropsOnItselfOutsideOrOnTheHeaderChangeNothing)
{
    const struct {
        const char* what;
        // A function and not a widget, so that the cell is looked up when its case runs.
        std::function<QWidget*()> target;
    } cases[] = {
        {"itself", [this] { return handle(3); }},
        {"outside the table", [this] { return page_->above; }},
        {"the header", [this] { return handle(0); }},
    };
    // No case moves a row, so the same table serves all three, and drag state left over from one
    // would show in the next.
    for (const auto& [what, target] : cases) {
        pick(3);
        carry(target());
        drop(target());
        TestWindow::settle();
        DraggableTable* table = page_->table;
        EXPECT_TRUE(page_->moves.isEmpty()) << what;
        EXPECT_FALSE(table->draggedIndex().has_value()) << what;
        EXPECT_FALSE(table->targetIndex().has_value()) << what;
        EXPECT_EQ(table->dragLabel(), nullptr) << what;
        EXPECT_FALSE(table->placeholder().first()->isVisible()) << what;
        EXPECT_EQ(page_->shownNames(), QStringList({"الف", "ب", "پ", "ت"})) << what;
    }
    // The header can be neither picked up.
    pick(0);
    EXPECT_FALSE(page_->table->draggedIndex().has_value());
    drop(handle(0));
}

TEST_F(DraggableTableTest, AShortPressIsAPlainTapForTheCellsOwnAction)
{
    QWidget* button = page_->table->cell(2, 1)->content();
    QTest::mouseClick(button, Qt::LeftButton);
    TestWindow::settle();
    // Waits past the long-press time after the release, so a timer that was left running would
    // have picked the row up by now.
    QTest::qWait(DraggableTable::longPressMs + 100);
    EXPECT_EQ(page_->tapped, QStringList({"ب"}));
    EXPECT_FALSE(page_->table->draggedIndex().has_value());
    EXPECT_TRUE(page_->moves.isEmpty());
}

TEST_F(DraggableTableTest, ColumnsFollowTheirWidthsRightToLeft)
{
    DraggableTable* table = page_->table;
    EXPECT_EQ(table->cell(1, 1)->width(), 90);
    EXPECT_GT(table->cell(1, 0)->width(), table->cell(1, 1)->width());
    EXPECT_GT(table->cell(1, 0)->x(), table->cell(1, 1)->x()) << "the first column at the right";
    EXPECT_EQ(table->cell(0, 0)->ground(), MyColors::bg_gray());
    EXPECT_EQ(table->cell(1, 0)->ground(), MyColors::bg_white());
    // The border between and around the cells.
    EXPECT_EQ(table->cell(0, 0)->y(), 1);
    // QRect::bottom() is the last pixel inside the cell. With a header at y 1 and 30 high, bottom
    // is 30, the border takes pixel 31 and the next row starts at 32, which is bottom + 2.
    EXPECT_EQ(table->cell(1, 0)->y(), table->cell(0, 0)->geometry().bottom() + 2);
    Screenshots::save(window_.window(), QStringLiteral("draggable_table"));
}

// A flex column bounded by a least and a most width yields room to a narrow table down to
// its least, and leaves what it cannot take to the others.
TEST_F(DraggableTableTest, ABoundedColumnYieldsToANarrowTableAndStopsAtItsMost)
{
    DraggableTable table({.rows = {{.cells = {new MyText(QStringLiteral("نام")), new MyText(QStringLiteral("شرح"))}}},
                          .columnWidths = {{0, ColumnWidth::flex(2, 100)}, {1, ColumnWidth::flex(1, 40, 60)}}});
    table.show();
    // At 140 both columns stand at their least, 100 + 40. At 400 the shares of 2 to 1 would be
    // about 267 and 133; the second stops at its most, 60, and the first takes the other 340.
    for (const auto& [width, name, info] : {std::tuple{140, 100, 40}, std::tuple{400, 340, 60}}) {
        SCOPED_TRACE(width);
        table.resize(width, 40);
        TestWindow::settle();
        EXPECT_EQ(table.cell(0, 0)->width(), name);
        EXPECT_EQ(table.cell(0, 1)->width(), info);
    }
    // The sum of the two least widths, 100 + 40, below which the columns have nothing left to
    // yield.
    EXPECT_EQ(table.minimumSizeHint().width(), 140);
}

} // namespace
