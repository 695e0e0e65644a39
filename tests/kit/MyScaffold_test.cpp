/*
 * Checks the page frames built by MyScaffold, and the app bar they carry, by putting real pages on
 * the stack and driving them with simulated clicks, keys, drags and wheel turns. Each test makes a
 * TestWindow before it opens a page, because the helpers push through MyNavi::navi(), the same
 * stack the tests read back as w.navi(). Results are read from widget geometry, from counters
 * raised by the callbacks given to the frame, and from which page is on top. Input that changes
 * the stack is followed by TestWindow::settle() before the stack is read.
 */
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>

#include "data/sync/Sync.h"
#include "kit/Activity.h"
#include "kit/CircularButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/NotchedBottomBar.h"
#include "kit/RefreshArea.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// getSimpleUi takes no title argument, so the expected text has to be spelled out here and changed
// together with the frame.
const QString kTitle = QStringLiteral("تبدیل رقم به متن");

// A page framed by the simple frame, pushed on the stack.
Activity* openSimplePage(const QList<QWidget*>& children)
{
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame is given the page itself, which therefore has to exist before the frame is built.
    layout->addWidget(MyScaffold::getSimpleUi(children, page));
    MyNavi::navi()->push(page);
    // Callers read positions and the focus widget right after the return, so the push is settled
    // here rather than in each test.
    TestWindow::settle();
    return page;
}

// A page whose layout holds the frame that `make` builds for it, pushed on the stack.
Activity* openFramed(const std::function<QWidget*(Activity*)>& make)
{
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    // Without margins the frame reaches the page's edges; the check that a bottom part ends
    // exactly at page->height() depends on it.
    layout->setContentsMargins(0, 0, 0, 0);
    // `make` runs before the push, so the frame is built while its page is not yet on the stack.
    layout->addWidget(make(page));
    MyNavi::navi()->push(page);
    TestWindow::settle();
    return page;
}

// An expandable section as the frames recognise it, and a plain part.
QWidget* section(const QString& name, bool singleViewInRow = false)
{
    auto* part = new MyText(name);
    part->setObjectName(name);
    // The property is set even when it is false. A valid value marks the part as a section, and
    // the value itself only says whether the section asks for a row of its own.
    part->setProperty("single_view_in_row", singleViewInRow);
    // Only the height is fixed; the width stays free for the frame's column rule to decide.
    part->setFixedHeight(50);
    return part;
}

// Leaves single_view_in_row unset, so reading it gives an invalid QVariant. That absence, not a
// false value, is what makes the part plain in the column test.
QWidget* plainPart(const QString& name)
{
    auto* part = new MyText(name);
    part->setObjectName(name);
    part->setFixedHeight(30);
    return part;
}

} // namespace

