/*
 * Checks the chips and pills that ProductCategory builds for tags and groups, and the product list
 * filter that tapping them writes. SetUp() stores one group, a subgroup under it and two tags,
 * which the tests refer to by fixed ids. The filter is a single object shared through
 * productListFilter(), so it is emptied before each test. Tapping a tag or a group name also puts
 * an ActivityMain on top of the page stack, so the tests that do it need a TestWindow. The built
 * widgets have no parent and are owned by a unique_ptr.
 */
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "data/DB.h"
#include "data/product/ProductCategory.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

class ProductCategoryWidgetsTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ProductCategory::productListFilter() = {};
        add(2000, "پوشاک", ProductCategory::GROUP);
        add(2100, "مردانه", ProductCategory::SUB_GROUP, 2000);
        add(3000, "حراج", ProductCategory::TAG, 0, "🔥");
        add(3100, "جدید", ProductCategory::TAG);
    }
    // ASSERT_NE needs a function returning void, and on failure it leaves only add(), not SetUp().
    // The parent column is written just for a row that has a parent.
    static void add(qint64 id, const QString& name, qint64 type, qint64 parent = 0, const QString& emoji = {})
    {
        KeyValues values{{ProductCategory::ID, id}, {ProductCategory::NAME, name}, {ProductCategory::TYPE, type},
                         {ProductCategory::EMOJI, emoji}};
        if (parent != 0)
            values.append({ProductCategory::PARENT, parent});
        ASSERT_NE(DB::insert(ProductCategory::TABLE, values, true), 0);
    }
    static QList<MyTag*> chips(QWidget* row) { return row->findChildren<MyTag*>(); }
    // A name button carries its text in a child MyText, so the search compares that child's text
    // and not the button's own. It gives null when no name matches.
    static QPushButton* name(QWidget* pill, const QString& text)
    {
        for (QPushButton* button : pill->findChildren<QPushButton*>("pill_name"))
            if (button->findChild<MyText*>()->text() == text)
                return button;
        return nullptr;
    }
    // Null when the page on top is of another class, so tests assert on it before asking for the
    // tab.
    static ActivityMain* topMain() { return qobject_cast<ActivityMain*>(MyNavi::navi()->currentPage()); }
};

TEST_F(ProductCategoryWidgetsTest, NothingToShowGivesNoControl)
{
    EXPECT_EQ(ProductCategory::getTagsWidget({}), nullptr);
    EXPECT_EQ(ProductCategory::getGroupWidget(0, 0), nullptr);
    // Unlike the two calls above, this one returns a widget even with nothing to show: an empty
    // MyText.
    std::unique_ptr<QWidget> empty(ProductCategory::getGroupTagsWidget(0, 0, {}));
    ASSERT_NE(qobject_cast<MyText*>(empty.get()), nullptr);
    EXPECT_EQ(qobject_cast<MyText*>(empty.get())->text(), "");
}

TEST_F(ProductCategoryWidgetsTest, TagChipsAreSelectedWithEmojiAndCloseMarkOnRequest)
{
    QList<qint64> closed;
    // The ids are passed as 3100, 3000 and the chips come in that order, not sorted by id. So
    // tags[1] is 3000, the one with an emoji, and closing it must report 3000.
    std::unique_ptr<QWidget> row(ProductCategory::getTagsWidget(
        {3100, 3000}, {.showCloseIcon = true, .onCloseTag = [&](qint64 id) { closed << id; }}));
    row->show();
    const QList<MyTag*> tags = chips(row.get());
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[0]->label()->text(), "جدید");
    // A tag stored with an empty emoji gets no emoji widget at all.
    EXPECT_EQ(tags[0]->emoji(), nullptr);
    EXPECT_EQ(tags[1]->emoji()->text(), "🔥");
    EXPECT_TRUE(tags[1]->options().isSelected);
    EXPECT_FALSE(tags[1]->tappable());
    QTest::mouseClick(tags[1]->closeIcon(), Qt::LeftButton);
    EXPECT_EQ(closed, QList<qint64>{3000});

    std::unique_ptr<QWidget> plain(ProductCategory::getTagsWidget({3000}));
    EXPECT_EQ(chips(plain.get())[0]->closeIcon(), nullptr);
}

