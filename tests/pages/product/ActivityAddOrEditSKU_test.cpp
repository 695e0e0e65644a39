/*
 * Runs the add-and-edit form for a product's SKU against a real database and checks the rows it
 * leaves behind. A fixture seeds one product with two attributes. The tests open the form through
 * the navigator, type into fields looked up by name, save, answer whatever dialog comes up, and
 * then read the sku and in_out tables. Data thus goes from seeded rows to form fields and back to
 * rows, so the seeding and any change of staff rights must come before the page is opened. The
 * cases cover adding, editing, copying, duplicate warnings, a failing write, missing rights and
 * the way in from the selection page.
 */
#include "data/product/SKU_Attribute.h"
#include "core/Common.h"
#include "data/product/SKU_Value.h"
#include "kit/MyAppBar.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/OnlineShopSection.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

// The seeded ids are kept as members because the tests build their expected attribute JSON from
// them.
class SkuFormTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        size = DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, QStringLiteral("سایز")}, {SKU_Attribute::TYPE, 0}}, true);
        large = DB::insert(SKU_Value::TABLE, {{SKU_Value::ATTRIBUTE_ID, size}, {SKU_Value::NAME, QStringLiteral("L")}}, true);
        // VARIABLES lists attribute ids, each led by a '#': with size = 7 it reads "#1#7".
        // Attribute 1 is not seeded here but is already in the database, and it is the one that
        // offers the colours. The order decides the slots, so slot_0 is attribute 1 and slot_1 is
        // the size.
        product = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                      {Product::UNIT, QStringLiteral("دست")},
                                      {Product::VARIABLES, QStringLiteral("#1#%1").arg(size)}});
    }
    // A skuId of 0 opens an empty form for productId. With a skuId the callers pass 0 as the
    // product, and the page takes the product from the SKU's own row.
    ActivityAddOrEditSKU* open(qint64 productId, qint64 skuId = 0, bool copy = false)
    {
        return D::push<ActivityAddOrEditSKU>(MyNavi::knownPages().addOrEditSku(productId, skuId, copy));
    }
    // Clears the field first, so the text replaces a loaded value instead of being added to it. An
    // empty text therefore leaves the field blank.
    static void type(ActivityAddOrEditSKU* page, const QString& name, const QString& text)
    {
        page->field(name)->clear();
        DialogHelpers::type(page->field(name), text);
        TestWindow::settle();
    }
    // A missing row comes back as an empty map, so a test fails on its comparison rather than on
    // reading an empty optional.
    static QVariantMap sku(qint64 id)
    {
        return DB::queryRow(QStringLiteral("SELECT * FROM sku WHERE sku_id = ?"), {id}).value_or(QVariantMap{});
    }
    // Orders by the row's id but returns sku_id, the key by which the other helpers and the form
    // find a SKU.
    static qint64 newest()
    {
        return DB::value(QStringLiteral("SELECT sku_id FROM sku ORDER BY id DESC LIMIT 1")).toLongLong();
    }

    qint64 size{}, large{}, product{};
};

