/*
 * Checks how MyNavi keeps a stack of pages with a stack of dialogs above it: which one is on top,
 * who is told when something closes, and where the keyboard goes. TestWindow supplies the
 * navigator with one root page already in it, so page counts include that page. Closing takes
 * effect on the stacks at once, but deletion and some focus and layout changes wait for the event
 * loop, and for those the tests call TestWindow::settle(). The keyboard tests send keys to
 * whichever widget has the focus, so they follow the focus as a user would.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "support/DialogHelpers.h"
#include "support/KeyedPage.h"
#include "support/TestWindow.h"

namespace {

// A page that counts how often it was told it is on top again.
class CountingPage : public Activity {
public:
    int resumed = 0;
    void onResume() override { ++resumed; }
};

QWidget* box(const QString& text)
{
    auto* widget = new QLabel(text);
    // The fixed minimum gives a box enough area to be clicked on.
    widget->setMinimumSize(200, 80);
    return widget;
}

} // namespace

TEST(MyNavi, PushAndPopTellThePageBelow)
{
    TestWindow w;
    MyNavi* navi = w.navi();
    EXPECT_EQ(MyNavi::navi(), navi);

    auto* below = new CountingPage;
    navi->push(below);
    int callbacks = 0;
    auto* top = new CountingPage;
    navi->push(top, [&] { ++callbacks; });
    EXPECT_EQ(navi->currentPage(), top);
    // The three pages are the window's root, below and top. A covered page stays in the list but
    // is hidden.
    EXPECT_EQ(navi->pages().size(), 3);
    EXPECT_FALSE(below->isVisible());

    navi->pop();
    TestWindow::settle();
    EXPECT_EQ(navi->currentPage(), below);
    EXPECT_TRUE(below->isVisible());
    // The callback was given when top was pushed and runs when top closes. It is separate from
    // onResume, which goes to the page that comes back.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(below->resumed, 1);
}

TEST(MyNavi, ClosedPagesAreDeletedLater)
{
    TestWindow w;
    // QPointer turns null when its object is deleted, which makes the moment of deletion visible:
    // still set after closePage, null after settle().
    QPointer<QWidget> page = new QWidget;
    w.navi()->push(page);
    w.navi()->closePage(page);
    EXPECT_NE(page, nullptr);  // a page may close itself from its own slot
    TestWindow::settle();
    EXPECT_EQ(page, nullptr);
}

TEST(MyNavi, ReplaceHandsTheCallbackToTheNewPage)
{
    TestWindow w;
    MyNavi* navi = w.navi();
    int callbacks = 0;
    QPointer<QWidget> first = new QWidget;
    navi->push(first, [&] { ++callbacks; });
    auto* second = new QWidget;
    navi->replace(second);
    TestWindow::settle();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(callbacks, 0);  // the page below is still hidden
    EXPECT_EQ(navi->pages().size(), 2);
    navi->pop();
    // There is no settle() before this check, so the callback must run within pop() itself.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(navi->currentPage(), w.root());
}

TEST(MyNavi, RemoveAllLeavesOnePageAndNoDialogs)
{
    TestWindow w;
    MyNavi* navi = w.navi();
    int callbacks = 0;
    navi->push(new QWidget, [&] { ++callbacks; });
    navi->push(new QWidget);
    int closedDialogs = 0;
    navi->showDialog(box("a"), {.onClosed = [&] { ++closedDialogs; }});
    auto* only = new QWidget;
    navi->removeAll(only);
    TestWindow::settle();
    // Even the window's root page is gone, leaving the new page alone.
    EXPECT_EQ(navi->pages(), QList<QWidget*>{only});
    EXPECT_EQ(navi->topDialog(), nullptr);
    // Dialogs closed this way still report through onClosed, unlike the pages, whose callbacks are
    // dropped.
    EXPECT_EQ(closedDialogs, 1);
    EXPECT_EQ(callbacks, 0);  // the pages to reload are gone
}

TEST(MyNavi, TheLastPageStays)
{
    // Neither pop() nor closePage() may empty the stack, so currentPage() still has a page to give
    // afterwards.
    TestWindow w;
    w.navi()->pop();
    w.navi()->closePage(w.root());
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST(MyNavi, DialogOverDialogClosesTopFirst)
{
    TestWindow w;
    MyNavi* navi = w.navi();
    QWidget* first = box("first");
    QWidget* second = box("second");
    navi->showDialog(first);
    navi->showDialog(second);
    EXPECT_EQ(navi->dialogs(), (QList<QWidget*>{first, second}));
    // The focus may sit on the box itself or on a widget inside it, depending on what the dialog
    // can focus.
    EXPECT_TRUE(second->hasFocus() || second->isAncestorOf(QApplication::focusWidget()));

    // Popping closes the top dialog, not the page under the dialogs.
    auto* page = new QWidget;
    navi->push(page);
    navi->pop();
    TestWindow::settle();
    EXPECT_EQ(navi->dialogs(), QList<QWidget*>{first});
    EXPECT_EQ(navi->currentPage(), page);
}

TEST(MyNavi, TapOutsideAndEscapeCloseOnlyDismissibleDialogs)
{
    TestWindow w;
    MyNavi* navi = w.navi();
    QWidget* sticky = box("sticky");
    // Dismissible is the default: the later boxes do not set it and do close. The sticky one stays
    // underneath to show that one tap or Escape closes no more than the top dialog.
    navi->showDialog(sticky, {.dismissible = false});
    DialogHelpers::tapOutside();
    DialogHelpers::pressEscape();
    EXPECT_EQ(navi->topDialog(), sticky);

    int closed = 0;
    QWidget* loose = box("loose");
    navi->showDialog(loose, {.onClosed = [&] { ++closed; }});
    QTest::mouseClick(loose, Qt::LeftButton);  // a tap on the box itself keeps it
    EXPECT_EQ(navi->topDialog(), loose);
    DialogHelpers::tapOutside();
    EXPECT_EQ(navi->topDialog(), sticky);
    EXPECT_EQ(closed, 1);

    QWidget* again = box("again");
    navi->showDialog(again);
    DialogHelpers::pressEscape();
    EXPECT_EQ(navi->topDialog(), sticky);
}

TEST(MyNavi, TapsOnTheScrimNeverReachThePage)
{
    TestWindow w;
    auto* page = new QWidget;
    auto* field = new QLineEdit(page);
    // The field covers the point (10, 10) tapped below, so a tap passed on to the page would give
    // it the focus.
    field->setGeometry(0, 0, 200, 30);
    w.navi()->push(page);
    w.navi()->showDialog(box("x"), {.dismissible = false});
    QTest::mouseClick(w.navi(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(field->hasFocus());
}

TEST(MyNavi, BottomDialogSitsOnTheWindowEdge)
{
    TestWindow w;
    QWidget* sheet = box("sheet");
    w.navi()->showDialog(sheet, {.place = DialogPlace::Bottom});
    TestWindow::settle();
    // The point at the sheet's full height lies on its lower edge. For a sheet 80 high starting at
    // 520 it maps to 600, which must equal the navigator's height.
    EXPECT_EQ(sheet->mapTo(w.navi(), QPoint(0, sheet->height())).y(), w.navi()->height());
}

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Presses a key on whatever has the keyboard focus, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is looked up again for each key, since the previous key may have moved it or
    // closed its dialog. A failed ASSERT leaves only this helper.
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key, modifiers);
}

} // namespace

TEST(MyNavi, TheKeyboardStaysInTheTopDialogAndComesBackAfter)
{
    TestWindow w;
    auto* page = new KeyedPage(w);
    QLineEdit* field = page->field();
    auto* other = new QLineEdit(page);
    other->move(0, 40);
    // A child added to a page that is already visible stays hidden until shown, and a hidden field
    // would be skipped by Tab.
    other->show();

    MyPopup::dialogAlert(QStringLiteral("حذف شود؟"), {.no_work = [] {}, .yes_work = [] {}});
    QWidget* below = w.navi()->topDialog();
    MyPopup::enter_mobile([](const QString&) {});
    QWidget* top = w.navi()->topDialog();
    // Makes sure a second dialog was really opened above the first; otherwise the checks on the
    // order of closing would prove nothing.
    ASSERT_NE(below, top);
    ASSERT_TRUE(top->isAncestorOf(focused()));

    // Round and round inside the top dialog, both ways: every stop is met, and the
    // focus never reaches the page or the dialog under it.
    for (const Qt::KeyboardModifiers direction : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QList<QWidget*> met;
        // Six steps over two stops go round three times, so wrapping at the end is tested as well.
        for (int i = 0; i < 6; ++i) {
            press(Qt::Key_Tab, direction);
            ASSERT_TRUE(top->isAncestorOf(focused())) << i;
            if (!met.contains(focused()))
                met.append(focused());
        }
        EXPECT_EQ(met.size(), 2);  // the mobile field and "ارسال"
    }

    // Typing and the page's keys leave the page alone; a page's own setFocus cannot take
    // the keyboard either.
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_F5);
    field->setFocus();
    EXPECT_TRUE(top->isAncestorOf(focused()));
    QTest::keyClicks(focused(), QStringLiteral("09"));
    EXPECT_EQ(field->text(), QStringLiteral("before"));
    EXPECT_EQ(page->fired, 0);

    // Closing hands the keyboard to the dialog below, then back to the page's field.
    press(Qt::Key_Escape);
    EXPECT_EQ(w.navi()->topDialog(), below);
    // The returning focus may land on the box or inside it; the following Tab must then lead to a
    // widget inside the box.
    EXPECT_TRUE(below->isAncestorOf(focused()) || focused() == below);
    press(Qt::Key_Tab);
    EXPECT_TRUE(below->isAncestorOf(focused()));
    press(Qt::Key_Escape);
    EXPECT_EQ(w.navi()->topDialog(), nullptr);
    EXPECT_EQ(focused(), field);
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_F5);
    // One count is for Ctrl+S and one for F5. The same two keys counted nothing while a dialog was
    // open.
    EXPECT_EQ(page->fired, 2);
    press(Qt::Key_Tab);
    // Tab moves between the page's own fields again, so the loop inside the dialog has ended with
    // it.
    EXPECT_EQ(focused(), other);
}

TEST(MyNavi, EnterPressesTheFocusedButtonOfADialog)
{
    TestWindow w;
    QString chosen;
    MyPopup::dialogAlert(QStringLiteral("حذف شود؟"),
                         {.no_work = [&] { chosen = QStringLiteral("no"); }, .yes_work = [&] { chosen = QStringLiteral("yes"); }});
    press(Qt::Key_Tab, Qt::ShiftModifier);  // from the box back round to the last button, "نه"
    press(Qt::Key_Return);
    EXPECT_EQ(chosen, QStringLiteral("no"));
    EXPECT_EQ(w.navi()->topDialog(), nullptr);
}

TEST(MyNavi, APageClosedOverAnotherGivesItsKeyboardBack)
{
    TestWindow w;
    auto* page = new KeyedPage(w);
    auto* other = new QLineEdit(page);
    other->move(0, 40);
    other->show();
    // Focus is moved away from the page's own field on purpose. This tells giving the keyboard
    // back to the last focused widget apart from falling back to a default one.
    other->setFocus();
    TestWindow::settle();
    ASSERT_EQ(focused(), other);

    // The cover is itself a line edit, a page that can take the keyboard, so closing it really has
    // to hand the focus back.
    auto* cover = new QLineEdit;
    w.navi()->push(cover);
    TestWindow::settle();
    w.navi()->closePage(cover);
    TestWindow::settle();
    EXPECT_EQ(focused(), other);
    press(Qt::Key_F5);
    // F5 reaching the page shows that its keys work again, not just that the focus looks right.
    EXPECT_EQ(page->fired, 1);
}
