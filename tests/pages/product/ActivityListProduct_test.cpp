/*
 * Tests the products tab inside a real main page: its order, filters, grid, side panel, dialogs,
 * row menus and reloads. openTab() pushes a new main page and waits for the products to be read on
 * a worker, so a test seeds its data before calling it and waits again after anything that
 * reloads. The list filter is shared by all tabs and outlives them, which is why the fixture
 * clears it around each test. Tests that replace entries among the known pages put them back
 * themselves.
 */
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QContextMenuEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/Inventory.h"
#include "data/sync/Sync.h"
#include "kit/list/PullToSync.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "data/utils/SearchTable.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyText.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "kit/list/MyList.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityArchiveProduct.h"
#include "pages/product/ActivityListProduct.h"
#include "pages/product/ProductListItem.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "pages/product/CatalogueSeed.h"
#include "pages/product/ProductDriver.h"

namespace D = ProductDriver;

namespace {

using CatalogueSeed::product;
using CatalogueSeed::sku;

class ActivityListProductTest : public CataloguePageTest {
protected:
    void SetUp() override
    {
        CataloguePageTest::SetUp();
        // The filter is reached through a shared reference and is not tied to a page, so a choice
        // made in one test would hide products in the next.
        ProductCategory::productListFilter() = {};
    }
    void TearDown() override
    {
        // Cleared here as well, so tests outside this fixture start without a filter too.
        ProductCategory::productListFilter() = {};
        CataloguePageTest::TearDown();
    }


    // The products tab of a new main page, once its products are read.
    ActivityListProduct* openTab()
    {
        // The tab is opened through the main page because it is the main page that creates it;
        // tabPage() gives back the tab now showing. Each call pushes one more main page, which
        // lets a test compare an old tab with a new one.
        auto* main = D::push<ActivityMain>(MyNavi::knownPages().main(NaviPages::Products));
        EXPECT_NE(main, nullptr);
        auto* page = qobject_cast<ActivityListProduct*>(main->tabPage());
        EXPECT_NE(page, nullptr);
        // A failed EXPECT does not stop the function, so the wait is guarded and a null page goes
        // back to the caller.
        if (page != nullptr)
            waitLoaded(page);
        return page;
    }

    static void waitLoaded(ActivityListProduct* page)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 5000);
        TestWindow::settle();
    }

    // Names in the order the list shows them, after filter and search. Comparing the whole list
    // therefore checks order and content at once.
    static QStringList shownNames(const ActivityListProduct* page)
    {
        QStringList names;
        for (const Product_i& p : page->shown())
            names << p.NAME;
        return names;
    }

    // Every text of the side panel of a newly opened products tab.
    QString sidePanelText()
    {
        // The moves must be seeded before this call, as the texts are read from the panel right
        // after the tab has opened.
        ActivityListProduct* page = openTab();
        EXPECT_NE(page->sidePanel(), nullptr);
        return page->sidePanel() != nullptr ? DialogHelpers::texts(page->sidePanel()).join("\n") : QString();
    }

    // The tab of whichever main page is on top now, or null if another kind of page is there. A
    // chip tap pushes a new main page, so the pointer from openTab() no longer names the visible
    // tab afterwards.
    ActivityListProduct* currentTab()
    {
        auto* main = qobject_cast<ActivityMain*>(MyNavi::navi()->currentPage());
        return main != nullptr ? qobject_cast<ActivityListProduct*>(main->tabPage()) : nullptr;
    }
};

} // namespace

TEST_F(ActivityListProductTest, TabTwoListsTheLiveUnarchivedProductsWithTheirCount)
{
    product("نان", {{Product::SELL_PRICE, "12000"}});
    product("شیر", {{Product::TYPE, 1}});
    product("حذف شده", {{Tables::REMOVE, 1}});
    product("آرشیوی", {{Product::ARCHIVE, 1}});
    ActivityListProduct* page = openTab();
    ASSERT_NE(page, nullptr);
    // Without a chosen sort the newest product comes first, so the one seeded last leads. The
    // removed and the archived product are missing from both the list and the count.
    EXPECT_EQ(shownNames(page), (QStringList{"شیر", "نان"}));
    ASSERT_NE(page->countBar(), nullptr);
    EXPECT_TRUE(DialogHelpers::hasText("تعداد کالاها: 2 نوع", page->countBar()));
    ASSERT_NE(page->list()->rowWidget(0), nullptr);
    Screenshots::save(window().window(), QStringLiteral("product_list"));

    // The kind choice keeps only products.
    page->setKind(1);
    EXPECT_EQ(shownNames(page), (QStringList{"شیر"}));
}

