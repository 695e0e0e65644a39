/*
 * Drives the catalogue list, the catalogue view and the way from the dashboard to a new catalogue,
 * and checks both the texts on screen and the columns in the catalog table. Rows are seeded
 * straight into the database, pages are opened through MyNavi::knownPages(), and clicks and keys
 * are followed by a settle before anything is read. An open list picks up new, changed and removed
 * rows by itself but not at once, so checks after such a change poll for up to 3 seconds. Where a
 * test loops over cases, the pages it opens have to be closed before the next round counts on what
 * lies on top.
 */
#include <QTest>

#include "core/login/Login.h"
#include "data/order/Catalog.h"
#include "kit/MyGrid.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/order/ActivityAddOrEditCatalog.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/order/ActivitycatalogList.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/product/CatalogueSeed.h"
#include "support/ListSearch.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"

namespace D = ProductDriver;
namespace Seed = CatalogueSeed;
using H = DialogHelpers;

namespace {

class CatalogListTest : public CataloguePageTest {
protected:
    // Writes a catalogue as a user's own entry (the last argument of the insert) and returns its
    // id. The columns in extra are added to id and title, so a test can set contents, price,
    // online state or author. DB::insert gives 0 on failure; that is recorded with EXPECT because
    // gtest's ASSERT cannot be used in a function that returns a value.
    static qint64 catalog(const QString& title, const KeyValues& extra = {})
    {
        const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
        EXPECT_NE(DB::insert(Catalog::TABLE, KeyValues{{Catalog::ID, id}, {Catalog::TITLE, title}} + extra, true), 0);
        return id;
    }
    ActivitycatalogList* openList() { return D::push<ActivitycatalogList>(MyNavi::knownPages().catalogList()); }
    static QStringList titles(const QList<Catalog_i>& rows)
    {
        QStringList shown;
        for (const Catalog_i& row : rows)
            shown << row.TITLE;
        return shown;
    }
    // Finds a row by the object name the list gives it, "catalog_" and the id. The result is null
    // both when the page has no list and when the id is not listed; the removal test waits for
    // that null as the sign that the row is gone.
    static QWidget* row(ActivitycatalogList* page, qint64 id)
    {
        return page->list() != nullptr ? page->list()->findChild<QWidget*>(QStringLiteral("catalog_%1").arg(id)) : nullptr;
    }
    // The texts of a listed catalogue's row, markup removed, one a line.
    static QString rowTexts(ActivitycatalogList* page, qint64 id)
    {
        // A missing row gives an empty string, so a contains check on it fails cleanly, and a
        // polling wait can keep asking while the list is being refreshed.
        QWidget* line = row(page, id);
        return line != nullptr ? H::texts(line).join(u'\n') : QString();
    }
    static void openMenu(ActivitycatalogList* page, qint64 id)
    {
        // Looked up anew for each call, since the list may have replaced its widgets after a
        // refresh. The ASSERT leaves only this helper, not the test, so when the row is missing
        // the failure shows up again at the first check on the menu.
        QWidget* line = row(page, id);
        ASSERT_NE(line, nullptr);
        // The context menu opens by a right click, placed halfway across the row and 10 pixels
        // below its top edge.
        QTest::mouseClick(line, Qt::RightButton, {}, QPoint(line->width() / 2, 10));
        TestWindow::settle();
    }
    // Reads one column of a catalogue from the table, past the page. The column name is pasted
    // into the SQL because names cannot be bound as values, so pass only the column constants; the
    // id is bound.
    static QString stored(qint64 id, const QString& column)
    {
        return DB::value(QStringLiteral("SELECT %1 FROM catalog WHERE catalog_id = ?").arg(column), {id}).toString();
    }
};

TEST_F(CatalogListTest, RowsAreNewestFirstWithTheirItemCountsAndOnlineState)
{
    const qint64 shoe = Seed::product(QStringLiteral("کفش"), {{Product::IS_ADVANCED_PRODUCT, 1}});
    QString content;
    // Contents are one string of keys, each closed by '#'. Three colours of the shoe and two plain
    // products make 5 entries, the number expected beside the title; the shoe itself is not among
    // them, only its SKUs.
    for (const char* colour : {"سفید", "سیاه", "قهوه ای"})
        content += Product::skuKey(Seed::sku(shoe, QString::fromUtf8(colour))) + u'#';
    for (const char* name : {"جوراب", "بند"})
        content += Product::productKey(Seed::product(QString::fromUtf8(name))) + u'#';
    // The empty catalogue is written before the full one, so newest first has to put the full one
    // on top.
    const qint64 empty = catalog(QStringLiteral("خالی"));
    const qint64 full = catalog(QStringLiteral("کفش ها"), {{Catalog::CONTENT, content}, {Catalog::IS_ONLINE, 1}});

    ActivitycatalogList* page = openList();
    EXPECT_EQ(titles(page->arrayToShow()), (QStringList{QStringLiteral("کفش ها"), QStringLiteral("خالی")}));
    EXPECT_TRUE(rowTexts(page, full).contains(QStringLiteral("کفش ها (5 کالا)")));
    EXPECT_TRUE(rowTexts(page, full).contains(QStringLiteral("کاتالوگ آنلاین فعال")));
    EXPECT_TRUE(rowTexts(page, empty).contains(QStringLiteral("خالی (0 کالا)")));
    EXPECT_TRUE(rowTexts(page, empty).contains(QStringLiteral("کاتالوگ آنلاین غیرفعال")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("catalog_list"));

    // A catalogue written elsewhere (a sync) shows without reopening the list.
    catalog(QStringLiteral("تازه"));
    // The refresh comes some time after the insert returns, so the test polls until the count has
    // gone from 2 to 3 and only then looks at the first row.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->arrayToShow().size() == 3; }, 3000));
    EXPECT_EQ(page->arrayToShow().first().TITLE, QStringLiteral("تازه"));
}

TEST_F(CatalogListTest, TheSearchNarrowsTheLoadedRowsAndReadmittedOnesComeLast)
{
    catalog(QStringLiteral("سیب"));
    catalog(QStringLiteral("سیب زرد"));
    catalog(QStringLiteral("موز"));
    ActivitycatalogList* page = openList();
    typeInSearch(page->appBar(), QStringLiteral("سیب ز"));
    EXPECT_EQ(titles(page->arrayToShow()), QStringList{QStringLiteral("سیب زرد")});
    // Two backspaces take the last letter and the space off the search text. What is left is the
    // first word, which the title still on show and the shorter title both contain, so one row
    // stays and one comes back.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(page->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(titles(page->arrayToShow()), (QStringList{QStringLiteral("سیب زرد"), QStringLiteral("سیب")}));

    // A text that no title contains has to leave the page usable: the notice appears in place of
    // the rows and the add button is still there.
    typeInSearch(page->appBar(), QStringLiteral("گلابی"));
    EXPECT_TRUE(page->arrayToShow().isEmpty());
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    EXPECT_TRUE(page->addButton()->isVisible());
    Screenshots::save(window().window(), QStringLiteral("catalog_list_nothing_found"));

    // An empty search admits every loaded row again. Nothing was on show just before, so all three
    // come back together, in the newest first order.
    typeInSearch(page->appBar(), QString());
    EXPECT_EQ(titles(page->arrayToShow()), (QStringList{QStringLiteral("موز"), QStringLiteral("سیب زرد"), QStringLiteral("سیب")}));
}

TEST_F(CatalogListTest, StaffSeeCatalogsByTheirRights)
{
    // Another user's catalogue, by its author column. It is written first, so it comes below the
    // staff user's own one wherever both are listed.
    catalog(QStringLiteral("مال دیگری"), {{Tables::INSERT_BY_USER, QStringLiteral("someone")}});
    struct Case {
        int catalogRight;
        int viewOrder;
        bool refused;
        QStringList rows;
    };
    // Without the catalog right the page is refused, even with view_order at 2. With it,
    // view_order decides the rows: 1 shows the user's own catalogues, 2 shows everybody's.
    const Case cases[] = {
        {0, 2, true, {}},
        {1, 1, false, {QStringLiteral("مال من")}},
        {1, 2, false, {QStringLiteral("مال من"), QStringLiteral("مال دیگری")}},
    };
    // The staff user has to be logged in before the next catalogue is written, so that it counts
    // as that user's own row in the case that shows own rows only.
    D::staff({{QStringLiteral("catalog"), 1}});
    catalog(QStringLiteral("مال من"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewOrder);
        D::staff({{QStringLiteral("catalog"), c.catalogRight}, {QStringLiteral("view_order"), c.viewOrder}});
        ActivitycatalogList* page = openList();
        EXPECT_EQ(H::hasText(QStringLiteral("دسترسی محدود"), page), c.refused);
        if (!c.refused)
            EXPECT_EQ(titles(page->arrayToShow()), c.rows);
        // Each round opens a new page under its own rights, so the page of this round is closed
        // first.
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(CatalogListTest, TheOnlineSwitchFlipsTheFlagAndTheMenuOffersTheOpposite)
{
    // Seeded without an online flag, so the menu has to start with the entry that switches the
    // link on.
    const qint64 id = catalog(QStringLiteral("پاییز"));
    ActivitycatalogList* page = openList();
    openMenu(page, id);
    for (const char* entry : {"لینک آنلاین کاتالوگ", "فعال کردن لینک آنلاین", "نمایش", "ویرایش", "حذف"})
        EXPECT_TRUE(H::hasText(QString::fromUtf8(entry))) << entry;
    Screenshots::save(window().window(), QStringLiteral("catalog_menu"));
    // The sheet stays open after the tap and its entry turns into the opposite one. That is why
    // the second tap further down needs no new call of openMenu.
    ASSERT_TRUE(H::tapRow(QStringLiteral("فعال کردن لینک آنلاین")));
    EXPECT_EQ(stored(id, Catalog::IS_ONLINE), QStringLiteral("1"));
    // Flipping the switch is a change that still has to reach the server, so the row must be
    // marked as not sent right after it.
    EXPECT_EQ(stored(id, Tables::SEND_TO_SERVER), QStringLiteral("0"));
    EXPECT_TRUE(H::hasText(QStringLiteral("غیرفعال کردن لینک آنلاین")));
    // The stored flag changes at once, the row in the list only with its next refresh. The wait
    // cannot end early on the old text: the inactive wording has a prefix before its last word, so
    // it does not contain the active one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(page, id).contains(QStringLiteral("کاتالوگ آنلاین فعال")); }, 3000));

    ASSERT_TRUE(H::tapRow(QStringLiteral("غیرفعال کردن لینک آنلاین")));
    EXPECT_EQ(stored(id, Catalog::IS_ONLINE), QStringLiteral("0"));
    EXPECT_TRUE(H::hasText(QStringLiteral("فعال کردن لینک آنلاین")));
}

TEST_F(CatalogListTest, RemovalFollowsTheOrderEditingRight)
{
    struct Case {
        std::optional<int> editOrder;  // none: the owner
        bool removed;
    };
    // The owner may remove a catalogue without any such right. Staff need edit_order at 2; both 0
    // and 1 are refused.
    const Case cases[] = {{std::nullopt, true}, {0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        // The owner's round shows up as -1 in a failure message, since it has no value for
        // edit_order.
        SCOPED_TRACE(c.editOrder.value_or(-1));
        // The staff login of the previous round would otherwise still hold while this round's
        // catalogue is written. Each round also needs a catalogue of its own, because a removed
        // one no longer appears in the list.
        Login::setLogAsMarketer(false);
        const qint64 id = catalog(QStringLiteral("زمستان"));
        if (c.editOrder)
            D::staff({{QStringLiteral("catalog"), 1}, {QStringLiteral("view_order"), 2}, {QStringLiteral("edit_order"), *c.editOrder}});
        ActivitycatalogList* page = openList();
        openMenu(page, id);
        ASSERT_TRUE(H::tapRow(QStringLiteral("حذف")));
        if (c.removed) {
            // Removal asks first, naming the catalogue, and offers one button. The row is not
            // expected to go before that button is pressed, and then with the next refresh of the
            // list.
            EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف کاتالوگ زمستان"), QStringLiteral("آیا برای حذف کاتالوگ مطمئن هستید؟")}));
            EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("بله")});
            ASSERT_TRUE(H::press(QStringLiteral("بله")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return row(page, id) == nullptr; }, 3000));
        } else {
            // The refusal comes as a message on top of the sheet. Taking the message away must
            // uncover the sheet again; closeDialogs below then closes it for the next round.
            EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
            EXPECT_TRUE(H::hasText(QStringLiteral("حذف"))) << "the sheet stays";
        }
        // Removal sets a mark and keeps the record, so the column can still be read for a
        // catalogue that has left the list.
        EXPECT_EQ(stored(id, Tables::REMOVE), c.removed ? QStringLiteral("1") : QStringLiteral("0"));
        closeDialogs();
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(CatalogListTest, TheViewShowsThePriceAndOpensEachItemsPage)
{
    const qint64 cup = Seed::product(QStringLiteral("لیوان"));
    const qint64 blue = Seed::sku(Seed::product(QStringLiteral("بشقاب"), {{Product::IS_ADVANCED_PRODUCT, 1}}), QStringLiteral("آبی"));
    // The price choice counts from 0: PRICE_ID 1 has to show the second sale price, while a
    // catalogue stored without it shows the first. The contents name one plain product and one
    // SKU, so the view has 2 rows.
    const qint64 id = catalog(QStringLiteral("ظروف"), {{Catalog::PRICE_ID, 1},
                                                      {Catalog::CONTENT, Product::productKey(cup) + u'#' + Product::skuKey(blue) + u'#'}});
    struct Case {
        qint64 id;
        const char* price;
        int rows;
    };
    // The last id was not stored by this test. The view has to open for it all the same, with the
    // first price and the notice that nothing has been added.
    const Case cases[] = {{id, "قیمت فروش دوم", 2}, {catalog(QStringLiteral("ساده")), "قیمت فروش اول", 0}, {99, "قیمت فروش اول", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // recordViews holds a page builder for each table; the one for catalogues is called with
        // the id.
        auto* view = D::push<ActivityViewCatalog>(MyNavi::knownPages().recordViews.value(Catalog::TABLE)(c.id));
        EXPECT_EQ(D::title(view), QStringLiteral("مشاهده کاتالوگ"));
        EXPECT_TRUE(H::hasText(QString::fromUtf8(c.price), view));
        EXPECT_EQ(view->keys().size(), c.rows);
        EXPECT_EQ(H::hasText(QStringLiteral("کالایی به کاتالوگ اضافه نشده است."), view), c.rows == 0);
        // Only the empty views are closed. The full one comes first in the table and stays open,
        // the other two are pushed over it and closed again, so after the loop it is the page on
        // top.
        if (c.rows == 0) {
            MyNavi::navi()->closePage(view);
            TestWindow::settle();
        }
    }
    auto* view = top<ActivityViewCatalog>();
    ASSERT_NE(view, nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("catalog_view"));
    // Rows in the view carry the item's content key as their object name, so the same key that was
    // stored in the contents finds the row.
    QWidget* cupRow = view->list()->findChild<QWidget*>(Product::productKey(cup));
    ASSERT_NE(cupRow, nullptr);
    QTest::mouseClick(cupRow, Qt::LeftButton, {}, QPoint(cupRow->width() / 2, 10));
    TestWindow::settle();
    ASSERT_NE(top<ActivityViewProduct_normal>(), nullptr);
    // The product page has to be closed to bring the view back to the top before its second row is
    // clicked.
    MyNavi::navi()->closePage(currentPage());
    TestWindow::settle();
    QWidget* blueRow = view->list()->findChild<QWidget*>(Product::skuKey(blue));
    ASSERT_NE(blueRow, nullptr);
    QTest::mouseClick(blueRow, Qt::LeftButton, {}, QPoint(blueRow->width() / 2, 10));
    TestWindow::settle();
    // An SKU entry opens the page of that SKU, where the plain product above opened the product
    // page.
    ASSERT_NE(top<ActivityViewSKU>(), nullptr);
}

TEST_F(CatalogListTest, FromTheDashboardANewCatalogueIsListedConfirmedAndViewed)
{
    // Points the program at a local port where nothing listens, so no server answers during this
    // test and the one catalogue comes from the form alone. The variable is set for the lifetime
    // of this object.
    const ScopedEnv offline{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    open(MyNavi::knownPages().main(0));
    QAbstractButton* module = moduleEntry(QStringLiteral("کاتالوگ"));
    ASSERT_NE(module, nullptr);
    D::click(module);
    // This list stays open beneath the form and the view. The same pointer is used at the end to
    // see whether it took in the new catalogue by itself.
    auto* list = top<ActivitycatalogList>();
    ASSERT_NE(list, nullptr);
    D::click(list->addButton());
    auto* form = top<ActivityAddOrEditCatalog>();
    ASSERT_NE(form, nullptr);
    D::retype(form, QStringLiteral("عنوان کاتالوگ"), QStringLiteral("نوروز"));
    D::click(D::named(form, QStringLiteral("saveCatalog")));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("کاتالوگ با موفقیت ثبت شد.")}));
    // The confirmation offers to view what was saved, which has to lead to the view of the new
    // catalogue without going through the list.
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده")));
    auto* view = top<ActivityViewCatalog>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("نوروز"), view));
    MyNavi::navi()->closePage(view);
    TestWindow::settle();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->arrayToShow().size() == 1; }, 3000));
}

} // namespace