TEST_F(SkuFormTest, ANewSkuWithItsSlotsOpeningStockAndColumns)
{
    auto* page = open(product);
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن زیرشاخه"));
    ASSERT_EQ(page->attributeSlots().size(), 2);
    // The label carries the product's own unit, so this also shows that the product was loaded for
    // a new SKU.
    EXPECT_EQ(page->field(QStringLiteral("edtBuyPrice"))->options().labelText, QStringLiteral("قیمت خرید (دست)"));
    // The values dialog offers the live values, each colour on its edge.
    QTest::mouseClick(page->findChild<MyEditText*>(QStringLiteral("slot_0")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("مقادیر"));
    // The title is counted too: it is the first of the 13 texts, and twelve others follow.
    EXPECT_EQ(DialogHelpers::texts().size(), 13);
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("قرمز")));
    EXPECT_EQ(page->findChild<MyEditText*>(QStringLiteral("slot_0"))->text(), QStringLiteral("قرمز"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("sku_form_new"));

    type(page, QStringLiteral("edtName"), QStringLiteral("بلوز قرمز"));
    type(page, QStringLiteral("edtFirstInventory"), QStringLiteral("5"));
    type(page, QStringLiteral("edtSellPrice"), QStringLiteral("25000"));
    // The barcode goes in with Persian digits and is expected in the table as "123", so the
    // conversion happens between the field and the row.
    page->field(QStringLiteral("edtBarCode"))->setText(QStringLiteral("۱۲۳"));
    D::save(page);
    // Opening stock at buy price 0: the question comes once.
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(QStringLiteral("قیمت خرید کالا وارد نشده است.")));
    DialogHelpers::press(QStringLiteral("ذخیره کن"));
    EXPECT_FALSE(D::isOpen(page));

    const qint64 id = newest();
    const QVariantMap row = sku(id);
    EXPECT_EQ(row.value("product_id").toLongLong(), product);
    // Both attributes are stored, in the product's order. Slot 0 holds the id of the picked
    // colour, while the untouched size slot is written with b = 0 rather than left out.
    EXPECT_EQ(row.value("attributes").toString(),
              QStringLiteral("[{\"a\":1,\"b\":%1},{\"a\":%2,\"b\":0}]")
                  .arg(DB::value(QStringLiteral("SELECT sku_value_id FROM sku_value WHERE name = 'قرمز'")).toLongLong())
                  .arg(size));
    // Amounts are compared as text, so the stored form counts as well: 25000 must be kept as
    // "25000.0", and an empty buy price as "0.0".
    EXPECT_EQ(row.value("sell_price").toString(), QStringLiteral("25000.0"));
    EXPECT_EQ(row.value("buy_price").toString(), QStringLiteral("0.0"));
    EXPECT_EQ(row.value("bar_code").toString(), QStringLiteral("123"));
    EXPECT_EQ(row.value("is_online").toInt(), 0);
    EXPECT_EQ(row.value("online_key_value").toString(), QStringLiteral("[]"));
    EXPECT_EQ(row.value("type").toString(), QStringLiteral("0")) << "type is never written here";
    const QList<QVariantMap> moves = DB::query(QStringLiteral("SELECT product_id, sku_id, input, price, fee, info FROM in_out"));
    // The opening stock of 5 becomes exactly one in_out row tied to the new SKU, and the inventory
    // computed for that SKU must agree with it.
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().value("sku_id").toLongLong(), id);
    EXPECT_EQ(moves.first().value("input").toString(), QStringLiteral("5.0"));
    EXPECT_EQ(moves.first().value("price").toString(), QStringLiteral("0.0"));
    EXPECT_EQ(moves.first().value("fee").toString(), QStringLiteral("0.0"));
    EXPECT_DOUBLE_EQ(Inventory::getSkuInevntorySlow(id, 0), 5);
}

TEST_F(SkuFormTest, EditingKeepsThePairsOfTheProductsAttributesAndWritesNoStock)
{
    // The seeded pairs have unquoted keys, which the form must still read, though it writes them
    // back quoted. Attribute 99 is not among the product's variables, and attribute 1 has no pair
    // yet.
    const qint64 id = DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, QStringLiteral("بلوز L")},
                                              {SKU::ATTRIBUTES, QStringLiteral("[{a:99,b:7},{a:%1,b:%2}]").arg(size).arg(large)},
                                              {SKU::SELL_PRICE, QStringLiteral("1200.0")}}, true);
    auto* page = open(0, id);
    EXPECT_TRUE(page->isEdit());
    EXPECT_EQ(page->productId(), product);
    EXPECT_EQ(page->field(QStringLiteral("edtFirstInventory"))->isVisibleTo(page), false);
    EXPECT_EQ(page->findChild<MyEditText*>(QStringLiteral("slot_1"))->text(), QStringLiteral("L"));
    // The stored "1200.0" is shown grouped and without its decimal part.
    EXPECT_EQ(page->field(QStringLiteral("edtSellPrice"))->text(), QStringLiteral("1,200"));
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));
    // The dropped attribute's pair goes; the new one is stored at 0.
    EXPECT_EQ(sku(id).value("attributes").toString(), QStringLiteral("[{\"a\":1,\"b\":0},{\"a\":%1,\"b\":%2}]").arg(size).arg(large));
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM in_out")), 0);

    // A copy is a new SKU of the same product; the source stays as it was.
    const QVariantMap before = sku(id);
    // The snapshot above is taken after the first save, because that save rewrote the attributes;
    // an earlier one would differ even if the copy left the source alone.
    page = open(0, id, true);
    EXPECT_FALSE(page->isEdit());
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن زیرشاخه"));
    D::save(page);
    // The copy keeps the name of its source, now a sister SKU, so the save stops at a question and
    // nothing is written until it is confirmed.
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("ذخیره کن")));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM sku WHERE product_id = ? AND name = 'بلوز L'"), {product}), 2);
    EXPECT_EQ(sku(id), before);
}