TEST_F(ActivityListProductTest, AChipTapOpensTabTwoFilteredAndTheFilterOutlivesTheTab)
{
    const qint64 food = StockSeed::category(ProductCategory::GROUP, "خوراکی");
    product("نان", {{Product::MAIN_GROUP, food}});
    product("خودکار");
    ActivityListProduct* page = openTab();
    ASSERT_EQ(page->shown().size(), 2);
    // Row 1 is the product with a group: it was seeded first and the newest stands on top. The
    // other product has no group and so offers nothing to filter by.
    QWidget* row = page->list()->rowWidget(1);
    ASSERT_NE(row, nullptr);
    QAbstractButton* chip = row->findChild<QAbstractButton*>(QStringLiteral("pill_name"));
    ASSERT_NE(chip, nullptr);
    D::click(chip);
    ActivityListProduct* filtered = currentTab();
    ASSERT_NE(filtered, nullptr);
    // The tap does not filter the old tab in place; it opens another one, and the shared filter
    // carries the group across.
    ASSERT_NE(filtered, page);
    waitLoaded(filtered);
    EXPECT_EQ(shownNames(filtered), (QStringList{"نان"}));
    ASSERT_NE(filtered->filterBar(), nullptr);
    Screenshots::save(window().window(), QStringLiteral("product_list_filtered"));

    // A new main page keeps it, until the chip's close icon clears it.
    ActivityListProduct* again = openTab();
    EXPECT_EQ(shownNames(again), (QStringList{"نان"}));
    // A group of 0 means no group filter. Changing the shared filter redraws nothing by itself, so
    // filter() has to be called to apply it, and the bar goes once no filter is left.
    ProductCategory::productListFilter().group = 0;
    again->filter();
    EXPECT_EQ(again->shown().size(), 2);
    EXPECT_EQ(again->filterBar(), nullptr);
}

TEST_F(ActivityListProductTest, GridAndToggleOnlyPast945AndTheSidePanelOnlyForAdmins)
{
    for (const char* name : {"نان", "شیر", "پنیر"})
        product(name);
    ActivityListProduct* page = openTab();
    // 945 is the last width that still gets the plain list; one pixel more, at 946, turns on the
    // grid and its toggle. Both sides of the limit are tested, so a change from > to >= would
    // show.
    window().window()->resize(945, 700);
    TestWindow::settle();
    ASSERT_EQ(page->width(), 945);
    EXPECT_FALSE(page->showsGrid());
    EXPECT_EQ(page->countBar()->findChild<QToolButton*>(QStringLiteral("productGridToggle")), nullptr);
    EXPECT_NE(page->sidePanel(), nullptr);

    window().window()->resize(946, 700);
    TestWindow::settle();
    EXPECT_TRUE(page->showsGrid());
    QToolButton* toggle = page->countBar()->findChild<QToolButton*>(QStringLiteral("productGridToggle"));
    ASSERT_NE(toggle, nullptr);
    // The list's count box counts products, not the lines of cards that hold them.
    ASSERT_NE(page->list(), nullptr);
    EXPECT_LT(page->list()->rowCount(), 3);
    EXPECT_EQ(page->list()->count(), 3);
    Screenshots::save(window().window(), QStringLiteral("product_list_grid"));
    D::click(toggle);
    EXPECT_FALSE(page->showsGrid());
    // The choice is stored under the login name, so it belongs to one user; "0" stands for the
    // list.
    EXPECT_EQ(MyPreferences::getString(Login::getLoginUserName() + "product_list_or_grid"), "0");

    window().window()->resize(690, 700);
    TestWindow::settle();
    EXPECT_EQ(page->sidePanel(), nullptr);

    // The window is made wide again before the staff login. At 690 the panel is gone for everyone,
    // so only at a width where an admin has it does its absence show that the right is what
    // counts.
    window().window()->resize(946, 700);
    D::staff({{"view_product", 2}});
    ActivityListProduct* staffPage = openTab();
    EXPECT_EQ(staffPage->sidePanel(), nullptr);
}

