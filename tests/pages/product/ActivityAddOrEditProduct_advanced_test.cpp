/*
 * Exercises the form for an advanced product, a parent that carries a list of attributes and whose
 * SKUs are rows of their own. A test fills the fields, sets the attributes through the picker page
 * or directly, saves, and compares the product row with what was entered. The attributes are
 * stored in one text column as ids, each led by a #, in the order they were ticked. Saving a new
 * product reports its id through a callback and opens its view page, while saving an edit reports
 * nothing.
 */
#include "data/product/SKU_Attribute.h"
#include "kit/MyEditText.h"
#include "pages/product/ActivityAddOrEditProduct_advanced.h"
#include "pages/product/ActivitySelectAttributes.h"
#include "pages/product/ActivityViewProduct_advanced.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class AdvancedProductFormTest : public ProductPageTest {
protected:
    // The callback captures the fixture, so an id lands in savedIds when the form reports a save.
    ActivityAddOrEditProduct_advanced* open(qint64 id = 0)
    {
        return D::push<ActivityAddOrEditProduct_advanced>(
            MyNavi::knownPages().addOrEditProductAdvanced(id, [this](qint64 saved) { savedIds.append(saved); }));
    }
    // A missing row gives an empty map whose values read as 0 or empty text, so a test should also
    // check a column that is expected to hold something else.
    static QVariantMap product(qint64 id)
    {
        return DB::queryRow(QStringLiteral("SELECT name, is_advanced_product, unit, variables, main_group, sub_group, tags, "
                                           "tax, type, buy_price FROM product WHERE product_id = ?"),
                            {id})
            .value_or(QVariantMap{});
    }

    // Stays empty when an existing product is edited.
    QList<qint64> savedIds;
};

TEST_F(AdvancedProductFormTest, ANewParentWithTheAttributesInTheOrderTicked)
{
    // A second attribute is needed beside the one with id 1, which the test uses without seeding
    // it.
    const qint64 size = DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, QStringLiteral("سایز")}}, true);
    auto* page = open();
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن کالای پیشرفته"));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("بلوز سایز 40 رنگ آبی - بلوز سایز 41 رنگ سفید و ..."), page));
    DialogHelpers::type(page->nameField(), QStringLiteral("بلوز"));
    DialogHelpers::type(page->unitField(), QStringLiteral("عدد"));
    DialogHelpers::type(page->taxField(), QStringLiteral("9"));

    QTest::mouseClick(page->findChild<MyEditText*>(QStringLiteral("edtAtrtributes")), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = qobject_cast<ActivitySelectAttributes*>(MyNavi::navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    // The higher id is ticked first on purpose: were size 5, the column would hold #5#1, and
    // sorting by id would give #1#5 and fail.
    picker->toggle(size);
    picker->toggle(1);
    picker->apply();
    TestWindow::settle();
    EXPECT_EQ(page->findChild<MyEditText*>(QStringLiteral("edtAtrtributes"))->text(), QStringLiteral("سایز - رنگ"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("product_advanced_new"));

    D::save(page);
    ASSERT_FALSE(D::isOpen(page));
    ASSERT_EQ(savedIds.size(), 1);
    // A new product stores the tax as typed, 9, without the decimal part that an edit adds.
    const QVariantMap row = product(savedIds.first());
    EXPECT_EQ(row.value("is_advanced_product").toInt(), 1);
    EXPECT_EQ(row.value("variables").toString(), QStringLiteral("#%1#1").arg(size));
    EXPECT_EQ(row.value("tax").toString(), QStringLiteral("9")) << "the tax as typed";
    EXPECT_EQ(row.value("tags").toString(), QString());
    EXPECT_EQ(row.value("main_group").toInt(), 0);
    EXPECT_EQ(row.value("type").toInt(), 0);
    // The new product's own page follows.
    auto* shown = qobject_cast<ActivityViewProduct_advanced*>(MyNavi::navi()->currentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->productId(), savedIds.first());
    EXPECT_EQ(shown->variables(), QStringLiteral("سایز - رنگ"));
}

TEST_F(AdvancedProductFormTest, EditingShowsTheTaxAsANumberAndLeavesTheSkusAlone)
{
    // Id 1 has an attribute row and 777 has none, so the form must cope with a dangling id.
    const qint64 id = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}, {Product::TAX, QStringLiteral("9")},
                                          {Product::VARIABLES, QStringLiteral("#1#777")}});
    const qint64 sku = StockSeed::sku(id);
    const QVariantMap skuBefore = *DB::queryRow(QStringLiteral("SELECT * FROM sku WHERE sku_id = ?"), {sku});
    auto* page = open(id);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش کالا"));
    // The stored 9 is shown as 9.0, and saving writes the shown text back, so a tax nobody touched
    // still changes from 9 to 9.0 in the table.
    EXPECT_EQ(page->taxField()->text(), QStringLiteral("9.0"));
    // An attribute without a row gives an empty name in the join.
    EXPECT_EQ(page->attributesText(), QStringLiteral("رنگ - "));
    EXPECT_FALSE(DialogHelpers::hasText(QStringLiteral("راهنما"), page));
    // Replaces the whole list without going through the picker, so #1#777 shrinks to #1.
    page->setAttributes({1});
    D::save(page);
    ASSERT_FALSE(D::isOpen(page));
    EXPECT_TRUE(savedIds.isEmpty());
    const QVariantMap row = product(id);
    EXPECT_EQ(row.value("tax").toString(), QStringLiteral("9.0"));
    EXPECT_EQ(row.value("variables").toString(), QStringLiteral("#1"));
    EXPECT_EQ(*DB::queryRow(QStringLiteral("SELECT * FROM sku WHERE sku_id = ?"), {sku}), skuBefore);
}

TEST_F(AdvancedProductFormTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    const qint64 id = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    // An edit saves with an UPDATE, so the trigger has to sit on that statement; one on INSERT
    // would not fire.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON product BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open(id);
    page->nameField()->clear();
    DialogHelpers::type(page->nameField(), QStringLiteral("بلوز"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("بلوز"));
    // This is the name the seeded product started with, which the refused save must leave in
    // place.
    EXPECT_EQ(product(id).value("name").toString(), QStringLiteral("کالا"));
}

TEST_F(AdvancedProductFormTest, TheNameWarningCountsSimpleProductsButNotItself)
{
    const qint64 self = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1}});
    auto* page = open(self);
    // The product's own row carries the same name, so this save would raise the warning if the
    // check did not leave out the product being edited.
    D::save(page);
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
    EXPECT_FALSE(D::isOpen(page));

    // Seeded without the advanced flag, so the warning below has to come from a simple product.
    StockSeed::product({{Product::NAME, QStringLiteral("شلوار")}});
    page = open();
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nنام کالا وارد نشده است."));
    DialogHelpers::type(page->nameField(), QStringLiteral("شلوار"));
    D::save(page);
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(QStringLiteral("قبلا کالایی با این اسم ثبت شده است.")));
    // Accepting the warning carries on with the same save; no second click on save is needed.
    DialogHelpers::press(QStringLiteral("ذخیره کن"));
    EXPECT_FALSE(D::isOpen(page));
    // The seeded product and the new one: the table itself does not insist on unique names.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product WHERE name = 'شلوار'")), 2);
}

} // namespace