TEST_F(SkuFormTest, DuplicateWarningsAsATable)
{
    const qint64 other = StockSeed::product({{Product::NAME, QStringLiteral("دیگر")}, {Product::PRODUCT_CODE, QStringLiteral("P-9")},
                                             {Product::BAR_CODE, QStringLiteral("900")}});
    // Gives the form's own product a code and a barcode, to tell the two checks apart: its code
    // may be reused by its SKU, its barcode may not.
    DB::exec(QStringLiteral("UPDATE product SET product_code = 'OWN', bar_code = '800' WHERE product_id = ?"), {product});
    const qint64 sister = DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, QStringLiteral("آبی")},
                                                  {SKU::SKU_CODE, QStringLiteral("S-1")}, {SKU::BAR_CODE, QStringLiteral("700")}}, true);
    const qint64 elsewhere = DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, other}, {SKU::NAME, QStringLiteral("سبز")}}, true);
    struct Case {
        const char* what;
        const char* name;
        const char* code;
        const char* barcode;
        const char* warning;  // empty: saved at once
    };
    // Each name is used once, because the rows without a warning are really saved and stay for the
    // later ones. A repeated name would raise the name warning and hide the code or barcode check
    // under test.
    const Case cases[] = {
        {"a sister's name", "آبی", "", "", "قبلا کالایی با این اسم ثبت شده است."},
        {"a name of another product's SKU", "سبز", "", "", ""},
        {"another product's code", "الف", "P-9", "", "کد کالا قبلا استفاده شده است."},
        {"a sister's code", "ب", "S-1", "", "کد کالا قبلا استفاده شده است."},
        {"its own product's code", "پ", "OWN", "", ""},
        {"its own product's barcode", "ت", "", "800", "قبلا کالایی با این بارکد ثبت شده است."},
        {"a sister's barcode in Persian digits", "ث", "", "۷۰۰", "قبلا کالایی با این بارکد ثبت شده است."},
    };
    for (const Case& c : cases) {
        auto* page = open(product);
        type(page, QStringLiteral("edtName"), QString::fromUtf8(c.name));
        type(page, QStringLiteral("edtCode"), QString::fromUtf8(c.code));
        // Set on every pass, also when empty. The last case enters ۷۰۰ against the stored 700, so
        // the digits have to be converted before the lookup and not just before the write.
        page->field(QStringLiteral("edtBarCode"))->setText(QString::fromUtf8(c.barcode));
        D::save(page);
        const QString warning = QString::fromUtf8(c.warning);
        if (warning.isEmpty()) {
            EXPECT_EQ(DialogHelpers::openDialog(), nullptr) << c.what;
            EXPECT_FALSE(D::isOpen(page)) << c.what;
            continue;
        }
        EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(warning)) << c.what;
        // Cancelling closes the warning but not the form, which is then closed by hand so that the
        // next case starts from a fresh page.
        DialogHelpers::press(QStringLiteral("لغو"));
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
    Q_UNUSED(sister);
    Q_UNUSED(elsewhere);

    // Editing a SKU with its own name and code raises nothing.
    auto* page = open(0, sister);
    D::save(page);
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
}

TEST_F(SkuFormTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    // The trigger lets the SKU insert through and aborts the stock insert, so the failure comes in
    // the middle of the save.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON in_out BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open(product);
    type(page, QStringLiteral("edtName"), QStringLiteral("بلوز L"));
    type(page, QStringLiteral("edtFirstInventory"), QStringLiteral("4"));
    // A buy price avoids the question about a missing one, so the save goes straight on to the
    // write.
    type(page, QStringLiteral("edtBuyPrice"), QStringLiteral("300"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->field(QStringLiteral("edtName"))->text(), QStringLiteral("بلوز L"));
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM sku")), 0) << "the SKU goes with its opening stock";
}

TEST_F(SkuFormTest, StaffWithoutTheAddRightSeeOnlyTheNoPermissionPage)
{
    // Only the edit right is given. It must not open the form for a new SKU, and the page must
    // come up without its round button.
    D::staff({{QStringLiteral("edit_product"), 2}});
    auto* page = open(product);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page));
    EXPECT_EQ(D::named(page, QStringLiteral("circularButton")), nullptr);
}

TEST_F(SkuFormTest, TheSelectionPagesAddButtonOpensTheFormForItsProduct)
{
    // The picked callback does nothing, as no row is chosen here. What matters is product_id,
    // which the add button has to hand on to the form.
    auto* list = static_cast<ActivitySelect*>(
        MyNavi::knownPages().select({.kind = "sku", .onPicked = [](const QList<qint64>&) {}, .product_id = product}));
    Common::openActivity(list);
    TestWindow::settle();
    auto* add = list->appBar()->findChild<QAbstractButton*>(QStringLiteral("selectAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("ثبت زیرشاخه جدید"));
    D::click(add);
    auto* form = qobject_cast<ActivityAddOrEditSKU*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->productId(), product);
    EXPECT_FALSE(form->isEdit());
}

} // namespace