TEST_F(ProductCategoryWidgetsTest, TappingATagListsProductsWithThatTagWhateverTheGroup)
{
    TestWindow window;
    // Starts with a group, a subgroup and another tag set, so the checks below show that the tap
    // replaces the whole filter: the groups go back to 0 and 3100 gives way to 3000.
    ProductCategory::productListFilter() = {.group = 2000, .subGroup = 2100, .selected_tags = QList<qint64>{3100}};
    std::unique_ptr<QWidget> row(ProductCategory::getTagsWidget({3000}, {.clickable = true}));
    row->show();
    QTest::mouseClick(chips(row.get())[0], Qt::LeftButton);
    TestWindow::settle();
    const ProductListFilter& filter = ProductCategory::productListFilter();
    EXPECT_EQ(filter.group, 0);
    EXPECT_EQ(filter.subGroup, 0);
    EXPECT_EQ(filter.selected_tags, QList<qint64>{3000});
    ASSERT_NE(topMain(), nullptr);
    EXPECT_EQ(topMain()->currentTab(), 2);
}

TEST_F(ProductCategoryWidgetsTest, GroupNamesSetTheGroupFilters)
{
    TestWindow window;
    int iconTaps = 0;
    std::unique_ptr<QWidget> pill(ProductCategory::getGroupWidget(
        2000, 2100, {.group_clickable = true, .icon = QIcon(QPixmap(16, 16)), .onIconClick = [&] { ++iconTaps; }}));
    pill->show();
    Screenshots::save(pill.get(), "ProductCategory_getGroupWidget");

    // The two names treat the tag filter differently. From tag 3000, tapping the group sets group
    // 2000 with subgroup 0 and keeps the tag, while tapping the subgroup sets 2100 and clears
    // selected_tags.
    ProductCategory::productListFilter() = {.selected_tags = QList<qint64>{3000}};
    QTest::mouseClick(name(pill.get(), "پوشاک"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(ProductCategory::productListFilter().group, 2000);
    EXPECT_EQ(ProductCategory::productListFilter().subGroup, 0);
    EXPECT_EQ(ProductCategory::productListFilter().selected_tags, QList<qint64>{3000}) << "the tag filter stays";
    ASSERT_NE(topMain(), nullptr);
    EXPECT_EQ(topMain()->currentTab(), 2);

    QTest::mouseClick(name(pill.get(), "مردانه"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(ProductCategory::productListFilter().subGroup, 2100);
    EXPECT_FALSE(ProductCategory::productListFilter().selected_tags.has_value());
    // Each name tap pushes a new page: the window's first page and two taps make 3.
    EXPECT_EQ(window.navi()->pages().size(), 3);

    // The icon is a QToolButton and the names are QPushButtons, so this lookup cannot hit a name.
    QTest::mouseClick(pill->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_EQ(iconTaps, 1);
}

TEST_F(ProductCategoryWidgetsTest, PlainPillAndGroupAboveTags)
{
    std::unique_ptr<QWidget> pill(ProductCategory::getGroupWidget(2000, 0));
    EXPECT_TRUE(pill->findChildren<QPushButton*>().isEmpty()) << "not clickable by default";
    QStringList texts;
    for (const MyText* text : pill->findChildren<MyText*>())
        texts << text->text();
    // With subgroup 0 the pill still holds a second text, left empty.
    EXPECT_EQ(texts, (QStringList{"پوشاک", ""}));

    std::unique_ptr<QWidget> both(ProductCategory::getGroupTagsWidget(2000, 2100, {3000, 3100}));
    // Shown first so that the layout has placed the children before their positions are compared.
    both->show();
    const QWidget* group = both->findChild<QWidget*>("group_pill");
    ASSERT_NE(group, nullptr);
    const QList<MyTag*> tags = chips(both.get());
    ASSERT_EQ(tags.size(), 2);
    EXPECT_FALSE(tags[0]->tappable());
    EXPECT_EQ(tags[0]->closeIcon(), nullptr);
    // mapTo() turns the chip's position into the coordinates of the outer widget. QRect::bottom()
    // is the last row inside the pill, so a pill from 0 with height 30 has bottom 29, and chips
    // from 32 on leave at least two free pixels.
    EXPECT_GE(tags[0]->mapTo(both.get(), QPoint()).y(), group->geometry().bottom() + 3);
    Screenshots::save(both.get(), "ProductCategory_getGroupTagsWidget");

    // Without a group the pill is left out altogether, and the chip row stands alone.
    std::unique_ptr<QWidget> onlyTags(ProductCategory::getGroupTagsWidget(0, 0, {3000}));
    EXPECT_EQ(onlyTags->findChild<QWidget*>("group_pill"), nullptr);
    EXPECT_EQ(chips(onlyTags.get()).size(), 1);
}

}  // namespace
