/*
 * Tests the catalogue editor from its form down to the row it writes in the catalog table. A test
 * seeds products or a stored catalogue, opens the editor with an id (0 for a new one), works its
 * named buttons and boxes, saves, and reads single columns back as text. Item keys link the parts:
 * the picker adds them to the page's list, and saving joins them into the content column, each
 * followed by "#".
 */
#include <QTest>
#include <QToolButton>

#include "data/order/Catalog.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/order/ActivityAddOrEditCatalog.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/order/PickDriver.h"
#include "pages/product/CatalogueSeed.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;
namespace Seed = CatalogueSeed;
using H = DialogHelpers;

namespace {

const QString kOnlyAvailable = QStringLiteral("فقط کالاهای موجود نمایش داده شود");
const QString kOrderUnavailable = QStringLiteral("امکان سفارش گیری از کالاهای ناموجود");

class CatalogEditorTest : public CataloguePageTest {
protected:
    ActivityAddOrEditCatalog* open(qint64 id) { return D::push<ActivityAddOrEditCatalog>(new ActivityAddOrEditCatalog(id)); }

    // Writes a catalogue straight to the table, past the editor, so a test can store content that
    // the page itself would not write. Values in extra are added to the id, title and content.
    static qint64 catalog(const QString& content, const KeyValues& extra = {})
    {
        const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
        EXPECT_NE(DB::insert(Catalog::TABLE,
                             KeyValues{{Catalog::ID, id}, {Catalog::TITLE, QStringLiteral("بهاره")}, {Catalog::CONTENT, content}} + extra,
                             true),
                  0);
        return id;
    }
    static QString stored(qint64 id, const QString& column)
    {
        // The column name is put into the SQL text because a placeholder can stand only for a
        // value; the id is bound. The result is text, so numbers are compared as "0" or "1".
        return DB::value(QStringLiteral("SELECT %1 FROM catalog WHERE catalog_id = ?").arg(column), {id}).toString();
    }
    // The only catalogue the test wrote through the page.
    static qint64 newest() { return DB::value(QStringLiteral("SELECT catalog_id FROM catalog ORDER BY id DESC LIMIT 1")).toLongLong(); }

    static MyCheckBox* box(QWidget* page, const QString& caption) { return PickDriver::box(page, caption); }
    static void tick(QWidget* page, const QString& caption) { PickDriver::tick(page, caption); }
    void save(ActivityAddOrEditCatalog* page)
    {
        D::click(D::named(page, QStringLiteral("saveCatalog")));
    }
    // Ticks the picker's rows of these names in order, then confirms.
    void pick(ActivityAddOrEditCatalog* page, const QStringList& names)
    {
        // The button opens the picker on top of the editor, and PickDriver then works on that
        // picker.
        D::click(D::named(page, QStringLiteral("pickCatalogItems")));
        PickDriver::pick(names);
    }
};

TEST_F(CatalogEditorTest, ThreeItemsChosenInOrderAndTheSecondRemovedKeepTheFirstAndThird)
{
    // Seeded as tea, rice, salt but picked as salt, tea, rice, so a list sorted by seeding order
    // would fail the check of the keys.
    const qint64 tea = Seed::product(QStringLiteral("چای"));
    const qint64 rice = Seed::product(QStringLiteral("برنج"));
    const qint64 salt = Seed::product(QStringLiteral("نمک"));
    ActivityAddOrEditCatalog* page = open(0);
    EXPECT_EQ(D::title(page), QStringLiteral("کاتالوگ جدید"));
    EXPECT_TRUE(H::hasText(QStringLiteral("کالایی به کاتالوگ اضافه نشده است."), page));
    D::retype(page, QStringLiteral("عنوان کاتالوگ"), QStringLiteral("کاتالوگ بهار"));
    pick(page, {QStringLiteral("نمک"), QStringLiteral("چای"), QStringLiteral("برنج")});
    ASSERT_EQ(top<ActivityAddOrEditCatalog>(), page);
    EXPECT_EQ(page->keys(), (QStringList{Product::productKey(salt), Product::productKey(tea), Product::productKey(rice)}));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("catalog_editor"));

    // Rows carry their item key as object name. Looking for rowRemove inside this row alone avoids
    // pressing the button of another one.
    QWidget* second = page->list()->findChild<QWidget*>(Product::productKey(tea));
    ASSERT_NE(second, nullptr);
    D::click(D::named(second, QStringLiteral("rowRemove")));
    save(page);

    const qint64 id = newest();
    EXPECT_FALSE(D::isOpen(page));
    // With tea gone the content is the salt key, "#", the rice key, "#": the picking order is kept
    // and the last key has its separator too.
    EXPECT_EQ(stored(id, Catalog::CONTENT), Product::productKey(salt) + u'#' + Product::productKey(rice) + u'#');
    EXPECT_EQ(stored(id, Catalog::IS_ONLINE), QStringLiteral("0"));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("کاتالوگ با موفقیت ثبت شد.")}));
    // The confirmation of a new catalogue offers a button that opens the saved one, which must
    // show the same two keys in the same order.
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده")));
    auto* view = top<ActivityViewCatalog>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->catalogId(), id);
    EXPECT_EQ(view->keys(), (QStringList{Product::productKey(salt), Product::productKey(rice)}));
}

