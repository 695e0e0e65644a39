/*
 * Tests the page that shows product groups with their sub-groups and tags, and hands one group,
 * one sub-group and a list of tags to a callback. The fixture stores a small tree, opens the page
 * in full or select mode, and collects the result in a Choice. Group and sub-group move together:
 * choosing a sub-group sets both, and losing either one clears both to 0. When a form has been
 * open in between, tags and group choice follow different rules, so they are checked separately.
 */
#include <QPushButton>
#include <QToolButton>

#include "kit/MyBtn.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyTag.h"
#include "kit/tag_selector/MyTagSelector.h"
#include "pages/product/ActivityAddOrEditCategory.h"
#include "pages/product/ActivitySelectProductCategory.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

// The ids start at -1 because 0 is a real answer meaning nothing chosen; a callback that never ran
// thus cannot pass for an empty choice.
struct Choice {
    qint64 group = -1;
    qint64 subGroup = -1;
    QList<qint64> tags;
    int calls = 0;
};

class SelectProductCategoryTest : public ProductPageTest {
protected:
    // The base set-up runs before these rows are stored. Creation order matters, because the tests
    // address groups, sub-groups and tags by their index: fruit is group 0, and sale, fresh and
    // gift are tags 0 to 2.
    void SetUp() override
    {
        ProductPageTest::SetUp();
        fruit = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
        dairy = StockSeed::category(ProductCategory::GROUP, QStringLiteral("لبنیات"));
        apple = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("سیب"), fruit);
        pear = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("گلابی"), fruit);
        milk = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("شیر"), dairy);
        sale = StockSeed::category(ProductCategory::TAG, QStringLiteral("حراج"), 0, QStringLiteral("🔥"));
        fresh = StockSeed::category(ProductCategory::TAG, QStringLiteral("تازه"));
        gift = StockSeed::category(ProductCategory::TAG, QStringLiteral("هدیه"));
    }

    ActivitySelectProductCategory* open(qint64 group, qint64 subGroup, bool selectMode,
                                        const QList<qint64>& tags = {})
    {
        return D::push<ActivitySelectProductCategory>(MyNavi::knownPages().selectProductCategory(
            [this](qint64 g, qint64 s, const QList<qint64>& t) {
                choice.group = g;
                choice.subGroup = s;
                choice.tags = t;
                ++choice.calls;
            },
            group, subGroup, selectMode, tags));
    }

    // Found by object name whatever their visibility, so a line inside a closed group counts as
    // well.
    static QList<QPushButton*> lines(QWidget* page)
    {
        QList<QPushButton*> shown;
        for (QPushButton* line : page->findChildren<QPushButton*>(QStringLiteral("subGroup")))
            shown.append(line);
        return shown;
    }
    // Returns null for a name that is not listed, which is how a test proves that a removed
    // sub-group is gone.
    static QPushButton* line(QWidget* page, const QString& name)
    {
        for (QPushButton* line : lines(page)) {
            if (line->accessibleName() == name)
                return line;
        }
        return nullptr;
    }
    // isVisibleTo judges a button as if the page itself were shown, so just those hidden within
    // the page are left out. Repeated captions are kept, which lets a test count the edit buttons.
    static QStringList captions(QWidget* page)
    {
        QStringList shown;
        for (MyBtn* button : page->findChildren<MyBtn*>()) {
            if (button->isVisibleTo(page))
                shown.append(button->caption());
        }
        return shown;
    }

    qint64 fruit{}, dairy{}, apple{}, pear{}, milk{}, sale{}, fresh{}, gift{};
    Choice choice;
};