TEST_F(ActivityListProductTest, NoViewRightShowsOnlyTheNoPermissionPage)
{
    product("نان");
    D::staff({{"view_product", 0}});
    auto* main = D::push<ActivityMain>(MyNavi::knownPages().main(NaviPages::Products));
    auto* page = qobject_cast<ActivityListProduct*>(main->tabPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->shown().isEmpty());
    // With view_product at 0 the list is never built, so list() is null; shown() can still be
    // called and is empty.
    EXPECT_EQ(page->list(), nullptr);
}

TEST_F(ActivityListProductTest, TheSortDialogStoresTheChoiceAndReloads)
{
    product("ب");
    product("الف");
    product("پ");
    ActivityListProduct* page = openTab();
    // The names are seeded in an order that is neither alphabetical nor its reverse, so newest
    // first and sorting by letter give different results.
    EXPECT_EQ(shownNames(page), (QStringList{"پ", "الف", "ب"}));
    page->openSortPopup();
    EXPECT_TRUE(DialogHelpers::hasText("مرتب سازی براساس: "));
    ASSERT_TRUE(DialogHelpers::tapRow("حروف الفبا"));
    waitLoaded(page);
    // The choice is stored as well as applied: 3 is the value of the alphabetical sort.
    EXPECT_EQ(ActivityListProduct::getLastSort(), 3);
    EXPECT_EQ(shownNames(page), (QStringList{"الف", "ب", "پ"}));
}

TEST_F(ActivityListProductTest, NewProductHandsTheNewIdOrZeroAfterCancelling)
{
    QList<qint64> results;
    const auto start = MyNavi::knownPages().startCreateNewPoroduct;
    ASSERT_TRUE(bool(start));

    // The callback gets one answer per start: the new id after a save, or 0 when the form is
    // closed without one. The caller can thus always tell that the form is finished.
    start([&](qint64 id) { results.append(id); });
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("انتخاب نوع کالا"));
    ASSERT_TRUE(DialogHelpers::press("کالای ساده"));
    auto* form = qobject_cast<ActivityAddOrEditProduct_normal*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    MyEditText* name = form->field(QStringLiteral("edtName"));
    ASSERT_NE(name, nullptr);
    DialogHelpers::type(name, QStringLiteral("کالای تازه"));
    D::save(form);
    TestWindow::settle();
    ASSERT_EQ(results.size(), 1);
    EXPECT_GT(results[0], 0);
    EXPECT_EQ(Product::getName(results[0]), "کالای تازه");

    start([&](qint64 id) { results.append(id); });
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press("کالای ساده"));
    QWidget* second = MyNavi::navi()->currentPage();
    // Closing the form stands for cancelling. The second result must arrive all the same, as 0, so
    // the list grows to two entries.
    MyNavi::navi()->closePage(second);
    TestWindow::settle();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[1], 0);
}

TEST_F(ActivityListProductTest, TheMoreDialogOpensTheArchive)
{
    product("نان");
    ActivityListProduct* page = openTab();
    page->openMorePopup();
    EXPECT_TRUE(DialogHelpers::hasText("انبارها"));
    ASSERT_TRUE(DialogHelpers::tapRow("آرشیو کالا"));
    EXPECT_NE(qobject_cast<ActivityArchiveProduct*>(MyNavi::navi()->currentPage()), nullptr);
}

TEST_F(ActivityListProductTest, PullingTheListDownAtItsTopStartsOneSyncThenReloads)
{
    product("نان");
    ActivityListProduct* page = openTab();
    // The start count runs on across tests, so only the difference from this value means anything.
    const int before = Sync::startCount();
    QWidget* viewport = page->list()->viewport();
    const QPoint at = viewport->rect().center();
    // An upward wheel step while the list is already at its top counts as the pull. One product
    // cannot scroll, so the list is at its top from the start.
    QWheelEvent up(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &up);
    EXPECT_TRUE(page->pullToSync()->running());
    // The second step arrives while the first run is still going and must be ignored, otherwise
    // the count would rise by two.
    QWheelEvent again(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &again);
    EXPECT_EQ(Sync::startCount(), before + 1);
    // No server answers here: the run ends in failure, and the page reloads all the same.
    QTRY_VERIFY_WITH_TIMEOUT(!page->pullToSync()->running(), 15000);
    waitLoaded(page);
    EXPECT_EQ(page->shown().size(), 1);
}

