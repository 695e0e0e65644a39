/*
 * Drives the list of stores, together with the form and the view page reached from it. The tests
 * cover which stores a person may see, how the default store is marked and moved, and the way from
 * the product list to a newly added store. Stores are seeded with an owner, because the right to
 * view them can be limited to a person's own. The list reads its rows again after a change, so
 * later states are waited for.
 */
#include <QTest>

#include "data/Tables.h"
#include "data/product/Store.h"
#include "kit/list/MyList.h"
#include "pages/product/ActivityListProduct.h"
#include "pages/product/ProductDriver.h"
#include "pages/store/ActivityAddOrEditStore.h"
#include "pages/store/ActivityStoreList.h"
#include "pages/store/ActivityViewStore.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

class StoreListTest : public ProductPageTest {
protected:
    // The id is chosen by the caller, so the order of the rows is known in advance. An insert that
    // returns 0 has failed and is reported here, before it can show up as a missing row.
    static qint64 store(qint64 id, const QString& name, const QString& owner)
    {
        EXPECT_NE(DB::insert(Store::TABLE, {{Store::ID, id}, {Store::NAME, name}, {Tables::INSERT_BY_USER, owner}}, true), 0);
        return id;
    }
    ActivityStoreList* open() { return D::push<ActivityStoreList>(MyNavi::knownPages().storeList()); }
    static QStringList names(const ActivityStoreList* page)
    {
        QStringList shown;
        for (const Store_i& s : page->arrayAll())
            shown << s.NAME;
        return shown;
    }
    // Returns null when the page was refused and has no list, and also when the store has no row,
    // so callers check it before clicking.
    static QWidget* row(ActivityStoreList* page, qint64 id)
    {
        return page->list() != nullptr ? page->list()->findChild<QWidget*>(QStringLiteral("store_%1").arg(id)) : nullptr;
    }
};

// Opens the same three stores under each level: 0 refuses the page, 1 shows the person's own
// store, and 2 shows all of them, as the owner sees them.
TEST_F(StoreListTest, TheRightToViewStoresDecidesTheRows)
{
    store(500, QStringLiteral("انبار من"), userName());
    store(600, QStringLiteral("انبار دیگری"), QStringLiteral("someone"));
    struct Case {
        std::optional<int> level;  // none: the owner
        bool refused;
        QStringList rows;
    };
    // The initial store comes first, then ids 500 and 600. The names are compared as a list, so
    // the order counts too.
    const QStringList every{QStringLiteral("انبار اولیه"), QStringLiteral("انبار من"), QStringLiteral("انبار دیگری")};
    const Case cases[] = {
        {0, true, {}},
        {1, false, {QStringLiteral("انبار من")}},
        {2, false, every},
        {std::nullopt, false, every},
    };
    for (const Case& c : cases) {
        // Names the level in a failure message; the owner's case, which has none, appears as -1.
        SCOPED_TRACE(c.level.value_or(-1));
        // Goes back to the owner's login before each case. Without it the last case, which sets no
        // level, would still run as the staff member of the case before.
        Login::setLogAsMarketer(false);
        if (c.level)
            D::staff({{QStringLiteral("view_store"), *c.level}});
        ActivityStoreList* page = open();
        EXPECT_EQ(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page), c.refused);
        EXPECT_EQ(page->list() == nullptr, c.refused);
        if (!c.refused)
            EXPECT_EQ(names(page), c.rows);
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(StoreListTest, TheDefaultMarkMovesWithTheMenusDefaultEntry)
{
    const qint64 other = store(700, QStringLiteral("انبار دوم"), userName());
    ActivityStoreList* page = open();
    // Before any choice is made the initial store is the default, and the mark is part of its
    // title text.
    EXPECT_EQ(page->rowTitle(page->arrayAll().at(0)), QStringLiteral("انبار اولیه") + ActivityStoreList::kDefaultMark);
    EXPECT_EQ(page->rowTitle(page->arrayAll().at(1)), QStringLiteral("انبار دوم"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("store_list"));

    QWidget* line = row(page, other);
    ASSERT_NE(line, nullptr);
    // The row's menu opens on a right click; the point only has to lie inside the row.
    QTest::mouseClick(line, Qt::RightButton, {}, QPoint(20, 20));
    TestWindow::settle();
    Screenshots::save(window().window(), QStringLiteral("store_menu"));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("انبار پیش فرض")));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nانبار پیش فرض تنظیم شد."));
    EXPECT_EQ(Store::defStore(), other);
    // The setting is stored at once but the rows are redrawn later. Waiting for the new mark first
    // makes the next check meaningful, since the old mark must be gone from that same drawing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DialogHelpers::hasText(QStringLiteral("انبار دوم") + ActivityStoreList::kDefaultMark, page); }));
    EXPECT_FALSE(DialogHelpers::hasText(QStringLiteral("انبار اولیه") + ActivityStoreList::kDefaultMark, page));
}

TEST_F(StoreListTest, FromTheProductListANewStoreIsConfirmedAndOpened)
{
    auto* products = D::push<QWidget>(MyNavi::knownPages().main(NaviPages::Products));
    ASSERT_NE(products, nullptr);
    D::click(D::named(products, QStringLiteral("productMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("انبارها")));
    ActivityStoreList* list = top<ActivityStoreList>();
    ASSERT_NE(list, nullptr);
    D::click(D::named(list, QStringLiteral("addStore")));
    auto* form = top<ActivityAddOrEditStore>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(D::title(form), QStringLiteral("افزودن انبار"));
    D::retype(form, QStringLiteral("عنوان انبار"), QStringLiteral("انبار شعبه"));
    D::retype(form, QStringLiteral("تلفن انبار"), QStringLiteral("021"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("store_form"));
    D::save(form);

    // The form does not hand back the new id, so it is looked up by name. The initial store has id
    // 1 and a missing row would give 0, so an id above 1 means a store was really added.
    const qint64 id = DB::value(QStringLiteral("SELECT store_id FROM store WHERE name = ?"), {QStringLiteral("انبار شعبه")}).toLongLong();
    ASSERT_GT(id, 1);
    EXPECT_FALSE(D::isOpen(form));
    // After a good save the form has closed and a dialog offers a single button, which leads to
    // the new store.
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("انبار با موفقیت ثبت شد.")}));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("مشاهده")});
    Screenshots::save(window().window(), QStringLiteral("store_saved"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    auto* view = top<ActivityViewStore>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->storeId(), id);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("021"), view));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("store_view"));
    MyNavi::navi()->closePage(view);
    TestWindow::settle();
    // The list stayed open beneath the form and the view page. It must pick up the new store by
    // itself: the initial one and this one make 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->arrayAll().size() == 2; }));
}

} // namespace