TEST_F(SelectProductCategoryTest, TheTreeInStoredOrderWithTheChosenGroupOpen)
{
    auto* page = open(fruit, pear, false);
    ASSERT_EQ(page->arrayAll().size(), 2);
    EXPECT_EQ(page->arrayAll().at(0).name, QStringLiteral("میوه"));
    EXPECT_EQ(page->arrayAll().at(1).name, QStringLiteral("لبنیات"));
    ASSERT_EQ(page->arrayAll().at(0).subs.size(), 2);
    EXPECT_EQ(page->arrayAll().at(0).subs.at(0).name, QStringLiteral("سیب"));
    EXPECT_EQ(page->arrayAll().at(0).subs.at(1).name, QStringLiteral("گلابی"));
    EXPECT_EQ(D::title(page), QStringLiteral("گروه کالایی"));

    auto* fruitRow = page->findChild<MyExpandLayout*>(QStringLiteral("group_%1").arg(fruit));
    auto* dairyRow = page->findChild<MyExpandLayout*>(QStringLiteral("group_%1").arg(dairy));
    ASSERT_NE(fruitRow, nullptr);
    EXPECT_TRUE(fruitRow->isOpen());
    EXPECT_FALSE(dairyRow->isOpen());
    EXPECT_TRUE(line(page, QStringLiteral("گلابی"))->isChecked());
    EXPECT_FALSE(line(page, QStringLiteral("سیب"))->isChecked());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("select_product_category_full"));

    // Another sub-group takes its group along; tapping the chosen one clears both.
    D::click(line(page, QStringLiteral("شیر")));
    EXPECT_EQ(page->group(), dairy);
    EXPECT_EQ(page->subGroup(), milk);
    D::click(line(page, QStringLiteral("شیر")));
    EXPECT_EQ(page->group(), 0);
    EXPECT_EQ(page->subGroup(), 0);
    // Apply with nothing chosen still runs the callback, with 0 for both ids.
    D::click(D::named(page, QStringLiteral("apply")));
    EXPECT_EQ(choice.calls, 1);
    EXPECT_EQ(choice.group, 0);
    EXPECT_EQ(choice.subGroup, 0);
    EXPECT_FALSE(D::isOpen(page));
}

TEST_F(SelectProductCategoryTest, AChoiceWhoseRowsAreGoneIsDroppedWhole)
{
    struct Case {
        const char* what;
        qint64 group;
        qint64 subGroup;
        bool removeGroup;
    };
    // Dairy itself stays live, so the first case loses just its sub-group, and the group must be
    // dropped all the same.
    ProductCategory::remove(milk);
    // The ids are kept from before the removal, as a caller holding an outdated choice would pass
    // them.
    const qint64 oldGroup = StockSeed::category(ProductCategory::GROUP, QStringLiteral("قدیمی"));
    const qint64 oldSub = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("کهنه"), oldGroup);
    ProductCategory::remove(oldGroup);
    const Case cases[] = {
        {"removed sub-group", dairy, milk, false},
        {"removed group", oldGroup, oldSub, true},
        {"never stored", 77, 0, true},
    };
    for (const Case& c : cases) {
        auto* page = open(c.group, c.subGroup, false);
        EXPECT_EQ(page->group(), 0) << c.what;
        EXPECT_EQ(page->subGroup(), 0) << c.what;
        for (QPushButton* shown : lines(page))
            EXPECT_FALSE(shown->isChecked()) << c.what;
        // Closed before the next round, so that each case is judged on a freshly opened page of
        // its own.
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
    // A removed group's sub-groups went with it: neither is listed.
    auto* page = open(0, 0, false);
    // Fruit and dairy remain; dairy is listed even though its one sub-group is gone.
    EXPECT_EQ(page->arrayAll().size(), 2);
    EXPECT_EQ(line(page, QStringLiteral("کهنه")), nullptr);
    EXPECT_EQ(line(page, QStringLiteral("شیر")), nullptr);
}

