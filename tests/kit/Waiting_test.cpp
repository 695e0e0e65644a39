/*
 * Checks the wait overlay through its whole life: shown, updated, cancelled, dismissed and shown
 * again. The calls go through Common, while the state is read from the one shared Waiting object,
 * whose overlay pointer is null when nothing is shown. Because that object outlives each test, an
 * overlay left up would still be there for later code. The tests also cover how the overlay ranks
 * against dialogs, the page's keys and the keyboard focus.
 */
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "core/Common.h"
#include "kit/MyPopup.h"
#include "support/DialogHelpers.h"
#include "support/KeyedPage.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

int overlaysIn(QWidget* window)
{
    int shown = 0;
    // Hidden overlays may still be children of the window, so only the visible ones count.
    for (WaitOverlay* overlay : window->findChildren<WaitOverlay*>())
        shown += overlay->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

TEST(Waiting, SecondShowReplacesTheMessageAndKeepsTheFlags)
{
    TestWindow w;
    Common::wait(w.root(), QStringLiteral("در حال ذخیره"), {.canselable = false, .showCircleProgress = false});
    // Passes no flags, whose defaults are cancellable with a circle. The overlay already up keeps
    // its own flags and takes only the new message.
    Common::wait(w.root(), QStringLiteral("در حال ارسال <bold>۲<//bold> از ۵"));
    TestWindow::settle();
    WaitOverlay* overlay = Waiting::shared().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlaysIn(w.window()), 1);
    EXPECT_EQ(overlay->message(), QStringLiteral("در حال ارسال <bold>۲<//bold> از ۵"));
    EXPECT_FALSE(overlay->cancellable());
    EXPECT_FALSE(overlay->hasProgressCircle());
    Screenshots::saveAtSizes(w.window(), QStringLiteral("wait_no_circle"));

    // Not cancellable: a tap on the box does nothing.
    QTest::mouseClick(overlay->box(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(Waiting::shared().overlay(), overlay);

    Common::dismissWait();
    // A second dismissal must do no harm, since an operation may end after its overlay has gone.
    Common::dismissWait();
    TestWindow::settle();
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    EXPECT_EQ(overlaysIn(w.window()), 0);
}

TEST(Waiting, CancelledByTapThenShownAnewWithNewFlags)
{
    TestWindow w;
    Common::wait(w.root(), QStringLiteral("همگام سازی"));
    TestWindow::settle();
    WaitOverlay* overlay = Waiting::shared().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->hasProgressCircle());
    Screenshots::saveAtSizes(w.window(), QStringLiteral("wait_circle"));
    QTest::mouseClick(overlay->box(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);

    Common::dismissWait();  // the operation's own hide finds nothing
    // With no overlay up, the flags of this call are used, unlike in a call that only replaces the
    // message.
    Common::wait(w.root(), QStringLiteral("بعدی"), {.canselable = false, .showCircleProgress = false});
    ASSERT_NE(Waiting::shared().overlay(), nullptr);
    EXPECT_FALSE(Waiting::shared().overlay()->cancellable());
    EXPECT_FALSE(Waiting::shared().overlay()->hasProgressCircle());
}

TEST(Waiting, SitsAboveDialogsAndTakesTheirKeys)
{
    TestWindow w;
    int yes = 0;
    MyPopup::dialogAlert(QStringLiteral("سوال"), {.yes_work = [&] { ++yes; }});
    Common::wait(w.root(), QStringLiteral("صبر کنید"), {.canselable = false});
    TestWindow::settle();
    // Enter while the overlay is up must not answer the dialog beneath it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TestWindow::settle();
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1);

    // Popping while it shows closes the dialog beneath; the overlay is not on the stack.
    w.navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_NE(Waiting::shared().overlay(), nullptr);
}

TEST(Waiting, PageKeysAreInertUnderItAndTheFocusComesBack)
{
    TestWindow w;
    auto* page = new KeyedPage(w);
    QLineEdit* field = page->field();

    Common::wait(page, QStringLiteral("در حال ذخیره"), {.canselable = false});
    TestWindow::settle();
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_S), QKeyCombination(Qt::Key_F5),
                                      QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_A)})
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    // Neither the page's shortcuts ran nor did the letter A reach the field.
    EXPECT_EQ(page->fired, 0);
    EXPECT_EQ(field->text(), QStringLiteral("before"));

    Common::dismissWait();
    TestWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    // One firing in total: the page's keys work again, and the F5 pressed during the wait is not
    // replayed.
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(page->fired, 1);
}

TEST(Waiting, WithoutThePageStackUsesTheContextWindow)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    // No TestWindow is built here, so there is no page stack and the overlay must become a child
    // of the window passed in, covering all of it.
    ASSERT_EQ(MyNavi::navi(), nullptr);
    Common::wait(&window, QStringLiteral("صبر"));
    ASSERT_NE(Waiting::shared().overlay(), nullptr);
    EXPECT_EQ(Waiting::shared().overlay()->parentWidget(), &window);
    EXPECT_EQ(Waiting::shared().overlay()->geometry(), window.rect());
    Common::dismissWait();
    TestWindow::settle();
}
