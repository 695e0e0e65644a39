/*
 * Checks the main page and its tab bar: which page a tab shows, when that page is kept or made
 * anew, how two back requests close the main page, and how the keyboard moves between tabs. The
 * persons tab gets a page that counts how often it is made, registered through MainTabs, so a kept
 * page can be told from a new one. Tab factories, theme and clock are shared by the whole process,
 * so TearDown() resets them. Each test opens ActivityMain on a window of its own through open().
 */
#include <QApplication>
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
#include "data/G.h"
#include "kit/MyColors.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// A tab page that counts how often it was made and keeps a piece of state.
class CountedPage : public Activity {
public:
    // Keeps the redraw callback from the context, so a test can call it as the page itself would.
    explicit CountedPage(const MainTabContext& context)
        : redrawMain(context.redrawMain)
    {
        ++made;
        // Holds the page's state: typed text lasts just as long as this page object, which owns
        // the field.
        new QLineEdit(this);
    }
    // Shared by all instances and carried from test to test, which is why SetUp() sets it to zero.
    static inline int made = 0;
    std::function<void()> redrawMain;
};

class ActivityMainTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        CountedPage::made = 0;
        // Must be in place before the persons tab is selected, because the factory is what makes
        // the tab's page.
        MainTabs::setPage(MainTabs::Persons, [](const MainTabContext& context) { return new CountedPage(context); });
    }
    void TearDown() override
    {
        // Reset here and not in the tests, so it also happens when an ASSERT ends a test early. An
        // empty factory clears the persons role.
        G::selected_theme_id = 0;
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
    // In tab index order, with one entry for each of the MainTabs::count tabs, as labels[i] is
    // read for every i below.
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
    // Every tab has its page: the stand-in shows while a tab's role is empty.
    const MainTabs::Factory reports = MyNavi::knownPages().tabs[MainTabs::Reports];
    // Emptied before the tab is selected, since the page is chosen at that moment.
    MainTabs::setPage(MainTabs::Reports, {});
    main->selectTab(MainTabs::Reports);
    auto* frame = qobject_cast<EmptyPage*>(main->tabPage());
    // Put back before the ASSERT below, which would otherwise leave the test with the role still
    // empty for the tests that follow.
    MainTabs::setPage(MainTabs::Reports, reports);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), labels[MainTabs::Reports]);
    Screenshots::saveAtSizes(w.window(), QStringLiteral("main_tabs"));
}

TEST_F(ActivityMainTest, AnotherTabGetsAFreshPageTheCurrentOneKeepsIt)
{
    TestWindow w;
    ActivityMain* main = open(w, 0);
    QTest::mouseClick(main->tabButton(MainTabs::Persons), Qt::LeftButton);
    TestWindow::settle();
    // A dynamic_cast, because CountedPage has no Q_OBJECT macro and qobject_cast needs one.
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

    // Leaving for another tab and coming back makes a second page, so the count goes from 1 to 2.
    // The count and the empty field prove it is new; comparing pointers would not, as a new object
    // can get the address of a deleted one. From here on, first must not be used.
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
    // The clock is set before the page opens, so the time between the two back requests is known
    // exactly.
    Clock::setMilli(1'700'000'000'000);
    ActivityMain* main = open(w, 0);
    main->backRequest();
    TestWindow::settle();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("برای خروج، دوباره دکمه بازگشت را بزنید."));
    EXPECT_EQ(w.navi()->currentPage(), main);

    // 1000 ms after the first request, inside the two seconds, so this one closes the page.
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
    // 3000 ms have passed, so the first request no longer counts.
    EXPECT_FALSE(main->exitAllowed());
    main->backRequest();
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), main);
    // The late request acts as a new first one: the page stays, but the two seconds start again,
    // and with the clock unchanged a further request would be in time.
    EXPECT_TRUE(main->exitAllowed());
}

TEST_F(ActivityMainTest, TabsWorkFromTheKeyboardRightToLeft)
{
    TestWindow w;
    ActivityMain* main = open(w, 0);
    // Looks up the focus widget at each press, as the press before may have moved it.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // isAncestorOf() is false for the widget itself, so a page that holds the focus directly is
    // compared as well.
    const auto inPage = [main] {
        return main->tabPage() == QApplication::focusWidget() || main->tabPage()->isAncestorOf(QApplication::focusWidget());
    };
    // The tab's page has the keyboard, so its own keys work; a tap on a tab hands it on.
    EXPECT_TRUE(inPage());
    QTest::mouseClick(main->tabButton(MainTabs::Persons), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(inPage());

    // Tab from the page reaches the bar.
    main->tabPage()->findChild<QLineEdit*>()->setFocus();
    const auto onTheBar = [main] {
        for (int i = 0; i < MainTabs::count; ++i) {
            if (QApplication::focusWidget() == main->tabButton(i))
                return true;
        }
        return false;
    };
    // The number of Tab stops inside the page is not fixed here, so the loop goes on until the bar
    // is reached, with ten presses as the limit.
    for (int i = 0; i < 10 && !onTheBar(); ++i)
        press(Qt::Key_Tab);
    EXPECT_TRUE(onTheBar());

    // The bar reads right to left: the left arrow goes on to the next tab, round at the ends.
    main->tabButton(0)->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        int tab;
    };
    // Starts on tab 0, and each step builds on the one before: left to 1 and 2, right to 1 and 0,
    // right again wraps to 4, and left wraps back to 0. An arrow moves the focus and selects the
    // tab in one go.
    for (const Step& step : {Step{Qt::Key_Left, 1}, Step{Qt::Key_Left, 2}, Step{Qt::Key_Right, 1},
                             Step{Qt::Key_Right, 0}, Step{Qt::Key_Right, 4}, Step{Qt::Key_Left, 0}}) {
        press(step.key);
        TestWindow::settle();
        EXPECT_EQ(main->currentTab(), step.tab);
        EXPECT_EQ(QApplication::focusWidget(), main->tabButton(step.tab));
        EXPECT_TRUE(main->tabButton(step.tab)->isChecked());
    }
    // Enter and Space pick the tab that has the focus.
    main->tabButton(MainTabs::Financial)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(main->currentTab(), MainTabs::Financial);
    main->tabButton(MainTabs::Persons)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    TestWindow::settle();
    EXPECT_EQ(main->currentTab(), MainTabs::Persons);
}

TEST_F(ActivityMainTest, TabLabelsReadOnTheBarInBothThemes)
{
    // Contrast ratio of two colours in either order, as the brighter one always goes on top. Equal
    // colours give 1, and luminances of 1 and 0 give 1.05 / 0.05 = 21. The 4.5 asked for below is
    // the usual minimum for normal text.
    const auto contrast = [](const QColor& a, const QColor& b) {
        const double la = MyColors::luminance(a);
        const double lb = MyColors::luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const int theme : {0, 1}) {
        // Set before the window and page are made; both are built again in each round, so they
        // take the colours of this theme.
        G::selected_theme_id = theme;
        TestWindow w;
        ActivityMain* main = open(w, 0);
        for (int i = 0; i < MainTabs::count; ++i) {
            const QColor label = main->tabButton(i)->palette().color(QPalette::ButtonText);
            // The page was opened on tab 0, so that label alone has the selected colour.
            EXPECT_EQ(label, ActivityMain::tabColor(i == 0)) << theme << " " << i;
            EXPECT_GE(contrast(label, MyColors::bg_white()), 4.5) << theme << " " << i;
        }
        Screenshots::saveAtSizes(w.window(), QStringLiteral("main_tabs_theme%1").arg(theme));
    }
}
