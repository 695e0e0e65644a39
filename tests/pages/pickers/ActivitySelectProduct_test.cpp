/*
 * Exercises the product picker page through real clicks and key presses on a test window, over a
 * small seeded stock. Each test opens the page with open(), finds lines by product name, taps them
 * and then checks the key list shared with the opener, the recorded answers and the page stack.
 * Single and multiple choice, display settings, type strip, search, shared filter and the two ways
 * of adding a product are covered. The filter and the page roles are static state that outlives a
 * page, so the fixture clears them around the tests.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "kit/Activity.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/SnackBar.h"
#include "kit/list/MyList.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "kit/MyEditText.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/ProductPickHeader.h"
#include "pages/pickers/ProductPickLoader.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "support/TestWindow.h"

namespace {

constexpr qint64 kFood = 20;
constexpr qint64 kDrinks = 21;

class ActivitySelectProductTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The filter belongs to the class and not to a page, so one left by an earlier test would
        // put a filter strip on the pages opened here.
        ActivitySelectProduct::sharedFilter() = {};
        for (const auto& [id, name, type, parent] : std::initializer_list<std::tuple<qint64, const char*, qint64, qint64>>{
                 {kFood, "خوراکی", ProductCategory::GROUP, 0}, {kDrinks, "نوشیدنی", ProductCategory::SUB_GROUP, kFood}})
            StockSeed::added(DB::insert(ProductCategory::TABLE, {{ProductCategory::ID, id}, {ProductCategory::NAME, name},
                                                                 {ProductCategory::TYPE, type}, {ProductCategory::PARENT, parent}}, true));
        // The expected lists below are written in alphabetical order, so the sort has to be fixed
        // before a page loads.
        Settings::setString(ProductPickLoader::SORT_SETTING, "alphabet");
        // The order of these inserts matters: the newest-first test expects pen, juice, water,
        // bread, the reverse of how they are made here.
        bread = product("نان", {{Product::MAIN_GROUP, kFood}, {Product::SELL_PRICE, "12000"}, {Product::UNIT, "عدد"}});
        water = product("آب", {{Product::MAIN_GROUP, kFood}, {Product::SUB_GROUP, kDrinks}, {Product::SELL_PRICE, "5000"}});
        // Juice is an advanced product without a price of its own; the orange SKU below it carries
        // one. In the list it is a header that has to be expanded before orange shows, and only
        // orange's key can be chosen.
        juice = product("آبمیوه", {{Product::MAIN_GROUP, kFood}, {Product::SUB_GROUP, kDrinks}, {Product::IS_ADVANCED_PRODUCT, 1}});
        orange = StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, juice}, {SKU::NAME, "پرتقال"}, {SKU::SELL_PRICE, "9000"}}, true));
        pen = product("خودکار", {{Product::TYPE, 1}, {Product::SELL_PRICE, "3000"}});
    }

    void TearDown() override
    {
        ActivitySelectProduct::sharedFilter() = {};
        // A test may fill these roles with lambdas that capture its local variables by reference;
        // left in place, they would dangle once the test has returned.
        MyNavi::knownPages().selectProductCategory = {};
        MyNavi::knownPages().startCreateNewPoroduct = {};
        AccountFixture::TearDown();
    }

    static qint64 product(const QString& name, const KeyValues& extra = {})
    {
        return StockSeed::product(KeyValues{{Product::NAME, name}} + extra);
    }

    ActivitySelectProduct* open(bool multi, SelectProductArgs args = {})
    {
        args.multi = multi;
        // The callback reads page_ when it runs, not when it is made, so it is fine that page_ is
        // set further down. The flag is combined with its old value, so a single answer given
        // while the page was still on the stack keeps it false.
        args.onChosen = [this](const QStringList& keys) {
            calls_.append(keys);
            pageGoneFirst_ = pageGoneFirst_ && !window_.navi()->pages().contains(page_);
        };
        auto* page = static_cast<ActivitySelectProduct*>(MyNavi::knownPages().selectProduct(args));
        Common::openActivity(page);
        page_ = page;
        TestWindow::settle();
        return page;
    }

    // The built widget of the line showing a row of that name.
    static QWidget* line(const ActivitySelectProduct* page, const QString& name)
    {
        // Lines and rows are numbered separately: a line names its row through line.row, while
        // lineWidget() wants the line's own index. A row inside a collapsed header has no line, so
        // the result is nullptr for it just as for an unknown name.
        const QList<ProductPickList::Line>& lines = page->list().lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (page->list().row(lines[i].row).name == name)
                return page->lineWidget(int(i));
        }
        return nullptr;
    }

    static QStringList shown(const ActivitySelectProduct* page)
    {
        QStringList names;
        for (const ProductPickList::Line& line : page->list().lines())
            names << page->list().row(line.row).name;
        return names;
    }

    static void tap(QWidget* widget)
    {
        // A fatal assertion leaves only this helper, so a missing widget is reported without a
        // click and the calling test carries on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 6));
        TestWindow::settle();
    }

    static QAbstractButton* barButton(const ActivitySelectProduct* page, const QString& name)
    {
        return page->appBar()->findChild<QAbstractButton*>(name);
    }

    // This looks the pointer up in the stack without following it, so it can also be asked after
    // the page has been closed.
    bool isOpen(const ActivitySelectProduct* page) const { return window_.navi()->pages().contains(page); }

    TestWindow window_;
    QList<QStringList> calls_;
    // It starts true and stays so when no answer comes, so it only means something together with a
    // check of calls_.size().
    bool pageGoneFirst_ = true;
    const ActivitySelectProduct* page_ = nullptr;
    qint64 bread = 0, water = 0, juice = 0, orange = 0, pen = 0;
};

TEST_F(ActivitySelectProductTest, SingleChoiceReturnsTheHandedInKeysThenTheTappedOne)
{
    // No product with this key is seeded. It shows that handed-in keys are kept even when the list
    // has no line for them, and that the tapped key is added behind them.
    auto keys = std::make_shared<QStringList>(QStringList{"product999"});
    ActivitySelectProduct* page = open(false, {.selection = keys});
    EXPECT_EQ(page->appBar()->titleText()->text(), "لیست کالاها");
    EXPECT_EQ(page->confirmButton(), nullptr);
    ASSERT_NE(page->typeChoice(), nullptr);
    EXPECT_EQ(page->typeChoice()->value(), -1);
    EXPECT_EQ(barButton(page, "productSettings")->toolTip(), "تنظیمات");
    EXPECT_EQ(barButton(page, "productFilter")->toolTip(), "فیلتر کالا");
    EXPECT_EQ(barButton(page, "productAdd")->toolTip(), "افزودن کالای جدید");
    // Orange is missing here because its header, juice, is still collapsed.
    EXPECT_EQ(shown(page), (QStringList{"آب", "آبمیوه", "خودکار", "نان"}));
    Screenshots::save(window_.window(), "ActivitySelectProduct_flat");

    // A tap on the header of an advanced product only unfolds it; the choice is made, and the page
    // closed, by the tap on the SKU below.
    tap(line(page, "آبمیوه"));
    EXPECT_TRUE(qobject_cast<ProductPickHeader*>(line(page, "آبمیوه"))->expanded());
    tap(line(page, "پرتقال"));
    EXPECT_FALSE(isOpen(page));
    ASSERT_EQ(calls_.size(), 1);
    EXPECT_EQ(calls_.first(), (QStringList{"product999", Product::skuKey(orange)}));
    EXPECT_EQ(*keys, calls_.first()) << "the opener's own list";
    EXPECT_TRUE(pageGoneFirst_);
}

TEST_F(ActivitySelectProductTest, MultipleChoiceChangesTheOpenersListAndLeavingCallsNothing)
{
    auto keys = std::make_shared<QStringList>(QStringList{Product::productKey(bread), "sku123456"});
    QList<QStringList> left;
    ActivitySelectProduct* page = open(true, {.onLeft = [&left](const QStringList& kept) { left << kept; }, .selection = keys});
    ASSERT_NE(page->confirmButton(), nullptr);
    EXPECT_EQ(DialogHelpers::plain(page->confirmButton()->caption()), "اعمال کالاهای انتخابی (2 مورد)")
        << "keys of items the list does not show count too";
    auto* breadTile = qobject_cast<PickTile*>(line(page, "نان"));
    ASSERT_NE(breadTile, nullptr);
    EXPECT_TRUE(breadTile->highlighted());
    EXPECT_TRUE(breadTile->checkBox()->value());

    // The handed-in list changes with each tick: bread, sku123456 becomes bread, sku123456, pen,
    // and then sku123456, pen once bread is unticked. One came and one went, so the caption still
    // counts 2.
    tap(line(page, "خودکار"));
    tap(qobject_cast<PickTile*>(line(page, "نان"))->checkBox());
    EXPECT_EQ(*keys, (QStringList{"sku123456", Product::productKey(pen)}));
    EXPECT_EQ(DialogHelpers::plain(page->confirmButton()->caption()), "اعمال کالاهای انتخابی (2 مورد)");
    Screenshots::save(window_.window(), "ActivitySelectProduct_multiple");

    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(isOpen(page));
    EXPECT_TRUE(calls_.isEmpty());
    EXPECT_EQ(*keys, (QStringList{"sku123456", Product::productKey(pen)}));
    // onLeft may run after the page is already off the stack, so it is waited for. It gets the
    // kept keys, while onChosen stays silent because nothing was confirmed.
    ASSERT_TRUE(QTest::qWaitFor([&left] { return !left.isEmpty(); })) << "the opener hears what the ticks left";
    EXPECT_EQ(left, (QList<QStringList>{{"sku123456", Product::productKey(pen)}}));
}

TEST_F(ActivitySelectProductTest, ConfirmingNothingStaysConfirmingHandsOverTheList)
{
    auto keys = std::make_shared<QStringList>();
    ActivitySelectProduct* page = open(true, {.selection = keys});
    // Confirming an empty list must neither close the page nor answer; the same button works as
    // soon as one line is ticked.
    tap(page->confirmButton());
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), "موردی انتخاب نشده است.");
    EXPECT_TRUE(isOpen(page));
    tap(line(page, "آب"));
    tap(page->confirmButton());
    EXPECT_FALSE(isOpen(page));
    ASSERT_EQ(calls_.size(), 1);
    EXPECT_EQ(calls_.first(), QStringList{Product::productKey(water)});
}

TEST_F(ActivitySelectProductTest, SettingsRowsWriteTheAccountSettingsAndReload)
{
    ActivitySelectProduct* page = open(true);
    tap(barButton(page, "productSettings"));
    EXPECT_TRUE(DialogHelpers::hasText("تنظیمات نمایش"));
    ASSERT_TRUE(DialogHelpers::tapRow("نمایش به ترتیب جدیدترین"));
    // The fallback handed in is empty, so the value can only come from the stored setting. The two
    // boolean checks below likewise pass the opposite of what they expect as the fallback.
    EXPECT_EQ(Settings::getString(ProductPickLoader::SORT_SETTING, {}), "newest");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(shown(page), (QStringList{"خودکار", "آبمیوه", "آب", "نان"}));

    tap(barButton(page, "productSettings"));
    // The check boxes of the dialog are told apart by position alone: 0 is grouping, 1 is the buy
    // price. A new box put before them would shift these indexes.
    auto* group = DialogHelpers::openDialog()->findChildren<MyCheckBox*>().value(0);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->value());
    tap(group);
    EXPECT_TRUE(Settings::getBoolean("activity_select_list_product_group", false));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(shown(page).first(), "خوراکی") << "grouped";

    tap(line(page, "خوراکی"));
    // Checking a whole group reaches into its subgroup: bread sits directly in food, water and
    // juice in drinks. Juice adds the key of its SKU, orange, and not a key of its own. Sets are
    // compared because the order of the keys does not matter here.
    tap(qobject_cast<ProductPickHeader*>(line(page, "خوراکی"))->checkAll());
    EXPECT_EQ(QSet<QString>(page->selectedKeys().begin(), page->selectedKeys().end()),
              (QSet<QString>{Product::productKey(bread), Product::productKey(water), Product::skuKey(orange)}));
    ASSERT_NE(line(page, "نوشیدنی"), nullptr);
    // Water and orange are all that drinks holds, so ticking the parent group has to leave the
    // subgroup's own box ticked as well.
    EXPECT_TRUE(qobject_cast<ProductPickHeader*>(line(page, "نوشیدنی"))->checkAll()->value());
    Screenshots::save(window_.window(), "ActivitySelectProduct_grouped");

    tap(barButton(page, "productSettings"));
    auto* buyPrice = DialogHelpers::openDialog()->findChildren<MyCheckBox*>().value(1);
    ASSERT_NE(buyPrice, nullptr);
    EXPECT_TRUE(buyPrice->value());
    tap(buyPrice);
    EXPECT_FALSE(Settings::getBoolean("activity_select_list_product_buy_price", true));
    // This walks rows() and not lines(), so products inside collapsed groups are checked too.
    for (const ProductPickRow& row : page->list().rows()) {
        if (row.kind == ProductPickRow::Product)
            EXPECT_FALSE(row.info().contains("قیمت خرید")) << row.name.toStdString();
    }
}

TEST_F(ActivitySelectProductTest, ATableNameHidesTheTypeStripAndKeepsItsType)
{
    // Pen is the one product seeded with type 1. The table name fixes that type for the page, so
    // there is no strip to change it with.
    ActivitySelectProduct* page = open(true, {.tableName = "1"});
    EXPECT_EQ(page->typeChoice(), nullptr);
    EXPECT_EQ(shown(page), QStringList{"خودکار"});
}

TEST_F(ActivitySelectProductTest, TypeStripAndSearch)
{
    ActivitySelectProduct* page = open(true);
    // Segment 1 leaves the product of type 1, segment 0 those seeded without a type; before a tap
    // the strip's value is -1 and both kinds are listed.
    tap(page->typeChoice()->segment(1));
    EXPECT_EQ(shown(page), QStringList{"خودکار"});
    tap(page->typeChoice()->segment(0));
    EXPECT_EQ(shown(page), (QStringList{"آب", "آبمیوه", "نان"}));

    QTest::mouseClick(page->appBar()->searchButton(), Qt::LeftButton);
    DialogHelpers::type(page->appBar()->searchField(), "پرتقال");
    TestWindow::settle();
    // Segment 0 is still chosen, and juice was never expanded, yet the search lists the SKU itself
    // without its header.
    EXPECT_EQ(shown(page), QStringList{"پرتقال"}) << "a search sets the type aside";
    page->appBar()->searchField()->selectAll();
    QTest::keyClick(page->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(shown(page), (QStringList{"آب", "آبمیوه", "نان"})) << "clearing it brings the type back";
    EXPECT_TRUE(page->showsList());
}

TEST_F(ActivitySelectProductTest, TheSharedFilterOutlivesThePageAndItsChipsClearIt)
{
    // A stand-in for the group and tag picker, which its own page fills the role with.
    NaviPages::CategoryChoice apply;
    QPointer<Activity> categories;
    // The role hands the apply callback to the test, which can then play the picker: it calls
    // apply() with a group and subgroup and closes the empty page afterwards.
    MyNavi::knownPages().selectProductCategory = [&](NaviPages::CategoryChoice onApply, qint64, qint64, bool selectMode,
                                                     const QList<qint64>&) {
        EXPECT_TRUE(selectMode);
        apply = std::move(onApply);
        categories = new Activity;
        return categories.data();
    };
    ActivitySelectProduct* first = open(true);
    tap(barButton(first, "productFilter"));
    ASSERT_NE(categories, nullptr);
    apply(kFood, kDrinks, {});
    window_.navi()->closePage(categories);
    TestWindow::settle();
    // Bread is in food but in no subgroup, so the drinks part of the filter drops it; pen is in no
    // group at all.
    EXPECT_EQ(shown(first), (QStringList{"آب", "آبمیوه"}));
    ASSERT_NE(first->filterStrip(), nullptr);
    QTest::mouseClick(first->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();

    ActivitySelectProduct* second = open(true);
    ASSERT_NE(second->filterStrip(), nullptr) << "the strip shows the shared filter";
    // All four products are back although the strip is shown: a page takes over the shared filter
    // for display but does not apply it to its first load.
    EXPECT_EQ(shown(second).size(), 4) << "but the first load lists everything";
    Screenshots::save(window_.window(), "ActivitySelectProduct_filter");
    auto* close = second->filterStrip()->findChild<QAbstractButton*>();
    ASSERT_NE(close, nullptr);
    tap(close);
    // The filter held both a group and a subgroup. One tap on the chip sets the main group to 0,
    // which stands for none, and with it the whole strip goes.
    EXPECT_EQ(ActivitySelectProduct::sharedFilter().mainGroup, 0);
    EXPECT_EQ(second->filterStrip(), nullptr) << "no filter, no strip";
}

TEST_F(ActivitySelectProductTest, TheNewProductFlowReloadsTheList)
{
    // This role saves a product and reports its id at once, inside the tap. The page has to read
    // its list again and, although it is a single choice, stay open without treating the new
    // product as chosen.
    MyNavi::knownPages().startCreateNewPoroduct = [](std::function<void(qint64)> done) {
        done(product("تازه"));
    };
    ActivitySelectProduct* page = open(false);
    ASSERT_NE(barButton(page, "productAdd"), nullptr);
    EXPECT_EQ(barButton(page, "productAdd")->toolTip(), "افزودن کالای جدید");
    tap(barButton(page, "productAdd"));
    EXPECT_TRUE(QTest::qWaitFor([page] { return shown(page).contains("تازه"); }));
    EXPECT_TRUE(isOpen(page));
}

TEST_F(ActivitySelectProductTest, TheNewProductEntryAsksTheKindAndListsTheSavedProduct)
{
    // The test puts no replacement into the creation role, so the tap has to lead through the kind
    // dialog to the real form for a simple product.
    ActivitySelectProduct* page = open(false);
    tap(barButton(page, "productAdd"));
    EXPECT_TRUE(DialogHelpers::hasText("انتخاب نوع کالا"));
    ASSERT_TRUE(DialogHelpers::press("کالای ساده"));
    auto* form = qobject_cast<ActivityAddOrEditProduct_normal*>(window_.navi()->currentPage());
    ASSERT_NE(form, nullptr);
    DialogHelpers::type(form->field(QStringLiteral("edtName")), QStringLiteral("کالای تازه"));
    QAbstractButton* save = nullptr;
    // The form may hold several buttons of this name, so the search goes by visibility; should
    // more than one be visible, the last one wins.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>(QStringLiteral("circularButton")))
        if (button->isVisibleTo(form))
            save = button;
    ASSERT_NE(save, nullptr);
    tap(save);
    EXPECT_EQ(window_.navi()->currentPage(), page);
    EXPECT_TRUE(QTest::qWaitFor([page] { return shown(page).contains("کالای تازه"); }));
}

} // namespace
