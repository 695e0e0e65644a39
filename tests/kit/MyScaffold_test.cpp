#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

const QString kTitle = QStringLiteral("تبدیل رقم به متن");

// A page framed by the simple frame, pushed on the stack.
Activity* openSimplePage(const QList<QWidget*>& children)
{
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MyScaffold::getSimpleUi(children, page));
    MyNavi::navi()->push(page);
    TestWindow::settle();
    return page;
}

} // namespace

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
    EXPECT_FALSE(bar->titleText()->options().size.has_value());
    EXPECT_EQ(bar->backButton()->toolTip(), QStringLiteral("بستن"));

    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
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
    ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    page = openSimplePage({new MyText(QStringLiteral("متن"))});
    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST(MyAppBar, BackArrowClosesThePageHoldingTheBarUnlessOnCloseIsGiven)
{
    TestWindow w;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* inner = new QWidget;
    (new QVBoxLayout(inner))->addWidget(new MyAppBar({.desc = QStringLiteral("عنوان"), .type = 1}));
    int closes = 0;
    auto* own = new MyAppBar({.desc = QStringLiteral("عنوان"), .onClose = [&] { ++closes; }, .type = 1});
    layout->addWidget(inner);
    layout->addWidget(own);
    w.navi()->push(page);
    TestWindow::settle();

    QTest::mouseClick(own->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.navi()->currentPage(), page);

    // A bar nested inside the page closes that page.
    QTest::mouseClick(inner->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());

    // Off the stack the arrow does nothing.
    MyAppBar loose({.desc = QStringLiteral("عنوان"), .type = 1});
    EXPECT_EQ(loose.titleText()->text(), QStringLiteral("عنوان"));
    EXPECT_TRUE(loose.titleText()->options().bold);
    loose.backButton()->click();
    EXPECT_EQ(w.navi()->pages().size(), 1);
}
