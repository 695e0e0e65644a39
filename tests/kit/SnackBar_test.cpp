/*
 * Checks when and where the snack bar appears over a TestWindow, and that copying a text confirms
 * itself through it. Showing is deferred to the event loop, so the tests call settle before they
 * look at SnackBar::current.
 */
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "kit/Activity.h"
#include "kit/MyIcons.h"
#include "kit/MyScaffold.h"
#include "kit/NotchedBottomBar.h"
#include "kit/MyNavi.h"
#include "kit/SnackBar.h"
#include "core/Common.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

TEST(SnackBar, ShowsOneEventLaterAndReplacesTheShownOne)
{
    TestWindow w;
    Common::showSnackBar(QStringLiteral("اول"), MyIcons::check());
    // Nothing is shown within the call itself; the bar comes once settle lets the event loop run.
    EXPECT_EQ(SnackBar::current(), nullptr);
    TestWindow::settle();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("اول"));

    Common::showSnackBar(QStringLiteral("دوم"), MyIcons::check());
    TestWindow::settle();
    // The second message must take the first one's place, not stack on it.
    EXPECT_EQ(w.navi()->findChildren<SnackBar*>().size(), 1);
    SnackBar* bar = SnackBar::current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("دوم"));
    // At the bottom of the window, 500 wide, above the page.
    EXPECT_EQ(bar->width(), 500);
    EXPECT_GT(bar->y(), w.navi()->height() / 2);
    Screenshots::saveAtSizes(w.window(), QStringLiteral("snack_bar"));
}

TEST(SnackBar, ShowsAboveThePagesBottomBar)
{
    TestWindow w;
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MyScaffold::getViewUi({}, {}, page, QStringLiteral("نمایش"), {.right_fun = [] {}}));
    w.navi()->push(page);
    TestWindow::settle();
    auto* bottomBar = page->findChild<NotchedBottomBar*>();
    ASSERT_NE(bottomBar, nullptr);

    Common::showSnackBar(QStringLiteral("ذخیره شد"), MyIcons::check());
    TestWindow::settle();
    SnackBar* snack = SnackBar::current();
    ASSERT_NE(snack, nullptr);
    // The two widgets have different parents, so the top of the bottom bar is mapped into the
    // navigator's coordinates before comparing.
    EXPECT_LE(snack->geometry().bottom(), bottomBar->mapTo(w.navi(), QPoint(0, 0)).y()) << "not over the bar";
    EXPECT_GT(snack->y(), w.navi()->height() / 2);
}

TEST(SnackBar, NothingBeforeTheWindowExists)
{
    // No TestWindow is made here, so there is no navigator to show the bar on and the call has to
    // pass without effect.
    ASSERT_EQ(MyNavi::navi(), nullptr);
    Common::showSnackBar(QStringLiteral("x"), QIcon());
    TestWindow::settle();
    EXPECT_EQ(SnackBar::current(), nullptr);
}

TEST(SnackBar, CopyToClipboardConfirms)
{
    TestWindow w;
    Common::copyToClipboard(QStringLiteral("<bold>۱۲<//bold> <green>سبز<//green>"));
    TestWindow::settle();
    // The bold marks are dropped from the copied text, while the green ones stay.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("۱۲ <green>سبز<//green>"));
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("متن مورد نظر کپی شد."));
}