TEST_F(SelectProductCategoryTest, SelectModeOnlyChoosesAndHandsTheTagsInListOrder)
{
    auto* page = open(0, 0, true);
    EXPECT_EQ(D::title(page), QStringLiteral("انتخاب گروه کالایی"));
    const QStringList shown = captions(page);
    EXPECT_FALSE(shown.contains(QStringLiteral("ویرایش")));
    EXPECT_FALSE(shown.contains(QStringLiteral("ایجاد گروه کالایی")));
    EXPECT_FALSE(shown.contains(QStringLiteral("افزودن تگ جدید")));
    EXPECT_TRUE(shown.contains(QStringLiteral("اعمال موارد انتخاب شده")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("select_product_category_select"));

    // Opened without tags: none starts chosen. Ticked last to first, handed back in list order.
    const QList<MyTag*> chips = page->tagSelector()->chips();
    ASSERT_EQ(chips.size(), 3);
    for (MyTag* chip : chips)
        EXPECT_FALSE(chip->options().isSelected);
    // The chips are fetched again for each click in case a click rebuilds them. Ticking gift at
    // index 2 and then sale at index 0 must still give sale, gift.
    D::click(page->tagSelector()->chips().at(2));
    D::click(page->tagSelector()->chips().at(0));
    D::click(line(page, QStringLiteral("سیب")));
    D::click(D::named(page, QStringLiteral("apply")));
    EXPECT_EQ(choice.group, fruit);
    EXPECT_EQ(choice.subGroup, apple);
    EXPECT_EQ(choice.tags, (QList<qint64>{sale, gift}));
}

TEST_F(SelectProductCategoryTest, FullModeOffersEveryEntryAndBackHandsNothing)
{
    // The tag fresh exists and starts ticked; 999 matches no stored tag and must not disturb the
    // page.
    auto* page = open(0, 0, false, QList<qint64>{fresh, 999});
    const QStringList shown = captions(page);
    EXPECT_EQ(shown.count(QStringLiteral("ویرایش")), 2);
    EXPECT_TRUE(shown.contains(QStringLiteral("ایجاد گروه کالایی")));
    EXPECT_TRUE(shown.contains(QStringLiteral("افزودن تگ جدید")));
    EXPECT_TRUE(page->tags().at(1).selected);

    // Chips toggled, then a group form opened and left: the tags go back to the opening
    // selection while the group choice stays.
    D::click(page->tagSelector()->chips().at(0));
    D::click(line(page, QStringLiteral("سیب")));
    D::click(DialogHelpers::button(QStringLiteral("ویرایش"), page));
    EXPECT_NE(qobject_cast<ActivityAddOrEditCategory*>(MyNavi::navi()->currentPage()), nullptr);
    MyNavi::navi()->pop();
    TestWindow::settle();
    // Sale, ticked by hand, is cleared again and fresh is still chosen, because the return resets
    // the tags to the ids the page was opened with. The sub-group picked in the same visit
    // survives.
    EXPECT_FALSE(page->tags().at(0).selected);
    EXPECT_TRUE(page->tags().at(1).selected);
    EXPECT_EQ(page->subGroup(), apple);

    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(choice.calls, 0);
}

TEST_F(SelectProductCategoryTest, NoGroupsShowsTheEmptyBlockWithTheCreateButtonInFullModeOnly)
{
    // Groups, sub-groups and tags share this table, so one statement empties the whole page.
    DB::exec(QStringLiteral("UPDATE product_category SET remove = 1"));
    // Select mode goes first: the full-mode round stores a new group, after which the page would
    // no longer be empty.
    for (const bool selectMode : {true, false}) {
        auto* page = open(0, 0, selectMode);
        EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("تابحال گروه کالایی ایجاد نکردید."), page)) << DialogHelpers::texts(page).join(" / ").toStdString();
        EXPECT_EQ(captions(page).contains(QStringLiteral("ایجاد گروه کالایی")), !selectMode);
        // Without tags the choice shows no tag section; the full page keeps it for its add button.
        EXPECT_EQ(DialogHelpers::hasText(QStringLiteral("تگها"), page), !selectMode);
        if (!selectMode) {
            Screenshots::save(window().window(), QStringLiteral("select_product_category_empty"));
            D::click(DialogHelpers::button(QStringLiteral("ایجاد گروه کالایی"), page));
            auto* form = qobject_cast<ActivityAddOrEditCategory*>(MyNavi::navi()->currentPage());
            ASSERT_NE(form, nullptr);
            D::retype(form, QStringLiteral("نام گروه کالایی(گروه اصلی)"), QStringLiteral("نوشیدنی"));
            D::save(form);
            // The open page must pick up the saved group by itself; it is still the same widget as
            // before the form.
            ASSERT_EQ(page->arrayAll().size(), 1);
            EXPECT_EQ(page->arrayAll().at(0).name, QStringLiteral("نوشیدنی"));
        }
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

} // namespace