TEST_F(ActivityListProductTest, TheSidePanelListsTheNewestInputsAndOutputsWithoutTransfers)
{
    const qint64 bread = product("نان", {{Product::UNIT, "بسته"}});
    StockSeed::move({{InOut::PRODUCT_ID, bread}, {InOut::STORE_ID, 1}, {InOut::INPUT, 7}});
    // A move with a source store is a transfer between stores. Its amount of 9 differs from the
    // real input of 7, so the texts show which of the two was listed.
    StockSeed::move({{InOut::PRODUCT_ID, bread}, {InOut::STORE_ID, 2}, {InOut::FROM_STORE_ID, 1}, {InOut::INPUT, 9}});
    const QString texts = sidePanelText();
    EXPECT_TRUE(texts.contains("آخرین ورودیها"));
    EXPECT_TRUE(texts.contains("نان"));
    EXPECT_TRUE(texts.contains("7 بسته"));
    EXPECT_FALSE(texts.contains("9 بسته"));
    // No output yet.
    EXPECT_TRUE(texts.contains("موردی یافت نشد."));
}

TEST_F(ActivityListProductTest, TheSidePanelShowsSubUnitMovesAsTheStockPageShowsStock)
{
    // Five boxes of 12 in, 30 pieces out: two boxes and six pieces left.
    const qint64 gloves = product("دستکش", {{Product::UNIT, "جعبه"}, {Product::UNIT_SUB, "عدد"}, {Product::ZARIB, 12}});
    StockSeed::move({{InOut::PRODUCT_ID, gloves}, {InOut::STORE_ID, 1}, {InOut::INPUT, 5}});
    StockSeed::move({{InOut::PRODUCT_ID, gloves}, {InOut::STORE_ID, 1}, {InOut::OUTPUT, 30}, {InOut::IS_SUB, 1}});
    const QString texts = sidePanelText();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("product_list_side_panel_sub_units"));
    EXPECT_TRUE(texts.contains("5 جعبه"));
    // The same text is right for two reasons. The panel shows the output itself, 30 pieces = 2 x
    // 12 + 6, and the stock page shows what is left, 5 x 12 - 30 = 30 pieces.
    EXPECT_TRUE(texts.contains("2 جعبه و 6 عدد")) << texts.toStdString();
    EXPECT_EQ(D::stockPageTotal(gloves), "2 جعبه و 6 عدد");
}