TEST(MyScaffold, ColumnRuleSetsSectionsSideBySideByTheWindowWidth)
{
    // Per window width and frame: the lines of parts, top to bottom, each right to left.
    using Lines = QList<QStringList>;
    // One window width tried on one frame with one set of children, and the layout expected from
    // it.
    struct Case {
        int width;
        // True builds the page with getViewUi, false with getAddEditUi; the two treat
        // single_view_in_row differently.
        bool view;
        bool singleB;  // children A, B (own row), C; else A, P, B
        // P is expected on the first line although it is the second child: plain parts are placed
        // above the sections.
        Lines lines;
    };
    // The widths sit on both sides of the multiples of 550: 1099 still gives one column and 1100
    // two, 1649 gives two and 1650 three. With single B the view frame keeps every section on its
    // own line even at 2200, while the entry frame ignores the flag.
    const QList<Case> cases = {
        {500, true, false, {{"P"}, {"A"}, {"B"}}},
        {1099, true, false, {{"P"}, {"A"}, {"B"}}},
        {1100, true, false, {{"P"}, {"A", "B"}}},
        {1649, true, false, {{"P"}, {"A", "B"}}},
        {1650, true, false, {{"P"}, {"A", "B"}}},
        {2200, true, false, {{"P"}, {"A", "B"}}},
        {500, true, true, {{"A"}, {"B"}, {"C"}}},
        {1100, true, true, {{"A"}, {"B"}, {"C"}}},
        {2200, true, true, {{"A"}, {"B"}, {"C"}}},
        {500, false, false, {{"P"}, {"A"}, {"B"}}},
        {1100, false, false, {{"P"}, {"A", "B"}}},
        {2200, false, false, {{"P"}, {"A", "B"}}},
        {500, false, true, {{"A"}, {"B"}, {"C"}}},
        {1099, false, true, {{"A"}, {"B"}, {"C"}}},
        {1100, false, true, {{"A", "B"}, {"C"}}},
        {1649, false, true, {{"A", "B"}, {"C"}}},
        {1650, false, true, {{"A", "B", "C"}}},
        {2200, false, true, {{"A", "B", "C"}}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + (c.view ? " view " : " entry ") + (c.singleB ? "ABC" : "APB");
        // A fresh window for each case keeps the pages and the size of one case out of the next.
        TestWindow w;
        w.window()->resize(c.width, 900);
        const QList<QWidget*> children = c.singleB
            ? QList<QWidget*>{section("A"), section("B", true), section("C")}
            : QList<QWidget*>{section("A"), plainPart("P"), section("B")};
        Activity* page = openFramed([&](Activity* p) {
            return c.view ? MyScaffold::getViewUi({}, children, p, QStringLiteral("نمایش"))
                          : MyScaffold::getAddEditUi([] {}, children, p, QStringLiteral("ثبت"));
        });
        const QWidget* body = page->findChild<QScrollArea*>()->widget();
        // The column count comes from the window width but the part widths from the body width, so
        // the body may lose fewer than 20 pixels to margins and the like. The label names the
        // failing case, since all cases share these lines.
        ASSERT_GT(body->width(), c.width - 20) << label;
        // Group the parts into lines by their top edge.
        std::map<int, QList<const QWidget*>> byTop;
        // Positions are mapped to the body because a part may sit inside a row widget, where its
        // own y() would not tell the lines apart.
        for (const QWidget* child : children)
            byTop[child->mapTo(body, QPoint(0, 0)).y()].append(child);
        Lines lines;
        // std::map walks its keys in ascending order, so the lines come out from top to bottom
        // without further sorting.
        for (auto& [top, parts] : byTop) {
            // The larger x comes first, which gives reading order from right to left. In a line
            // where A is at x 550 and B at 0, the result is A, B.
            std::sort(parts.begin(), parts.end(), [](const QWidget* a, const QWidget* b) { return a->x() > b->x(); });
            QStringList names;
            for (const QWidget* part : parts)
                names << part->objectName();
            lines << names;
        }
        EXPECT_EQ(lines, c.lines) << label;

        // Plain parts and lone sections span the body; sections sharing a line divide it.
        const int n = c.width / 550;
        for (const QStringList& lineParts : c.lines) {
            for (const QString& name : lineParts) {
                const QWidget* part = page->findChild<QWidget*>(name);
                const QVariant single = part->property("single_view_in_row");
                // A part is held to one column when it is a section, unless the view frame is told
                // to give it a whole row. In the entry frame the flag changes nothing, so B is
                // limited there too.
                const bool limited = single.isValid() && !(c.view && single.toBool());
                // The n > 0 test keeps the 500 wide case from dividing by zero. The divisor is the
                // column count, not the number of parts in the line: at 1650 A and B each take a
                // third of the body and the last third stays empty.
                const int expected = limited && n > 0 ? body->width() / n : body->width();
                EXPECT_EQ(part->width(), expected) << label << " " << name.toStdString();
            }
        }
    }
}

TEST(MyScaffold, SimpleFrameShowsItsFixedTitleAndTheChildrenInAScrollingBody)
{
    TestWindow w;
    auto* first = new MyText(QStringLiteral("اول"));
    auto* second = new MyText(QStringLiteral("دوم"));
    Activity* page = openSimplePage({first, second});
    Screenshots::save(w.window(), QStringLiteral("simple_frame"));

    auto* bar = page->findChild<MyAppBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleText()->text(), kTitle);
    EXPECT_FALSE(bar->titleText()->options().bold);
    // The simple frame's title carries neither bold nor a size of its own, unlike the view
    // frame's, which is bold at 18.
    EXPECT_FALSE(bar->titleText()->options().size.has_value());
    EXPECT_EQ(bar->backButton()->toolTip(), QStringLiteral("بستن"));

    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The child must be inside the scrolled widget, not merely somewhere on the page, or it would
    // not move with the body.
    EXPECT_TRUE(scroll->widget()->isAncestorOf(first));
    // 10 and 30 of space above the children, then the children in order.
    EXPECT_EQ(first->mapTo(scroll->widget(), QPoint(0, 0)).y(), 40);
    EXPECT_LT(first->y(), second->y());
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
}

