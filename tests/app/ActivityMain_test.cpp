#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/EmptyPage.h"
#include "app/MainTabs.h"
#include "kit/MyNavi.h"
#include "kit/SnackBar.h"
#include "core/Clock.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// A tab page that counts how often it was made and keeps a piece of state.
class CountedPage : public Activity {
public:
    explicit CountedPage(const MainTabContext& context)
        : redrawMain(context.redrawMain)
    {
        ++made;
        new QLineEdit(this);
    }
    static inline int made = 0;
    std::function<void()> redrawMain;
};

class ActivityMainTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        CountedPage::made = 0;
        MainTabs::setPage(MainTabs::Persons, [](const MainTabContext& context) { return new CountedPage(context); });
    }
    void TearDown() override
    {
        MainTabs::setPage(MainTabs::Persons, {});
        Clock::reset();
        AccountFixture::TearDown();
    }

    ActivityMain* open(TestWindow& w, int tab)
    {
        auto* page = new ActivityMain(tab);
        w.navi()->push(page);
        TestWindow::settle();
        return page;
    }
};

} // namespace

TEST_F(ActivityMainTest, FiveTabsInOrderRightToLeftWithEmptyFramesUntilPagesExist)
{
    TestWindow w;
    ActivityMain* main = open(w, 0);
    const QStringList labels = {QStringLiteral("پیشخوان"), QStringLiteral("اشخاص"), QStringLiteral("انبار"),
                                QStringLiteral("امور مالی"), QStringLiteral("گزارشات")};
    for (int i = 0; i < MainTabs::count; ++i) {
        ASSERT_NE(main->tabButton(i), nullptr);
        EXPECT_EQ(main->tabButton(i)->text(), labels[i]);
        EXPECT_EQ(main->tabButton(i)->toolTip(), labels[i]);
        EXPECT_EQ(main->tabButton(i)->isChecked(), i == 0);
    }
    // The bar runs right to left: the first tab sits on the right.
    EXPECT_GT(main->tabButton(0)->mapTo(main, QPoint()).x(), main->tabButton(4)->mapTo(main, QPoint()).x());
    auto* frame = qobject_cast<EmptyPage*>(main->tabPage());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), labels[0]);
    Screenshots::save(w.window(), QStringLiteral("main_tabs"));
}

TEST_F(ActivityMainTest, AnotherTabGetsAFreshPageTheCurrentOneKeepsIt)
{
    TestWindow w;
    ActivityMain* main = open(w, 0);
    QTest::mouseClick(main->tabButton(MainTabs::Persons), Qt::LeftButton);
    TestWindow::settle();
    auto* first = dynamic_cast<CountedPage*>(main->tabPage());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(main->currentTab(), MainTabs::Persons);
    EXPECT_TRUE(main->tabButton(MainTabs::Persons)->isChecked());
    EXPECT_FALSE(main->tabButton(0)->isChecked());

    // The current tab again, or the page's own redraw: same page, same state.
    first->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    QTest::mouseClick(main->tabButton(MainTabs::Persons), Qt::LeftButton);
    first->redrawMain();
    TestWindow::settle();
    EXPECT_EQ(main->tabPage(), first);
    EXPECT_EQ(CountedPage::made, 1);

    QTest::mouseClick(main->tabButton(MainTabs::Reports), Qt::LeftButton);
    QTest::mouseClick(main->tabButton(MainTabs::Persons), Qt::LeftButton);
    TestWindow::settle();
    auto* second = dynamic_cast<CountedPage*>(main->tabPage());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountedPage::made, 2);
    EXPECT_TRUE(second->findChild<QLineEdit*>()->text().isEmpty());
}

TEST_F(ActivityMainTest, OpensOnTheTabItIsGiven)
{
    TestWindow w;
    ActivityMain* main = open(w, MainTabs::Products);
    EXPECT_EQ(main->currentTab(), MainTabs::Products);
    EXPECT_TRUE(main->tabButton(MainTabs::Products)->isChecked());
}

TEST_F(ActivityMainTest, TwoBackRequestsWithinTwoSecondsClose)
{
    TestWindow w;
    Clock::setMilli(1'700'000'000'000);
    ActivityMain* main = open(w, 0);
    main->backRequest();
    TestWindow::settle();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("برای خروج، دوباره دکمه بازگشت را بزنید."));
    EXPECT_EQ(w.navi()->currentPage(), main);

    Clock::setMilli(1'700'000'001'000);
    main->backRequest();
    TestWindow::settle();
    // The page below is uncovered.
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST_F(ActivityMainTest, BackRequestsThreeSecondsApartKeepThePage)
{
    TestWindow w;
    Clock::setMilli(1'700'000'000'000);
    ActivityMain* main = open(w, 0);
    main->backRequest();
    Clock::setMilli(1'700'000'003'000);
    EXPECT_FALSE(main->exitAllowed());
    main->backRequest();
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), main);
    EXPECT_TRUE(main->exitAllowed());
}