TEST_F(ActivityListProductTest, TheSidePanelShowsEachNewestRowWholeAndScrollsWithTheWheel)
{
    // Every move gets its own product, so each name appears in one row only and rowOf() can find
    // the row by it. The moves with i = 5 are the newest of their kind.
    for (int i = 1; i <= 5; ++i) {
        StockSeed::move({{InOut::PRODUCT_ID, product(QStringLiteral("ورودی %1").arg(i))}, {InOut::STORE_ID, 1}, {InOut::INPUT, i}});
        StockSeed::move({{InOut::PRODUCT_ID, product(QStringLiteral("خروجی %1").arg(i))}, {InOut::STORE_ID, 1}, {InOut::OUTPUT, i}});
    }
    ActivityListProduct* page = openTab();
    // The pictures draw the page again at each size: the panel is read after them.
    Screenshots::saveAtSizes(window().window(), QStringLiteral("product_list_side_panel"));
    auto* panel = qobject_cast<QScrollArea*>(page->sidePanel());
    ASSERT_NE(panel, nullptr);
    // Finds a row by the text in it and returns the widget holding that text. It gives null when
    // no text matches, which the caller checks before using it.
    const auto rowOf = [panel](const QString& name) -> QWidget* {
        for (MyText* text : panel->findChildren<MyText*>()) {
            if (text->text().contains(name))
                return text->parentWidget();
        }
        return nullptr;
    };
    // The wheel over the panel scrolls it, ten rows being taller than 600 (a made event goes
    // where the panel reads the wheel: only the system's own climb up from the row).
    TestWindow::settle();
    // If everything fitted, the wheel would have nothing to scroll and the check after it would
    // fail for the wrong reason.
    ASSERT_GT(panel->verticalScrollBar()->maximum(), 0);
    QWidget* viewport = panel->viewport();
    const QPoint at = viewport->rect().center();
    QWheelEvent down(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_GT(panel->verticalScrollBar()->value(), 0);
    // Each kind's newest row, once scrolled to, is whole and under its section's bar.
    for (const QString& newest : {QStringLiteral("ورودی 5"), QStringLiteral("خروجی 5")}) {
        SCOPED_TRACE(newest.toStdString());
        QWidget* row = rowOf(newest);
        ASSERT_NE(row, nullptr);
        panel->ensureWidgetVisible(row, 0, 0);
        TestWindow::settle();
        // The visible region is what remains after all parents have clipped the row. If it equals
        // the row's own rectangle, no edge is cut off.
        EXPECT_EQ(row->visibleRegion().boundingRect(), row->rect());
        QWidget* section = row->parentWidget();
        // Climbs from the row to the expandable section around it, so that the row and the
        // section's bar can be compared in the same coordinates.
        while (section != nullptr && qobject_cast<MyExpandLayout*>(section) == nullptr)
            section = section->parentWidget();
        ASSERT_NE(section, nullptr);
        QWidget* bar = qobject_cast<MyExpandLayout*>(section)->bar();
        // The row's top must lie at or below the bar's bottom edge; a smaller value would mean
        // that the bar covers part of the row.
        EXPECT_GE(row->mapTo(section, QPoint(0, 0)).y(), bar->mapTo(section, QPoint(0, bar->height())).y());
    }
}

TEST_F(ActivityListProductTest, ATapOpensTheProductRecordsTheSearchAndReloadsWhenItCloses)
{
    const qint64 bread = product("نان");
    product("شیر");
    QList<qint64> opened;
    // A guarded pointer, because the navigator closes the page later; it turns null when the page
    // is deleted instead of dangling.
    QPointer<Activity> view;
    MyNavi::knownPages().recordViews.insert(Product::TABLE, [&](qint64 id) {
        opened.append(id);
        view = new Activity;
        return view.data();
    });
    QList<qint64> menus;
    // The product menu already has an entry, so it is kept here and put back at the end. The next
    // test opens that very menu.
    const NaviPages::RecordMenu ownMenu = MyNavi::knownPages().recordMenus.value(Product::TABLE);
    MyNavi::knownPages().recordMenus.insert(Product::TABLE, [&](qint64 id, const RecordMenuArgs&) { menus.append(id); });
    ActivityListProduct* page = openTab();
    QTest::mouseClick(page->appBar()->searchButton(), Qt::LeftButton);
    DialogHelpers::type(page->appBar()->searchField(), "نان");
    // The list may narrow some time after the last keystroke, so the result is waited for rather
    // than read at once.
    QTRY_COMPARE_WITH_TIMEOUT(page->shown().size(), 1, 2000);
    QWidget* row = page->list()->rowWidget(0);
    ASSERT_NE(row, nullptr);

    // A right click and the menu button both open the row menu.
    QContextMenuEvent right(QContextMenuEvent::Mouse, row->rect().center(), row->mapToGlobal(row->rect().center()));
    QCoreApplication::sendEvent(row, &right);
    D::click(row->findChild<QAbstractButton*>(QStringLiteral("productMenu")));
    EXPECT_EQ(menus, (QList<qint64>{bread, bread}));

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() - 4));
    TestWindow::settle();
    EXPECT_EQ(opened, (QList<qint64>{bread}));
    // The word is recorded when a result is opened, under the page's name.
    EXPECT_TRUE(SearchTable::getKeyWords("ActivityListProduct").contains("نان"));
    ASSERT_NE(view, nullptr);
    DB::update(Product::TABLE, {{Product::NAME, "نان تازه"}}, {{Product::ID, bread}}, true);
    MyNavi::navi()->closePage(view);
    // loaded() holds all the products that were read while shown() is still narrowed by the
    // search, so the reload is checked there. Index 1 is the renamed product, since the other one
    // is newer and comes first.
    QTRY_VERIFY_WITH_TIMEOUT(page->loaded().size() == 2 && page->loaded()[1].NAME == "نان تازه", 5000);
    MyNavi::knownPages().recordViews.remove(Product::TABLE);
    MyNavi::knownPages().recordMenus.insert(Product::TABLE, ownMenu);
}