TEST(MyScaffold, EscapeAndTheBackArrowCloseThePage)
{
    TestWindow w;
    Activity* page = openSimplePage({new MyText(QStringLiteral("متن"))});
    // The key below goes to whichever widget has the focus. This stops the test when nothing is
    // focused or the focus was left on another page, as isAncestorOf is false for null as well.
    ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    // The first page is closed by now, so the arrow needs a new one; the old pointer must not be
    // used again.
    page = openSimplePage({new MyText(QStringLiteral("متن"))});
    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST(MyAppBar, BackArrowClosesThePageHoldingTheBarUnlessOnCloseIsGiven)
{
    TestWindow w;
    // A plain QWidget rather than an Activity: the bar has to find its page by its place on the
    // stack, not by the page's type.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* inner = new QWidget;
    (new QVBoxLayout(inner))->addWidget(new MyAppBar({.desc = QStringLiteral("عنوان"), .type = 1}));
    int closes = 0;
    // This bar sits in the same page as the nested one, so the only difference that matters
    // between them is onClose.
    auto* own = new MyAppBar({.desc = QStringLiteral("عنوان"), .onClose = [&] { ++closes; }, .type = 1});
    layout->addWidget(inner);
    layout->addWidget(own);
    w.navi()->push(page);
    TestWindow::settle();

    QTest::mouseClick(own->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(closes, 1);
    // A given onClose replaces the closing instead of running before it, so the page is still on
    // top.
    EXPECT_EQ(w.navi()->currentPage(), page);

    // A bar nested inside the page closes that page.
    QTest::mouseClick(inner->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    // Off the stack the arrow does nothing.
    MyAppBar loose({.desc = QStringLiteral("عنوان"), .type = 1});
    EXPECT_EQ(loose.titleText()->text(), QStringLiteral("عنوان"));
    EXPECT_TRUE(loose.titleText()->options().bold);
    // click() is used because this bar is never shown and has no place in a window to aim a mouse
    // at.
    loose.backButton()->click();
    // Only the root is left at this point, and the arrow of a bar outside the stack must not take
    // it away.
    EXPECT_EQ(w.navi()->pages().size(), 1);
}

TEST(MyScaffold, ViewFrameBarsAndCircularButtonFollowTheirActions)
{
    TestWindow w;
    int edits = 0;
    int menus = 0;
    // The returned lambda refers to the counter passed in, not to a copy. The counter therefore
    // has to outlive the frame's use of the callback, which locals of the test body do here.
    const auto count = [](int& n) { return [&n] { ++n; }; };

    // Both: the bar with its more button, the edit button docked in the notch.
    Activity* page = openFramed([&](Activity* p) {
        return MyScaffold::getViewUi(count(edits), {new MyText(QStringLiteral("بدنه"))}, p, QStringLiteral("نمایش سند"),
                                     {.center_string = QStringLiteral("۱۲٬۰۰۰ تومان"), .right_fun = count(menus)});
    });
    Screenshots::save(w.window(), QStringLiteral("view_frame"));
    auto* bar = page->findChild<NotchedBottomBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), NotchedBottomBar::kHeight);
    EXPECT_EQ(page->findChild<MyText*>(QStringLiteral("bottomBarText"))->text(), QStringLiteral("۱۲٬۰۰۰ تومان"));
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    EXPECT_EQ(menus, 1);
    auto* button = page->findChild<CircularButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("ذخیره"));
    // Equal centres put the button in the middle of the bar, over its notch.
    EXPECT_EQ(button->geometry().center().x(), bar->geometry().center().x());
    // The button's middle lies on the bar's top edge, so half of it stands above the bar and half
    // inside the notch. With a height of 56 and the bar at y 700, the button starts at 672.
    EXPECT_EQ(button->y() + button->height() / 2, bar->y());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    auto* title = page->findChild<MyAppBar*>()->titleText();
    EXPECT_EQ(title->options().size, 18);
    EXPECT_TRUE(title->options().bold);

    // A longer middle text stays on one line, clear of the docked button.
    page = openFramed([&](Activity* p) {
        return MyScaffold::getViewUi(count(edits), {}, p, QStringLiteral("نمایش سند"),
                                     {.center_string = QStringLiteral("مانده از این فروش: ۱٬۲۵۰٬۰۰۰ تومان"), .right_fun = count(menus)});
    });
    auto* middle = page->findChild<MyText*>(QStringLiteral("bottomBarText"));
    ASSERT_NE(middle, nullptr);
    // Wrapped text would need at least two font heights, so anything below that is a single line.
    EXPECT_LT(middle->height(), 2 * middle->fontMetrics().height()) << "one line";
    auto* docked = page->findChild<CircularButton*>();
    // The text may reach at most 4 pixels up into the button's box: with the button's lower edge
    // at 100, the text must start at 96 or below. Both points are mapped to the page since their
    // parents may differ.
    EXPECT_GE(middle->mapTo(page, QPoint(0, 0)).y(), docked->mapTo(page, QPoint(0, docked->height())).y() - 4);
    // Closed by hand so that this page does not enter the stack count at the end of the test.
    w.navi()->closePage(page);
    TestWindow::settle();

    // Without right_fun: no bar, the button floats at the end side (the left).
    page = openFramed([&](Activity* p) { return MyScaffold::getViewUi(count(edits), {}, p, QStringLiteral("نمایش")); });
    EXPECT_EQ(page->findChild<NotchedBottomBar*>(), nullptr);
    button = page->findChild<CircularButton*>();
    ASSERT_NE(button, nullptr);
    // The page runs right to left, so the end side is the half with the smaller x.
    EXPECT_LT(button->x(), page->width() / 2);
    EXPECT_GT(button->y(), page->height() / 2);

    // Without edit_fun: no circular button, the bar stays.
    page = openFramed([&](Activity* p) {
        // An empty edit_fun is what leaves the circular button out; right_fun alone decides about
        // the bar.
        return MyScaffold::getViewUi({}, {}, p, QStringLiteral("نمایش"), {.right_fun = count(menus), .top_padding = 0});
    });
    EXPECT_EQ(page->findChild<CircularButton*>(), nullptr);
    EXPECT_NE(page->findChild<NotchedBottomBar*>(), nullptr);

    // Escape closes a view page, one at a time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    // Four pages were pushed on the root and one was closed by hand, which leaves 1 + 4 - 1 = 4;
    // Escape takes the top one and 3 remain.
    EXPECT_EQ(w.navi()->pages().size(), 3);
}