TEST_F(CatalogEditorTest, AStoredContentIsReadTolerantlyAndWrittenBackCanonically)
{
    const qint64 bag = Seed::product(QStringLiteral("کیف"));
    // A SKU belongs to a product, so an advanced product is seeded first and only the key of its
    // SKU goes into the catalogue.
    const qint64 red = Seed::sku(Seed::product(QStringLiteral("کفش"), {{Product::IS_ADVANCED_PRODUCT, 1}}), QStringLiteral("قرمز"));
    const QString bagKey = Product::productKey(bag);
    const QString redKey = Product::skuKey(red);
    // The content starts with a separator, has a doubled one in the middle and none at the end.
    // Reading "#bag##red" must give two keys and no empty ones.
    const qint64 id = catalog(QStringLiteral("#") + bagKey + QStringLiteral("##") + redKey, {{Catalog::IS_ONLINE, 1}, {Catalog::PRICE_ID, 1}});
    ActivityAddOrEditCatalog* page = open(id);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش کاتالوگ"));
    EXPECT_EQ(page->keys(), (QStringList{bagKey, redKey}));
    // A product row can be deleted here, a SKU row cannot; each shows its own name.
    QWidget* bagRow = page->list()->findChild<QWidget*>(bagKey);
    QWidget* redRow = page->list()->findChild<QWidget*>(redKey);
    ASSERT_NE(bagRow, nullptr);
    ASSERT_NE(redRow, nullptr);
    EXPECT_NE(D::named(bagRow, QStringLiteral("rowRemove")), nullptr);
    EXPECT_EQ(D::named(redRow, QStringLiteral("rowRemove")), nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("قرمز"), redRow));
    // The price segment starts from the stored PRICE_ID. Saving without touching it has to leave 1
    // in the column, as checked below.
    EXPECT_EQ(page->findChild<MySegmented*>()->value(), 1);
    save(page);

    // Nothing was changed on the page, yet the content comes back in the regular form: "#bag##red"
    // has become "bag#red#".
    EXPECT_EQ(stored(id, Catalog::CONTENT), bagKey + u'#' + redKey + u'#');
    EXPECT_EQ(stored(id, Catalog::IS_ONLINE), QStringLiteral("1"));
    EXPECT_EQ(stored(id, Catalog::PRICE_ID), QStringLiteral("1"));
    EXPECT_EQ(H::openDialogCount(), 0) << "an edit is not confirmed";
}

TEST_F(CatalogEditorTest, TheTwoStockChoicesAreCoupled)
{
    // The ticks are clicks in order, so a caption named twice is switched on and then off again.
    // The last two fields are the column values expected after saving.
    struct Case {
        const char* name;
        QStringList ticks;
        const char* onlyAvailable;
        const char* orderUnavailable;
    };
    const Case cases[] = {
        {"ordering, then only available: the hidden choice is kept", {kOrderUnavailable, kOnlyAvailable}, "1", "1"},
        {"then only available cleared: both cleared", {kOrderUnavailable, kOnlyAvailable, kOnlyAvailable}, "0", "0"},
        {"ordering alone", {kOrderUnavailable}, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditCatalog* page = open(0);
        D::retype(page, QStringLiteral("عنوان کاتالوگ"), QStringLiteral("انبار"));
        for (const QString& caption : c.ticks)
            tick(page, caption);
        // The box for ordering unavailable goods is missing exactly while only available goods are
        // shown. In the first case it is hidden at this point, but its choice is still saved as 1.
        EXPECT_EQ(box(page, kOrderUnavailable) == nullptr, page->showOnlyAvailable());
        save(page);
        closeDialogs();
        // Every case adds a catalogue to the same table, so the row of this one is found by the
        // highest id; the catalog_id is drawn at random and gives no order.
        const qint64 id = newest();
        EXPECT_EQ(stored(id, Catalog::SHOW_ONLY_AVAILABLE_GOODS), c.onlyAvailable);
        EXPECT_EQ(stored(id, Catalog::ORDER_UNAVAILABLE_GOODS), c.orderUnavailable);
    }
}

TEST_F(CatalogEditorTest, TitlesAndTheEmptyCatalogue)
{
    ActivityAddOrEditCatalog* page = open(0);
    // A new editor has no title yet. Saving must show the message, keep the page open and insert
    // nothing, so the same page can be used for the second half.
    save(page);
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nعنوان کاتالوگ وارد نشده است."));
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT COUNT(*) FROM catalog")), 0);

    // A title of three spaces counts as entered and is stored untrimmed. No item was picked, which
    // does not stop the save either.
    D::retype(page, QStringLiteral("عنوان کاتالوگ"), QStringLiteral("   "));
    D::click(page->findChild<MySegmented*>()->segment(1));
    save(page);
    const qint64 id = newest();
    EXPECT_EQ(stored(id, Catalog::TITLE), QStringLiteral("   "));
    EXPECT_EQ(stored(id, Catalog::CONTENT), QString());
    EXPECT_EQ(stored(id, Catalog::PRICE_ID), QStringLiteral("1"));
}

TEST_F(CatalogEditorTest, TheCatalogueRightIsCheckedOnOpeningAndAgainOnSaving)
{
    D::staff({{QStringLiteral("catalog"), 0}});
    ActivityAddOrEditCatalog* refused = open(0);
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), refused));
    // The refused page is still on the stack, showing the no-access text, and is closed before the
    // rights change.
    MyNavi::navi()->closePage(refused);
    TestWindow::settle();

    D::staff({{QStringLiteral("catalog"), 1}});
    ActivityAddOrEditCatalog* page = open(0);
    D::retype(page, QStringLiteral("عنوان کاتالوگ"), QStringLiteral("فروش"));
    // The right taken away while the page is open.
    Access::setValue(QStringLiteral("catalog"), 0);
    // The form was opened with the right in place, so only a second check at saving can refuse it.
    // The count shows that the refusal comes before the insert.
    save(page);
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(D::count(QStringLiteral("SELECT COUNT(*) FROM catalog")), 0);
}

} // namespace