TEST_F(ActivityListProductTest, TheMenuButtonOpensTheProductsOwnRowMenu)
{
    product("نان");
    ActivityListProduct* page = openTab();
    QTRY_COMPARE_WITH_TIMEOUT(page->shown().size(), 1, 2000);
    QWidget* row = page->list()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    D::click(row->findChild<QAbstractButton*>(QStringLiteral("productMenu")));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::texts().contains(QStringLiteral("حذف کالا"))) << DialogHelpers::texts().join(u'|').toStdString();
}

TEST_F(ActivityListProductTest, AChangeElsewhereReloadsTheList)
{
    product("نان");
    ActivityListProduct* page = openTab();
    ASSERT_EQ(page->shown().size(), 1);
    // Nothing is called on the page after this insert: it has to notice the change and read again
    // on its own.
    product("شیر");
    QTRY_COMPARE_WITH_TIMEOUT(page->shown().size(), 2, 5000);
}

TEST_F(ActivityListProductTest, TheStoreFilterShowsThatStoresStockAndItsChipClearsIt)
{
    const qint64 second = StockSeed::store("انبار دوم");
    const qint64 bread = product("نان", {{Product::UNIT, "عدد"}});
    product("شیر");
    StockSeed::move({{InOut::PRODUCT_ID, bread}, {InOut::STORE_ID, second}, {InOut::INPUT, 4}});
    // The move only records the goods coming in; the product's stock is worked out from its moves
    // here, before the tab reads it.
    Inventory::update(bread);
    ActivityListProduct* page = openTab();
    ASSERT_GT(Store::getCount(), 1);
    page->openFilterPopup();
    EXPECT_TRUE(DialogHelpers::hasText("فیلتر براساس"));
    ASSERT_TRUE(DialogHelpers::tapRow("انبار"));
    ASSERT_TRUE(DialogHelpers::tapRow("انبار دوم"));
    EXPECT_EQ(ProductCategory::productListFilter().store, second);
    // The other product has no move in the second store and drops out. The number shown for the
    // remaining one is that store's stock, 4.
    ASSERT_EQ(page->shown().size(), 1);
    EXPECT_EQ(page->shown()[0].INVENTORY, 4);
    ASSERT_NE(page->filterBar(), nullptr);
    EXPECT_NE(page->filterBar()->findChild<QWidget*>(QStringLiteral("storeChip")), nullptr);
}

TEST_F(ActivityListProductTest, DisplaySettingsAreWrittenAtOnceAndApplyReloads)
{
    product("نان");
    ActivityListProduct* page = openTab();
    page->viewSettingPopup();
    EXPECT_TRUE(DialogHelpers::hasText("تنظیمات نمایش"));
    auto* inventory = DialogHelpers::openDialog()->findChild<MyCheckBox*>(QStringLiteral("_show_product_inventory"));
    ASSERT_NE(inventory, nullptr);
    inventory->toggle();
    // The box's object name is also the end of the setting's key, after the login name. The value
    // is already false before the apply button is pressed: that button only makes the list read
    // it.
    EXPECT_EQ(MyPreferences::getPrefrences().getBool(Login::getLoginUserName() + "_show_product_inventory"), false);
    ASSERT_TRUE(DialogHelpers::press("اعمال تغییرات"));
    waitLoaded(page);
    QWidget* row = page->list()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(DialogHelpers::texts(row).join("\n").contains("موجودی"));
}

TEST_F(ActivityListProductTest, LeavingTheTabWhileItLoadsTakesTheWaitOverlayAway)
{
    product("نان");
    ActivityListProduct* page = openTab();
    auto* main = qobject_cast<ActivityMain*>(MyNavi::navi()->currentPage());
    ASSERT_NE(main, nullptr);
    // Starts a new read and goes on without waiting, so the tab can be left while the read may
    // still be running.
    page->refresh();
    // A very quick worker may already be back; then the overlay went with its answer.
    EXPECT_EQ(Waiting::shared().overlay() != nullptr, page->loading());
    // The wait overlay is shared by the whole app and not owned by the tab. If leaving did not
    // take it away, it would stay on top of the next tab.
    main->selectTab(NaviPages::Persons);
    TestWindow::settle();
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
}
