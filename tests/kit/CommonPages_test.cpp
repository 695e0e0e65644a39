/*
 * Checks the shared page helpers in Common: opening and closing pages, the ready-made bodies for
 * empty, loading, refused and retry states, the clipboard copy and the screen size. There is no
 * fixture, so each test builds its own window, and the helpers find the navigation stack through
 * it. Results are read from the stack, from the texts shown on a page or from the clipboard.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "kit/SnackBar.h"
#include "data/Access.h"
#include "core/Common.h"
#include "core/Test.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

TEST(CommonPages, OpenActivityRunsOnResumeOnceAfterClose)
{
    TestWindow w;
    int resumed = 0;
    auto* page = new QWidget;
    Common::openActivity(page, [&] { ++resumed; });
    EXPECT_EQ(w.navi()->currentPage(), page);
    // The first pop closes the page and runs the callback. The second finds only the root, so the
    // counter has to stay at 1.
    w.navi()->pop();
    w.navi()->pop();  // the root stays and nothing runs twice
    EXPECT_EQ(resumed, 1);
}

TEST(CommonPages, CloseAllOpenBuildsTheRegisteredPage)
{
    TestWindow w;
    // The registry is shared by the whole program, so a copy is kept here and put back at the end
    // of the test.
    const NaviPages saved = MyNavi::knownPages();
    QWidget* made = nullptr;
    // The factory keeps the pointer it returns, which lets the test compare the stack with the
    // very page that was built.
    MyNavi::knownPages().mustLogin = [&] { return made = new QWidget; };
    Common::openActivity(new QWidget);
    Common::closeAllOpenMustLogin(w.root());
    TestWindow::settle();
    // The new page is alone on the stack: both the opened page and the old root are gone.
    EXPECT_EQ(w.navi()->pages(), QList<QWidget*>{made});

    // No main page registered: the stack stays as it is.
    MyNavi::knownPages().main = nullptr;
    Common::closeAllOpenMainPage(made);
    EXPECT_EQ(w.navi()->pages(), QList<QWidget*>{made});
    MyNavi::knownPages() = saved;
}

TEST(CommonPages, CloseNoPermissionClosesThePageThenSaysWhy)
{
    TestWindow w;
    Common::openActivity(new QWidget);
    // The page has to leave the stack and the message has to remain, so both are checked after the
    // one call.
    Common::closeNoPermission();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("دسترسی محدود"), QStringLiteral("دسترسی به این بخش محدود میباشد.")}));
}

TEST(CommonPages, TryAgainRunsTheRetry)
{
    TestWindow w;
    int retries = 0;
    // The page is only built here. The caller has to open it, and the retry runs when its button
    // is pressed.
    QWidget* page = Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."), [&] { ++retries; },
                                     {.page_title = QStringLiteral("ورود")});
    Common::openActivity(page);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("ورود"), page));
    Screenshots::save(w.window(), QStringLiteral("try_again"));
    ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page));
    EXPECT_EQ(retries, 1);
}

TEST(CommonPages, PageBodiesShowTheirTexts)
{
    TestWindow w;
    QWidget* empty = Common::emptyUi();
    Common::openActivity(empty);
    EXPECT_EQ(H::texts(empty), QStringList{QStringLiteral("موردی یافت نشد")});
    Screenshots::save(w.window(), QStringLiteral("empty_ui"));

    QWidget* loading = Common::loading_screen(QStringLiteral("در حال بارگذاری"));
    Common::openActivity(loading);
    EXPECT_TRUE(H::hasText(QStringLiteral("در حال بارگذاری"), loading));
    Screenshots::save(w.window(), QStringLiteral("loading_screen"));

    QWidget* refused = Common::noPermissionUi();
    Common::openActivity(refused);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), refused));
    // The refused page must take the keyboard focus itself, which is why the events are settled
    // before this check.
    EXPECT_TRUE(refused->hasFocus());
    Screenshots::save(w.window(), QStringLiteral("no_permission_page"));
    // Its bar's close button takes the page away.
    QTest::mouseClick(refused->findChild<QAbstractButton*>(), Qt::LeftButton);
    TestWindow::settle();
    // The loading page was opened just before the refused one, so closing the latter must uncover
    // it.
    EXPECT_EQ(w.navi()->currentPage(), loading);

    // This small body is never put on a page, so the test owns it and frees it through the
    // unique_ptr.
    std::unique_ptr<QWidget> small(Access::noPermissionUiSmall());
    EXPECT_EQ(H::texts(small.get()), QStringList{QStringLiteral("دسترسی محدود")});
}

TEST(CommonPages, CopyToClipboardStripsBoldSmallAndRedOnly)
{
    MyNavi navi;
    navi.resize(800, 600);
    navi.show();
    Common::copyToClipboard(::Test::bold(QStringLiteral("جمع")) + ::Test::red(QStringLiteral("۱۲")) +
                            ::Test::small(QStringLiteral("ت")) + ::Test::green(QStringLiteral("سبز")));
    // The bold, red and small marks are gone but their texts stay, while the green marks are
    // copied along with their text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("جمع۱۲ت<green>سبز<//green>"));
    QCoreApplication::processEvents();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("متن مورد نظر کپی شد."));
    delete SnackBar::current(); // before the window goes
}

TEST(CommonPages, ScreenSizeIsTheWindowOfThePage)
{
    MyNavi navi;
    navi.resize(640, 480);
    auto* page = new QWidget;
    navi.push(page);
    EXPECT_EQ(Common::getScreenWidth(page), 640);
    EXPECT_EQ(Common::getScreenHeight(page), 480);
    // Without a page the width still comes out as 640, that of the navigator created above.
    EXPECT_EQ(Common::getScreenWidth(nullptr), 640);
}