TEST(MyScaffold, EntryFrameSavesOnCtrlSAndAsksBeforeEscapeCloses)
{
    TestWindow w;
    int saves = 0;
    // The field is kept in a variable because the keys below are sent to it directly and its text
    // is read after the question is answered.
    auto* field = new MyEditText(QString(), {.labelText = QStringLiteral("نام")});
    Activity* page = openFramed([&](Activity* p) {
        return MyScaffold::getAddEditUi([&] { ++saves; }, {field}, p, QStringLiteral("افزودن شخص"),
                                        {.key = QStringLiteral("personForm")});
    });
    Screenshots::save(w.window(), QStringLiteral("entry_frame"));
    // The key given in the options becomes the object name of a widget in the frame, which is how
    // it can be looked up.
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("personForm")), nullptr);
    auto* button = page->findChild<CircularButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_LT(button->x(), page->width() / 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(saves, 1);

    // Ctrl+S inside the edit field.
    DialogHelpers::type(field, QStringLiteral("علی"));
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    // One save came from the button and one from the shortcut; a third would mean that the key was
    // handled twice.
    EXPECT_EQ(saves, 2);
    // The shortcut must be taken before the field sees it as typing, so no letter may be added to
    // the text.
    EXPECT_EQ(field->text(), QStringLiteral("علی"));

    // Escape asks; "لغو" keeps the page as it was.
    QTest::keyClick(field, Qt::Key_Escape);
    TestWindow::settle();
    // An ASSERT, because the lines below read and press the buttons of this very dialog.
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خروج")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای خروج مطمئن هستید؟")));
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{QStringLiteral("بله"), QStringLiteral("لغو")}));
    Screenshots::save(w.window(), QStringLiteral("entry_frame_ask_exit"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("لغو")));
    EXPECT_EQ(w.navi()->currentPage(), page);
    EXPECT_EQ(field->text(), QStringLiteral("علی"));

    // "بله" closes.
    QTest::keyClick(field, Qt::Key_Escape);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    // The back arrow closes at once, without the question.
    page = openFramed([&](Activity* p) { return MyScaffold::getAddEditUi([] {}, {}, p, QStringLiteral("ویرایش")); });
    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    // Leaving by the arrow skips the question even though askForExit is at its default, under
    // which Escape asks.
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    // askForExit no: Escape closes at once.
    openFramed([&](Activity* p) { return MyScaffold::getAddEditUi([] {}, {}, p, QStringLiteral("ویرایش"), {.askForExit = false}); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST(MyScaffold, EntryFrameLeavesByThePagesOwnExitAndHoldsItsSideAndBottom)
{
    TestWindow w;
    int exits = 0;
    auto* settings = new QToolButton;
    settings->setObjectName(QStringLiteral("pageSettings"));
    auto* side = plainPart(QStringLiteral("side"));
    side->setFixedWidth(120);
    auto* bottom = plainPart(QStringLiteral("bottom"));
    bottom->setFixedHeight(60);
    Activity* page = openFramed([&](Activity* p) {
        // askForExit is left at its default here, so the missing question further down is due to
        // onExit alone.
        return MyScaffold::getAddEditUi([] {}, {plainPart(QStringLiteral("body"))}, p, QStringLiteral("فروش جدید"),
                                        {.onExit = [&] { ++exits; }, .btns = {settings}, .side = side, .bottom = bottom});
    });
    // The lookup starts from the app bar, which proves that the button landed in the bar and not
    // just on the page.
    EXPECT_NE(page->findChild<MyAppBar*>()->findChild<QToolButton*>(QStringLiteral("pageSettings")), nullptr);

    // Right to left the side stands at the right of the body; the bar closes the page's foot.
    QWidget* body = page->findChild<QWidget*>(QStringLiteral("body"));
    // The side and the body have different parents, so both are mapped to the page before their x
    // values are compared.
    EXPECT_GT(side->mapTo(page, QPoint()).x(), body->mapTo(page, QPoint()).x());
    EXPECT_EQ(bottom->mapTo(page, QPoint()).y() + bottom->height(), page->height());
    auto* button = page->findChild<CircularButton*>();
    // The floating button must clear the bottom part; its lower edge may touch that part's top but
    // not cross it.
    EXPECT_LE(button->y() + button->height(), bottom->mapTo(page, QPoint()).y());

    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    // The arrow and Escape each ran onExit once. The page stays open because with onExit given,
    // closing is left to that callback.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(w.navi()->currentPage(), page);
}

TEST(MyScaffold, PullingTheViewBodyStartsOneSyncAndReloadsAtItsEnd)
{
    TestWindow w;
    int reloads = 0;
    Activity* page = openFramed([&](Activity* p) {
        return MyScaffold::getViewUi({}, {new MyText(QStringLiteral("بدنه"))}, p, QStringLiteral("نمایش"),
                                     {.onRefresh = [&] { ++reloads; }});
    });
    auto* area = page->findChild<RefreshArea*>();
    ASSERT_NE(area, nullptr);
    // The start count is shared by the whole program, so the test compares against its value here
    // instead of expecting 1.
    const int startsBefore = Sync::startCount();

    // A drag down from the top of the body, past the pull distance.
    QWidget* viewport = area->viewport();
    // The drag starts near the top edge and ends 5 pixels beyond kPullDistance, so it passes the
    // limit without depending on the exact value.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseMove(viewport, QPoint(200, 20 + RefreshArea::kPullDistance + 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 20 + RefreshArea::kPullDistance + 5));
    // The start is counted as soon as the mouse is released, with no wait in between.
    EXPECT_EQ(Sync::startCount(), startsBefore + 1);
    EXPECT_TRUE(area->isRefreshing());
    EXPECT_NE(area->findChild<QWidget*>(QStringLiteral("refreshIndicator")), nullptr);

    // Pulls while it turns are ignored: a wheel turn up at the top.
    QWheelEvent wheel(QPointF(200, 40), viewport->mapToGlobal(QPointF(200, 40)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so a wrongly started second run would already show in the next
    // line.
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(Sync::startCount(), startsBefore + 1);

    // The run ends (at once, with no server): the page reloads once and the indicator goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reloads == 1; }, 5000));
    TestWindow::settle();
    EXPECT_FALSE(area->isRefreshing());
    // Checked again after settling, which would reveal a second reload from the same run.
    EXPECT_EQ(reloads, 1);

    // Now the wheel at the top refreshes too; a short drag does not.
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(Sync::startCount(), startsBefore + 2);
    // The run is waited out before the short drag. A pull during a run is ignored, so otherwise
    // the drag would prove nothing about the distance.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reloads == 2; }, 5000));
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 20));
    // From 20 to 60 is a pull of 40 pixels, which has to stay below kPullDistance for this check
    // to hold.
    QTest::mouseMove(viewport, QPoint(200, 60));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(Sync::startCount(), startsBefore + 2);
}

TEST(MyScaffold, BarFrameDocksTheSaveButtonBetweenItsMoreAndHelpButtons)
{
    TestWindow w;
    int saves = 0;
    int menus = 0;
    int helps = 0;
    auto* body = new MyText(QStringLiteral("بدنه"));
    Activity* page = openFramed([&](Activity* p) {
        return MyScaffold::getBarUi(body, p, QStringLiteral("ورود لیست"),
                                    {.bar = {.onMore = [&] { ++menus; }, .moreCaption = QStringLiteral("بیشتر"),
                                             .onHelp = [&] { ++helps; }},
                                     .save_fun = [&] { ++saves; }});
    });
    Screenshots::save(w.window(), QStringLiteral("bar_frame"));
    auto* bar = page->findChild<NotchedBottomBar*>();
    ASSERT_NE(bar, nullptr);
    // More at the start (the right), help at the end, both captioned and as wide as each other.
    EXPECT_EQ(bar->moreButton()->text(), QStringLiteral("بیشتر"));
    ASSERT_NE(bar->helpButton(), nullptr);
    // No help caption is passed in, so this text is the default that comes with onHelp.
    EXPECT_EQ(bar->helpButton()->text(), QStringLiteral("راهنما"));
    // The larger x is further right, which is the start side in a right to left page.
    EXPECT_GT(bar->moreButton()->x(), bar->helpButton()->x());
    EXPECT_EQ(bar->moreButton()->width(), bar->helpButton()->width());
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    QTest::mouseClick(bar->helpButton(), Qt::LeftButton);
    auto* button = page->findChild<CircularButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry().center().x(), bar->geometry().center().x());
    EXPECT_EQ(button->y() + button->height() / 2, bar->y());
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing all three counters together also shows that no click reached a neighbouring
    // button's callback.
    EXPECT_EQ(std::tuple(menus, helps, saves), std::tuple(1, 1, 1));
    // Exactly one widget lies between the body and the page. A scroll area would add more levels,
    // so this frame leaves scrolling to the body.
    EXPECT_EQ(body->parentWidget()->parentWidget(), page);

    // Escape closes the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}
