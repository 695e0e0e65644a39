/*
 * Checks the app bar of the list pages: its search field, the panel of stored keywords and record
 * chips below it, the sync status line and the look of its buttons. A small page class holds the
 * search text and records each change the bar reports, and the fixture's helpers open such a page,
 * click its search button and read the panel. Each test makes its window first, since the helpers
 * push on the current navigator. The keywords and view counts come from the account's database, so
 * they are stored before the search is opened.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/utils/SearchTable.h"
#include "kit/Activity.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/SearchSuggestions.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "support/TestWindow.h"

namespace {

// Keywords are stored under this name, and the bar looks them up by its className. The two must
// match for the panel to have anything to show.
const QString kPersons = QStringLiteral("ActivityListPerson");

// A list page as the list pages hold their bar: the search text is the page's, kept
// through its rebuilds, and mChange counts the reactions.
class SearchPage : public Activity {
public:
    // The kept text is in place before the bar is built, so the bar finds it in its constructor.
    // The options are taken by value because the page fills in its own text and callback.
    explicit SearchPage(MyAppBarOptions options, const QString& kept = {})
        : text(kept)
    {
        // The bar works directly on the page's member through this pointer, so the page must stay
        // where it is in memory for as long as the bar lives.
        options.edtControl = &text;
        // Reads the member and not an argument, so it also proves that the bar has updated the
        // text before it calls.
        options.mChange = [this] {
            ++changes;
            seen << text;
        };
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        bar = new MyAppBar(options);
        layout->addWidget(bar);
        layout->addStretch(1);
    }

    QString text;
    int changes = 0;
    QStringList seen;  // the search text as mChange read it
    // Owned by the page through the layout, so it is valid as long as the page is.
    MyAppBar* bar = nullptr;
};

class MyAppBarSearchTest : public AccountFixture {
protected:
    // The record pages are shared between tests, so the ones a test registered are removed before
    // the account is cleared.
    void TearDown() override
    {
        MyNavi::knownPages().recordViews.clear();
        AccountFixture::TearDown();
    }

    // Pushes on the current navigator, so a test must have created its TestWindow by then. The
    // page belongs to the navigator's side afterwards and the test keeps a plain pointer.
    static SearchPage* open(const MyAppBarOptions& options, const QString& kept = {})
    {
        auto* page = new SearchPage(options, kept);
        MyNavi::navi()->push(page);
        TestWindow::settle();
        return page;
    }
    // Clicks the button that both opens and closes the search, so a second call closes it again.
    static void openSearch(SearchPage* page)
    {
        QTest::mouseClick(page->bar->searchButton(), Qt::LeftButton);
        TestWindow::settle();
    }
    // A bar may have no panel at all, so the null test has to come first.
    static bool panelShown(SearchPage* page)
    {
        return page->bar->suggestions() != nullptr && page->bar->suggestions()->isVisible();
    }
    // Keywords used `uses` times each, in the order given.
    static void store(const QString& page, const QList<std::pair<QString, int>>& keywords)
    {
        // Runs once more than the given number, because the first call merely stores the keyword.
        // With 0 there is one call and with 6 there are seven.
        for (const auto& [keyword, uses] : keywords)
            for (int i = 0; i <= uses; ++i)
                SearchTable::addKeyWord(page, keyword);
    }
    static int uses(const QString& page, const QString& keyword)
    {
        return DB::value("SELECT count FROM search WHERE class_name = ? AND keyword = ?", {page, keyword}).toInt();
    }
    // Returns the record ids of the chips in the order of the panel's children. Visibility is
    // asked relative to the panel, so a chip counts when it is not hidden itself.
    static QStringList chipIds(SearchPage* page)
    {
        QStringList ids;
        for (QWidget* chip : page->bar->suggestions()->findChildren<QWidget*>()) {
            if (chip->objectName().startsWith("chip_") && chip->isVisibleTo(page->bar->suggestions()))
                ids << chip->property("recordId").toString();
        }
        return ids;
    }
    // A blank page with a name, so that a test can tell which record was opened.
    static QWidget* stub(const QString& name)
    {
        auto* page = new Activity;
        page->setObjectName(name);
        return page;
    }
};

TEST_F(MyAppBarSearchTest, KeywordPanelListsTheSixMostUsedWhileTheFieldIsEmpty)
{
    TestWindow w;
    MyNavi::knownPages().recordViews["person"] = [](qint64 id) { return stub("person " + QString::number(id)); };
    // A viewed person exists, so a chip would be available. The panel must stay away all the same
    // while no keyword is stored.
    DB::insert("person", {{"name", "پربازدید"}, {"view", 4}}, true);

    // Nothing stored: no panel, even on the person list with its chips.
    SearchPage* page = open({.className = kPersons, .hintText = QStringLiteral("جستجو در اشخاص"), .title = QStringLiteral("اشخاص")});
    openSearch(page);
    EXPECT_TRUE(page->bar->searchOpen());
    EXPECT_TRUE(page->bar->searchField()->hasFocus());
    EXPECT_FALSE(panelShown(page));

    // Seven keywords, stored from the least to the most used, so the expected order is the reverse
    // of the stored one. The panel holds six, and the keyword with 0 uses is the one that falls
    // out.
    store(kPersons, {{"هفتم", 0}, {"ششم", 1}, {"پنجم", 2}, {"چهارم", 3}, {"سوم", 4}, {"دوم", 5}, {"اول", 6}});
    // Belongs to another list and is used more than the others, so it would come first if the
    // panel did not keep the pages apart.
    store("ActivityListProduct", {{"کالا", 9}});
    page = open({.className = kPersons, .title = QStringLiteral("اشخاص")});
    openSearch(page);
    ASSERT_TRUE(panelShown(page));
    EXPECT_EQ(page->bar->suggestions()->keywords(), (QStringList{"اول", "دوم", "سوم", "چهارم", "پنجم", "ششم"}));
    EXPECT_EQ(page->bar->suggestions()->width(), SearchSuggestions::kWidth);
    // The top right corner of the field in window coordinates, to be compared with the right edge
    // of the panel.
    const QPoint fieldCorner = page->bar->searchField()->mapTo(w.window(), QPoint(page->bar->searchField()->width(), 0));
    // QRect::right() is one less than the true edge: a panel at x 100 with width 200 gives 299.
    // Adding 1 gives 300, which can be compared with the corner.
    EXPECT_EQ(page->bar->suggestions()->geometry().right() + 1, fieldCorner.x());
    // Waits until the button has finished changing its icon, with 50 ms to spare, so the picture
    // does not catch it halfway.
    QTest::qWait(AnimatedIconButton::kSwapMs + 50);
    Screenshots::save(w.window(), QStringLiteral("search_bar_suggestions"));

    // Hidden while typing; clearing keeps it hidden; a tap into the field brings it back.
    DialogHelpers::type(page->bar->searchField(), QStringLiteral("ع"));
    TestWindow::settle();
    EXPECT_FALSE(panelShown(page));
    EXPECT_TRUE(page->bar->clearAction()->isVisible());
    page->bar->clearAction()->trigger();
    TestWindow::settle();
    EXPECT_EQ(page->text, QString());
    EXPECT_FALSE(page->bar->clearAction()->isVisible());
    EXPECT_FALSE(panelShown(page));
    QTest::mouseClick(page->bar->searchField(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(panelShown(page));
    // One letter and one clearing make two reports. Opening the search and tapping the field again
    // add none.
    EXPECT_EQ(page->seen, (QStringList{"ع", ""}));

    // The panel goes with the focus.
    page->bar->searchButton()->setFocus();
    // Ends with the focus on the window's root, outside the bar, so the panel has no reason to
    // stay.
    w.root()->setFocus();
    TestWindow::settle();
    EXPECT_FALSE(panelShown(page));
}

TEST_F(MyAppBarSearchTest, ChipsShowTheMostViewedLiveRecordsAndOpenThem)
{
    TestWindow w;
    MyNavi::knownPages().recordViews["person"] = [](qint64 id) { return stub("person " + QString::number(id)); };
    MyNavi::knownPages().recordViews["product"] = [](qint64 id) { return stub("product " + QString::number(id)); };
    // The view counts are 9, 0, 20, 2 and six times 1. The person with 20 is marked as removed and
    // must not appear, so 9 and 2 have to lead.
    const qint64 most = DB::insert("person", {{"name", "الف"}, {"view", 9}}, true);
    DB::insert("person", {{"name", "ب"}, {"view", 0}}, true);
    DB::insert("person", {{"name", "پ"}, {"view", 20}, {"remove", 1}}, true);
    const qint64 less = DB::insert("person", {{"name", "ت"}, {"view", 2}}, true);
    // Six more viewed persons make eight that could get a chip, enough to reach the limit checked
    // below.
    for (int i = 0; i < 6; ++i)
        DB::insert("person", {{"name", "ث"}, {"view", 1}}, true);
    // The chips sit in the keyword panel, which does not open without a stored keyword.
    store(kPersons, {{"علی", 1}});

    SearchPage* page = open({.className = kPersons, .title = QStringLiteral("اشخاص")});
    openSearch(page);
    ASSERT_TRUE(panelShown(page));
    const QStringList ids = chipIds(page);
    ASSERT_EQ(ids.size(), SearchSuggestions::kMaxChips);
    EXPECT_EQ(ids.mid(0, 2), (QStringList{QString::number(most), QString::number(less)}));
    Screenshots::save(w.window(), QStringLiteral("search_bar_person_chips"));

    // Each chip is named after its record, so the click goes to the most viewed person wherever it
    // stands.
    QWidget* chip = page->bar->suggestions()->findChild<QWidget*>("chip_" + QString::number(most));
    QTest::mouseClick(chip, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage()->objectName(), "person " + QString::number(most));

    // Products show their names; a page without chips shows none.
    const qint64 shirt = StockSeed::product({{"name", QStringLiteral("پیراهن")}, {"view", 3}});
    // Never viewed, so it must get no chip although the limit is far from reached.
    StockSeed::product({{"name", QStringLiteral("کلاه")}, {"view", 0}});
    store("ActivityListProduct", {{"پیراهن", 0}});
    page = open({.className = "ActivityListProduct", .title = QStringLiteral("کالاها")});
    openSearch(page);
    EXPECT_EQ(chipIds(page), QStringList{QString::number(shirt)});
    EXPECT_TRUE(DialogHelpers::hasText("پیراهن", page->bar->suggestions()));
    // The keyword makes the panel open for a list that has no chips, so the empty chip list below
    // is read from a panel that really shows.
    store("ActivityListStore", {{"انبار", 0}});
    page = open({.className = "ActivityListStore", .title = QStringLiteral("انبارها")});
    openSearch(page);
    ASSERT_TRUE(panelShown(page));
    EXPECT_TRUE(chipIds(page).isEmpty());
}

TEST_F(MyAppBarSearchTest, DownThenEnterPicksAKeywordAndTheCloseMarkForgetsOne)
{
    TestWindow w;
    store(kPersons, {{"رضا", 5}, {"مریم", 2}, {"نادر", 1}});
    SearchPage* page = open({.className = kPersons, .title = QStringLiteral("اشخاص")});
    openSearch(page);
    ASSERT_TRUE(panelShown(page));
    QLineEdit* field = page->bar->searchField();

    // Three steps down reach the third keyword, and one step up returns to the second, which is
    // the one expected.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(page->bar->suggestions()->highlightedKeyword(), "مریم");
    // Read before the key press, because picking a keyword counts as one more use.
    const int before = uses(kPersons, "مریم");
    QTest::keyClick(field, Qt::Key_Return);
    TestWindow::settle();
    EXPECT_EQ(field->text(), "مریم");
    EXPECT_EQ(page->text, "مریم");
    // The picked keyword arrives in one change, not letter by letter.
    EXPECT_EQ(page->changes, 1);
    EXPECT_EQ(page->seen, QStringList{"مریم"});
    EXPECT_EQ(uses(kPersons, "مریم"), before + 1);
    EXPECT_TRUE(page->bar->clearAction()->isVisible());
    EXPECT_FALSE(panelShown(page));

    // A tap on a line picks it too; the close mark forgets a keyword and keeps the text.
    page->bar->clearAction()->trigger();
    QTest::mouseClick(field, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(panelShown(page));
    // Takes the third close mark, which belongs to the least used keyword. The earlier pick raised
    // the second from 2 to 3 uses, still between 5 and 1, so the order has not moved. value()
    // gives null when there are fewer marks, and the assertion catches that.
    auto* forget = page->bar->suggestions()->findChildren<MyIconButtonSmall*>("forgetKeyword").value(2);
    ASSERT_NE(forget, nullptr);
    QTest::mouseClick(forget, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(SearchTable::getKeyWords(kPersons), (QStringList{"رضا", "مریم"}));
    EXPECT_EQ(page->bar->suggestions()->keywords(), (QStringList{"رضا", "مریم"}));
    EXPECT_EQ(field->text(), QString());
    // The click on the close mark must not take the focus from the field, since the panel goes
    // with the focus.
    EXPECT_TRUE(field->hasFocus());

    // The clearing above has already added to the count, so the check compares with the count at
    // this point and not with a fixed number.
    const int changes = page->changes;
    QWidget* line = page->bar->suggestions()->findChildren<QWidget*>("keywordLine").value(0);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
    TestWindow::settle();
    EXPECT_EQ(page->text, "رضا");
    EXPECT_EQ(page->changes, changes + 1);
}

TEST_F(MyAppBarSearchTest, ClosingEmptiesTheTextAndAKeptTextOpensTheField)
{
    TestWindow w;
    SearchPage* page = open({.title = QStringLiteral("فروش‌ها")});
    EXPECT_FALSE(page->bar->searchOpen());
    EXPECT_EQ(page->bar->searchButton()->toolTip(), "جستجو");
    EXPECT_TRUE(page->bar->titleText()->isVisible());
    openSearch(page);
    EXPECT_EQ(page->bar->searchButton()->toolTip(), "بستن جستجو");
    EXPECT_TRUE(page->bar->searchButton()->showsSecond());
    EXPECT_FALSE(page->bar->titleText()->isVisible());
    DialogHelpers::type(page->bar->searchField(), QStringLiteral("کیف"));
    // Three letters typed one at a time give three reports. Closing the search empties the text
    // and adds the fourth.
    EXPECT_EQ(page->changes, 3);

    openSearch(page);  // the same button closes it
    EXPECT_FALSE(page->bar->searchOpen());
    EXPECT_EQ(page->text, QString());
    EXPECT_EQ(page->changes, 4);
    EXPECT_EQ(page->seen.last(), QString());

    // A page coming back with its text shows the field open with it.
    page = open({.hintText = QStringLiteral("جستجو"), .title = QStringLiteral("فروش‌ها")}, QStringLiteral("کیف"));
    EXPECT_TRUE(page->bar->searchOpen());
    EXPECT_TRUE(page->bar->searchField()->isVisible());
    EXPECT_EQ(page->bar->searchField()->text(), "کیف");
    // Showing a kept text is not a change made by the user, so the page must not be told.
    EXPECT_EQ(page->changes, 0);
    Screenshots::save(w.window(), QStringLiteral("search_bar_kept_text"));
}

TEST_F(MyAppBarSearchTest, NarrowWindowsHideThePageButtonsOnlyWhileSearching)
{
    TestWindow w;
    // The test keeps this pointer to watch the button after handing it to the bar.
    auto* add = new MyIconButtonSmall({}, MyIcons::more(MyColors::text_always_white()));
    SearchPage* page = open({.btns = {add}, .title = QStringLiteral("کالاها")});
    openSearch(page);
    EXPECT_TRUE(add->isVisible());

    // The page button gives way at a width of 400 and is back at 412, so the limit lies between
    // the two. Closing the search at 400 brings the button back as well, as the steps in between
    // show.
    w.window()->resize(400, 600);
    TestWindow::settle();
    EXPECT_FALSE(add->isVisible());
    Screenshots::save(w.window(), QStringLiteral("search_bar_narrow_open"));
    openSearch(page);
    EXPECT_TRUE(add->isVisible());
    openSearch(page);
    EXPECT_FALSE(add->isVisible());
    w.window()->resize(412, 600);
    TestWindow::settle();
    EXPECT_TRUE(add->isVisible());
}

TEST_F(MyAppBarSearchTest, TheLastBarWithASideMenuReceivesTheSyncStatus)
{
    TestWindow w;
    int menus = 0;
    SearchPage* first = open({.desc = QStringLiteral("همگام سازی انجام شد."), .openMenu = [&] { ++menus; }, .title = QStringLiteral("اشخاص")});
    // With a menu callback the back button becomes the menu button. A click then runs the callback
    // and must not leave the page, which the next checks confirm.
    EXPECT_EQ(first->bar->backButton()->objectName(), "appBarMenu");
    QTest::mouseClick(first->bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(w.navi()->currentPage(), first);
    EXPECT_TRUE(first->bar->statusText()->isVisible());

    // Not pushed on the navigator, so the test owns this page and can destroy it at a chosen
    // moment. As the last bar built with a menu it receives the reports from here on.
    auto second = std::make_unique<SearchPage>(MyAppBarOptions{.openMenu = [] {}, .title = QStringLiteral("کالاها")});
    EXPECT_FALSE(second->bar->statusText()->isVisible());
    Sync::reportStatus(QStringLiteral("ارسال اطلاعات..."));
    EXPECT_EQ(second->bar->status(), "ارسال اطلاعات...");
    EXPECT_EQ(first->bar->status(), "همگام سازی انجام شد.");

    // A report after the receiving bar is gone changes nothing.
    second.reset();
    Sync::reportStatus(QStringLiteral("دریافت اطلاعات"));
    TestWindow::settle();
    EXPECT_EQ(first->bar->status(), "همگام سازی انجام شد.");

    // The error texts show red; the others and the empty text do not.
    first = open({.openMenu = [] {}, .title = QStringLiteral("اشخاص")});
    Sync::reportStatus(QStringLiteral("خطا در همگام سازی"));
    Screenshots::save(w.window(), QStringLiteral("search_bar_sync_error"));
    EXPECT_EQ(first->bar->statusText()->options().color, MyColors::red());
    Sync::reportStatus(QStringLiteral("دریافت اطلاعات"));
    EXPECT_NE(first->bar->statusText()->options().color, MyColors::red());
    Sync::reportStatus(QString());
    EXPECT_FALSE(first->bar->statusText()->isVisible());

    // A report from the sync's worker reaches the bar on the UI thread.
    std::thread([] { Sync::reportStatus(QStringLiteral("همگام سازی انجام شد.")); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->bar->status() == "همگام سازی انجام شد."; }, 2000));

    // A bar without a side menu keeps its back arrow and does not take the status.
    SearchPage* plain = open({.title = QStringLiteral("فروش‌ها")});
    EXPECT_EQ(plain->bar->backButton()->toolTip(), "بستن");
    Sync::reportStatus(QStringLiteral("ارسال اطلاعات..."));
    EXPECT_EQ(first->bar->status(), "ارسال اطلاعات...");
    EXPECT_EQ(plain->bar->status(), QString());

    // A bar built on an error shows it red from the start.
    SearchPage* failed = open({.desc = QStringLiteral("خطا در همگام سازی"), .openMenu = [] {}, .title = QStringLiteral("اشخاص")});
    EXPECT_TRUE(failed->bar->statusText()->isVisible());
    EXPECT_EQ(failed->bar->statusText()->text(), "خطا در همگام سازی");
    EXPECT_EQ(failed->bar->statusText()->options().color, MyColors::red());
}

TEST(MyAppBar, TitleBarLook)
{
    TestWindow w;
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MyAppBar({.btns = {new MyIconButtonSmall({}, MyIcons::more(MyColors::text_always_white()))},
                                    .desc = QStringLiteral("افزودن کالا"),
                                    .type = 1}));
    layout->addStretch(1);
    w.navi()->push(page);
    TestWindow::settle();
    Screenshots::save(w.window(), QStringLiteral("title_bar"));
    const auto* bar = page->findChild<MyAppBar*>();
    // A bar of this type has neither search button nor status line, and the getters return null
    // for them. Code that handles bars of both kinds must check before using them.
    EXPECT_EQ(bar->searchButton(), nullptr);
    EXPECT_EQ(bar->statusText(), nullptr);
    EXPECT_EQ(bar->titleText()->options().size, 17);
}

// Under the pointer a bar's button stays the bar's colour with its white icon on it, never
// a light square that hides the icon.
TEST(MyAppBar, ButtonsKeepTheirIconUnderThePointer)
{
    TestWindow w;
    auto* page = new Activity;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Kept in a variable because the loop below looks at it next to the bar's own back button.
    auto* more = new MyIconButtonSmall({}, MyIcons::more(MyColors::text_always_white()));
    layout->addWidget(new MyAppBar({.btns = {more}, .desc = QStringLiteral("عنوان"), .type = 1}));
    layout->addStretch(1);
    w.navi()->push(page);
    TestWindow::settle();
    // The cast gives both entries the same pointer type, which the braced list needs to be
    // deduced.
    for (QToolButton* button : {page->findChild<MyAppBar*>()->backButton(), static_cast<QToolButton*>(more)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        QTest::mouseMove(button, button->rect().center());
        TestWindow::settle();
        // Makes sure the button really is in its hover state. Without this the pixel count below
        // would pass on a button at rest and prove nothing.
        ASSERT_TRUE(button->underMouse());
        const QImage picture = button->grab().toImage();
        int light = 0;
        // Counts the pixels with a lightness above 200, on a scale from 0 to 255. The white icon
        // itself adds some, so the count cannot be expected to be 0.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                light += QColor(picture.pixel(x, y)).lightness() > 200 ? 1 : 0;
        }
        // Fewer than a quarter of the pixels may be light. In a picture of 40 by 40 that is fewer
        // than 400 of 1600: room for the icon's strokes, but not for a light ground. The limit
        // follows the size of the picture, so it also holds on a scaled screen.
        EXPECT_LT(light, picture.width() * picture.height() / 4);
    }
}

} // namespace
