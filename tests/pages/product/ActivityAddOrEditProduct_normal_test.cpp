/*
 * Exercises the form for a simple product: its numbers, units, opening stock, formula, group, tags
 * and online details. The tests type into fields found by name, press save, answer the warnings
 * that follow, and compare the stored rows with the input. A save may write more than the product
 * row, since opening stock adds in_out rows from which the inventory follows. The form has three
 * modes: new, edit, and copy, which starts from an existing product but saves a new one. Ids of
 * newly saved products arrive through a callback, and later queries use them to find the row.
 */
#include "data/product/InOut.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/SegmentSwitch.h"
#include "kit/MyBtn.h"
#include "kit/MyTag.h"
#include "kit/tag_selector/MyTagSelector.h"
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityProduction.h"
#include "pages/product/ActivitySelectProductCategory.h"
#include "pages/product/OnlineShopSection.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class ProductFormTest : public ProductPageTest {
protected:
    // With copy set, id names the product whose values fill a form that still saves a new product.
    // The callback captures the fixture and collects the reported ids.
    ActivityAddOrEditProduct_normal* open(qint64 id = 0, bool copy = false)
    {
        return D::push<ActivityAddOrEditProduct_normal>(MyNavi::knownPages().addOrEditProduct(
            id, copy, [this](qint64 saved) { savedIds.append(saved); }));
    }
    // Replaces the field's text instead of adding to it. The field is looked up by name on each
    // call, so callers need not hold a pointer while keystrokes redraw the form. An unknown name
    // fails the assertion and leaves this helper, but the calling test goes on.
    static void type(ActivityAddOrEditProduct_normal* page, const QString& name, const QString& text)
    {
        MyEditText* field = page->field(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->clear();
        DialogHelpers::type(field, text);
        TestWindow::settle();
    }
    // The column list is pasted into the SQL text, while the id is bound. A missing row gives an
    // empty map, whose values read as empty text or 0.
    static QVariantMap product(const QString& columns, qint64 id)
    {
        return DB::queryRow(QStringLiteral("SELECT %1 FROM product WHERE product_id = ?").arg(columns), {id})
            .value_or(QVariantMap{});
    }
    // Flips the box, so a second call switches the sub-unit off again. The box is found by its
    // caption among the visible ones, and the test fails if there is none.
    static void tickSub(ActivityAddOrEditProduct_normal* page)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>()) {
            if (box->isVisibleTo(page) && box->caption() != nullptr
                && box->caption()->text() == QStringLiteral("این کالا واحد فرعی دارد")) {
                box->toggle();
                TestWindow::settle();
                return;
            }
        }
        FAIL() << "no sub-unit box";
    }

    // Edits add nothing here, so last() may be read only after a new product or a copy has been
    // saved.
    QList<qint64> savedIds;
};

TEST_F(ProductFormTest, NumbersAreStoredInTheirShortestForm)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Empty and unreadable input both become 0.0, whole numbers gain a .0, and Persian digits are
    // converted: ۱۲۳ is stored as 123.0.
    const Case cases[] = {{"", "0.0"}, {"25000", "25000.0"}, {"12.5", "12.5"}, {"۱۲۳", "123.0"}, {"abc", "0.0"}};
    for (const Case& c : cases) {
        auto* page = open();
        // The typed text is added to the name to make it different in each round; a repeated name
        // would raise the duplicate warning and hold up the save.
        type(page, QStringLiteral("edtName"), QStringLiteral("کالا ") + QString::fromUtf8(c.typed));
        type(page, QStringLiteral("edtSellPrice"), QString::fromUtf8(c.typed));
        type(page, QStringLiteral("edtTax"), QString::fromUtf8(c.typed));
        D::save(page);
        ASSERT_FALSE(D::isOpen(page)) << c.typed;
        const QVariantMap row = product(QStringLiteral("sell_price, tax, buy_price"), savedIds.last());
        EXPECT_EQ(row.value("sell_price").toString(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(row.value("tax").toString(), QString::fromUtf8(c.stored)) << c.typed;
        // The buy price is never typed, so it shows that an untouched number is stored as 0.0 and
        // not as empty text.
        EXPECT_EQ(row.value("buy_price").toString(), QStringLiteral("0.0")) << c.typed;
    }
}

TEST_F(ProductFormTest, ANewProductWithItsOpeningStockInEitherUnit)
{
    struct Case {
        const char* name;
        bool sub;
        const char* main;
        const char* subStock;
        // The in_out rows expected for the product, in the order they are written: main unit
        // first, then sub-unit.
        QList<std::pair<double, int>> rows;  // input, is_sub
    };
    const Case cases[] = {
        {"بدون موجودی", false, "", "", {}},
        {"اصلی", false, "10", "", {{10, 0}}},
        {"هر دو", true, "10", "24", {{10, 0}, {24, 1}}},
        // The sub-unit field keeps its text once the box is cleared, but no row is written.
        {"فرعی خاموش", false, "", "24", {}},
    };
    for (const Case& c : cases) {
        auto* page = open();
        type(page, QStringLiteral("edtName"), QString::fromUtf8(c.name));
        // Opening stock without a buy price raises a warning that would keep the page open.
        type(page, QStringLiteral("edtBuyPrice"), QStringLiteral("1000"));
        // The sub-unit's price can be typed before the box is ticked, and it is still the price
        // used for the sub-unit's stock row.
        type(page, QStringLiteral("edtBuyPrice_sub"), QStringLiteral("50"));
        // The last case also ticks the box, fills the factor and the sub-unit stock, and then
        // clears the box. That leaves text behind in fields which no longer apply.
        if (c.sub || QString::fromUtf8(c.subStock).size() > 0) {
            tickSub(page);
            type(page, QStringLiteral("edtZarib"), QStringLiteral("24"));
            type(page, QStringLiteral("edtFirstInventory_sub"), QString::fromUtf8(c.subStock));
            if (!c.sub)
                tickSub(page);
        }
        type(page, QStringLiteral("edtFirstInventory"), QString::fromUtf8(c.main));
        D::save(page);
        ASSERT_FALSE(D::isOpen(page)) << c.name;
        const qint64 id = savedIds.last();
        const QVariantMap row = product(QStringLiteral("zarib, is_advanced_product, type, formula, send_to_server"), id);
        // The factor follows the box and not the field: 24 is typed in the last case too, but with
        // the box off the column stays empty.
        EXPECT_EQ(row.value("zarib").toString(), c.sub ? QStringLiteral("24.0") : QString()) << c.name;
        EXPECT_EQ(row.value("is_advanced_product").toInt(), 0);
        EXPECT_EQ(row.value("formula").toString(), QString()) << "a raw material has no formula";
        const QList<QVariantMap> moves = DB::query(QStringLiteral("SELECT input, is_sub, price, fee, info, store_id, year "
                                                                  "FROM in_out WHERE product_id = ? ORDER BY id"),
                                                   {id});
        ASSERT_EQ(moves.size(), c.rows.size()) << c.name;
        for (qsizetype i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves.at(i).value("input").toDouble(), c.rows.at(i).first);
            EXPECT_EQ(moves.at(i).value("is_sub").toInt(), c.rows.at(i).second);
            // A row carries the price of its own unit: the 10 in the main unit go in at 1000.0 and
            // the 24 in the sub-unit at 50.0.
            const QString price = c.rows.at(i).second == 1 ? QStringLiteral("50.0") : QStringLiteral("1000.0");
            EXPECT_EQ(moves.at(i).value("price").toString(), price);
            EXPECT_EQ(moves.at(i).value("fee").toString(), price);
            EXPECT_EQ(moves.at(i).value("info").toString(), QStringLiteral("موجودی اولیه"));
            EXPECT_EQ(moves.at(i).value("store_id").toLongLong(), Store::defStore());
        }
        // The stock follows at once.
        double main = 0;
        double sub = 0;
        for (const auto& [input, isSub] : c.rows)
            (isSub == 1 ? sub : main) += input;
        // SQLite's total() gives 0.0 when no row matches, where sum() would give NULL, so the
        // cases without stock can be compared like the others.
        const QVariantMap stock = DB::queryRow(QStringLiteral("SELECT total(input - output) AS main, "
                                                              "total(sub_input - sub_output) AS sub FROM inventory "
                                                              "WHERE product_id = ?"),
                                               {id}).value_or(QVariantMap{});
        EXPECT_EQ(stock.value("main").toDouble(), main) << c.name;
        EXPECT_EQ(stock.value("sub").toDouble(), sub) << c.name;
    }
}

TEST_F(ProductFormTest, UnitsFollowEachKeystroke)
{
    auto* page = open();
    // With no unit typed, the label falls back to a default unit name. Once the sub-unit is on,
    // the two prices need telling apart, so the labels change to the words for main unit and
    // sub-unit.
    EXPECT_EQ(page->field(QStringLiteral("edtBuyPrice"))->options().labelText, QStringLiteral("قیمت خرید (عدد)"));
    tickSub(page);
    EXPECT_EQ(page->field(QStringLiteral("edtBuyPrice"))->options().labelText, QStringLiteral("قیمت خرید (واحد اصلی)"));
    EXPECT_EQ(page->field(QStringLiteral("edtBuyPrice_sub"))->options().labelText, QStringLiteral("قیمت خرید (واحد فرعی)"));
    // Each keystroke draws the form again where it was scrolled to.
    const auto scrolled = [page] {
        QWidget* at = page->field(QStringLiteral("edtUnit"));
        while (at != nullptr && qobject_cast<QScrollArea*>(at) == nullptr)
            at = at->parentWidget();
        return at != nullptr ? static_cast<QScrollArea*>(at)->verticalScrollBar() : nullptr;
    };
    ASSERT_NE(scrolled(), nullptr);
    scrolled()->setValue(scrolled()->maximum());
    page->field(QStringLiteral("edtUnit"))->setFocus();
    TestWindow::settle();
    // Read after the focus has been set, because focusing a field may itself move the scroll
    // position.
    const int position = scrolled()->value();
    // At position 0 the comparison below would also pass for a form that jumps to the top on each
    // redraw.
    ASSERT_GT(position, 0);
    type(page, QStringLiteral("edtUnit"), QStringLiteral("کارتن"));
    EXPECT_EQ(scrolled()->value(), position);
    EXPECT_EQ(page->field(QStringLiteral("edtFirstInventory"))->options().labelText, QStringLiteral("موجودی اولیه (کارتن)"));
    // The main unit alone is not enough for the hint; it appears below once the sub-unit and the
    // factor are filled in too.
    EXPECT_TRUE(page->hint().isEmpty());
    type(page, QStringLiteral("edtUnit_sub"), QStringLiteral("عدد"));
    type(page, QStringLiteral("edtZarib"), QStringLiteral("12"));
    // The hint is returned with its bold marks still in the text.
    EXPECT_EQ(page->hint(), QStringLiteral("هر کارتن معادل است با <bold>12<//bold> عدد"));
    EXPECT_EQ(page->field(QStringLiteral("edtSellPrice_sub"))->options().labelText, QStringLiteral("قیمت فروش (عدد)"));
    // The field being typed in keeps the keyboard through the redraws.
    EXPECT_EQ(QApplication::focusWidget(), page->field(QStringLiteral("edtZarib")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("product_form_new"));

    // A made product has no sub-unit and asks for its formula.
    QTest::mouseClick(page->findChild<SegmentSwitch*>(QStringLiteral("typeSwitch"))->segment(1), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(page->type(), 1);
    EXPECT_FALSE(page->hasSub());
    type(page, QStringLiteral("edtName"), QStringLiteral("کیک"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nمواد اولیه برای محصول نهایی تعیین نشده است."));
}

// The factor's first digit brings the units' hint in a line kept for it: the fields under
// it stay where the next click aims.
TEST_F(ProductFormTest, TheFieldsUnderTheUnitsStayPutAsTheHintComes)
{
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        // Adds the window width to any failure message, which tells the two rounds apart.
        SCOPED_TRACE(size.width());
        window().window()->resize(size);
        auto* page = open();
        tickSub(page);
        type(page, QStringLiteral("edtUnit"), QStringLiteral("کارتن"));
        type(page, QStringLiteral("edtUnit_sub"), QStringLiteral("عدد"));
        // Positions are taken relative to the page, so they do not depend on where the window
        // sits, but a shift in layout or scrolling would show.
        const auto at = [page](const char* name) { return page->field(QString::fromLatin1(name))->mapTo(page, QPoint(0, 0)); };
        // Measured after both units are named and before the factor is typed, so the arrival of
        // the hint is the change between the two measurements.
        const QPoint opening = at("edtFirstInventory");
        const QPoint price = at("edtBuyPrice");
        type(page, QStringLiteral("edtZarib"), QStringLiteral("1"));
        EXPECT_EQ(page->hint(), QStringLiteral("هر کارتن معادل است با <bold>1<//bold> عدد"));
        EXPECT_EQ(at("edtFirstInventory"), opening);
        EXPECT_EQ(at("edtBuyPrice"), price);
        // The next round needs a form that is laid out afresh for the other window size and has no
        // factor yet.
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ProductFormTest, AMadeProductStoresItsFormulaAndNoFactor)
{
    // The 40 given here comes back as the fee of 40.0 in the stored formula.
    const qint64 flour = StockSeed::product({{Product::NAME, QStringLiteral("آرد")}, {Product::SELL_PRICE, 40}});
    auto* page = open();
    type(page, QStringLiteral("edtName"), QStringLiteral("نان"));
    // The sub-unit and a factor of 10 are set while the product is still a raw material, so the
    // empty factor checked below shows that changing the type discards them.
    tickSub(page);
    type(page, QStringLiteral("edtZarib"), QStringLiteral("10"));
    page->setType(1);
    // The formula page works on its own copy and hands its rows back.
    QTest::mouseClick(page->findChild<MyEditText*>(QStringLiteral("edtFormula")), Qt::LeftButton);
    TestWindow::settle();
    auto* production = qobject_cast<ActivityProduction*>(MyNavi::navi()->currentPage());
    ASSERT_NE(production, nullptr);
    production->addItems({Product::productKey(flour)});
    production->confirm();
    TestWindow::settle();
    ASSERT_EQ(page->formula().size(), 1);
    // The field shows how many rows the formula has, here 1, and not their names.
    EXPECT_EQ(page->findChild<MyEditText*>(QStringLiteral("edtFormula"))->text(), QStringLiteral(" (1 مورد انتخاب شده) "));
    Screenshots::save(window().window(), QStringLiteral("product_form_made"));
    D::save(page);
    ASSERT_FALSE(D::isOpen(page));
    const QVariantMap row = product(QStringLiteral("type, formula, zarib"), savedIds.last());
    EXPECT_EQ(row.value("type").toInt(), 1);
    EXPECT_EQ(row.value("zarib").toString(), QString());
    // The formula is compared as text, so the order of the keys and the written form of the
    // numbers matter: 40 must appear as 40.0 and the count as 1.0. The flour's id takes the place
    // of %1.
    EXPECT_EQ(row.value("formula").toString(),
              QStringLiteral("[{\"product_id\":%1,\"sku_id\":0,\"service_id\":0,\"inout_id\":0,\"fee\":40.0,\"count\":1.0,"
                             "\"isSub\":false,\"service_fix_price\":0.0,\"store_id\":1}]")
                  .arg(flour));
}

TEST_F(ProductFormTest, WarningsComeInOrderAndEachIsPassedOnItsOwn)
{
    // One stored product shares the name, the code and the barcode, so a single save runs into all
    // three duplicate warnings.
    StockSeed::product({{Product::NAME, QStringLiteral("پیچ")}, {Product::PRODUCT_CODE, QStringLiteral("P1")},
                        {Product::BAR_CODE, QStringLiteral("6260000000001")}});
    auto* page = open();
    type(page, QStringLiteral("edtName"), QStringLiteral("پیچ"));
    type(page, QStringLiteral("edtCode"), QStringLiteral("P1"));
    // Persian digits are compared as they are stored.
    page->field(QStringLiteral("edtBarCode"))->setText(QStringLiteral("۶۲۶۰۰۰۰۰۰۰۰۰۱"));
    // Stock with no buy price beside it is what brings up the second warning.
    type(page, QStringLiteral("edtFirstInventory"), QStringLiteral("5"));

    // The order is the one in which the form raises them, and the loop below relies on it.
    const QStringList expected{
        QStringLiteral("قبلا کالایی با این اسم ثبت شده است. آیا مایل هستید ذخیره شود؟"),
        QStringLiteral("قیمت خرید کالا وارد نشده است."),
        QStringLiteral("کد کالا قبلا استفاده شده است. آیا مایل هستید ذخیره شود؟"),
        QStringLiteral("قبلا کالایی با این بارکد ثبت شده است. آیا مایل هستید ذخیره شود؟"),
    };
    // "لغو" leaves every warning on: the first comes again.
    D::save(page);
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(expected.at(0)));
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{QStringLiteral("ذخیره کن"), QStringLiteral("لغو")}));
    DialogHelpers::press(QStringLiteral("لغو"));
    // A cancelled save starts over from the first warning. The dialog opened here is also the one
    // the loop finds in its first round.
    D::save(page);
    EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(expected.at(0)));
    // Accepting a warning brings up the next without another click on save, so round i sees
    // expected.at(i), and accepting the fourth completes the save.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(DialogHelpers::texts().join(u' ').contains(expected.at(i))) << i;
        if (i == 3)
            EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("هشدار"));
        DialogHelpers::press(QStringLiteral("ذخیره کن"));
    }
    EXPECT_FALSE(D::isOpen(page));
    // The barcode was entered in Persian digits and is stored in Latin ones, the form in which it
    // was compared.
    EXPECT_EQ(product(QStringLiteral("bar_code"), savedIds.last()).value("bar_code").toString(), QStringLiteral("6260000000001"));
}

TEST_F(ProductFormTest, EditingWritesNoStockAndAProductsOwnValuesRaiseNoWarning)
{
    // Seeded with a name, code and barcode that no other product has, so a warning on save could
    // come just from the product matching itself. The stored factor of 12.0 is what makes the form
    // open with the sub-unit on.
    const qint64 id = StockSeed::product({{Product::NAME, QStringLiteral("کیک")}, {Product::PRODUCT_CODE, QStringLiteral("K1")},
                                          {Product::BAR_CODE, QStringLiteral("123")}, {Product::TYPE, 1},
                                          {Product::FORMULA, QStringLiteral("[{\"product_id\":5}]")},
                                          {Product::ZARIB, QStringLiteral("12.0")}, {Product::SELL_PRICE, QStringLiteral("25000.0")}});
    auto* page = open(id);
    EXPECT_TRUE(page->isEdit());
    EXPECT_TRUE(page->hasSub());
    // Opening stock belongs to a new product; on an edit the field still exists but is hidden.
    EXPECT_EQ(page->field(QStringLiteral("edtFirstInventory"))->isVisibleTo(page), false);
    // The stored 25000.0 is shown with a thousands separator and without its empty decimal part.
    EXPECT_EQ(page->field(QStringLiteral("edtSellPrice"))->text(), QStringLiteral("25,000"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("product_form_edit"));
    // Back to a raw material: the formula empties; a factor of 0 with the sub-unit on is refused.
    page->setType(0);
    type(page, QStringLiteral("edtZarib"), QStringLiteral("0"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nضریب واحد فرعی نمیتواند صفر باشد."));
    type(page, QStringLiteral("edtZarib"), QStringLiteral("6"));
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_TRUE(savedIds.isEmpty()) << "an edit hands back nothing";
    const QVariantMap row = product(QStringLiteral("type, formula, zarib, name, is_advanced_product"), id);
    EXPECT_EQ(row.value("type").toInt(), 0);
    EXPECT_EQ(row.value("formula").toString(), QString());
    // The 6 typed after the refused 0 is stored as 6.0, in the same form as the other numbers.
    EXPECT_EQ(row.value("zarib").toString(), QStringLiteral("6.0"));
    // The seeded product came without stock rows, so any row found here would have been written by
    // the edit.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM in_out")), 0);
}

TEST_F(ProductFormTest, ACopyIsANewProductAndLeavesItsSourceAlone)
{
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
    const qint64 tag = StockSeed::category(ProductCategory::TAG, QStringLiteral("حراج"));
    // Tags are stored as ids each followed by a #, so a tag with id 3 reads 3#. The attributes of
    // an advanced product put the mark in front instead.
    const qint64 source = StockSeed::product({{Product::NAME, QStringLiteral("سیب")}, {Product::MAIN_GROUP, group},
                                              {Product::TAGS, QStringLiteral("%1#").arg(tag)},
                                              {Product::ONLINE_KEY_VALUE, QStringLiteral("[{\"رنگ\":\"قرمز\"}]")}});
    const QVariantMap before = *DB::queryRow(QStringLiteral("SELECT * FROM product WHERE product_id = ?"), {source});
    auto* page = open(source, true);
    // A copy counts as a new product although it was opened with an existing id; the title and the
    // visible opening stock field follow from that.
    EXPECT_FALSE(page->isEdit());
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن کالا"));
    EXPECT_TRUE(page->field(QStringLiteral("edtFirstInventory"))->isVisibleTo(page));
    D::save(page);
    // The copy keeps its source's name, so the duplicate warning comes up and has to be accepted.
    // An edit would not meet it, as a product is not compared with itself.
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("ذخیره کن")));
    ASSERT_FALSE(D::isOpen(page));
    ASSERT_EQ(savedIds.size(), 1);
    EXPECT_NE(savedIds.first(), source);
    const QVariantMap copy = product(QStringLiteral("name, main_group, tags, online_key_value"), savedIds.first());
    EXPECT_EQ(copy.value("main_group").toLongLong(), group);
    EXPECT_EQ(copy.value("tags").toString(), QStringLiteral("%1#").arg(tag));
    EXPECT_EQ(copy.value("online_key_value").toString(), QStringLiteral("[{\"رنگ\":\"قرمز\"}]"));
    // The whole row is compared, so a copy that wrote to any column of its source would fail here.
    EXPECT_EQ(*DB::queryRow(QStringLiteral("SELECT * FROM product WHERE product_id = ?"), {source}), before);
}

TEST_F(ProductFormTest, TheGroupPickerFillsTheGroupAndTags)
{
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
    const qint64 sub = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("سیب"), group);
    const qint64 tag = StockSeed::category(ProductCategory::TAG, QStringLiteral("حراج"));
    auto* page = open();
    QTest::mouseClick(page->findChild<MyEditText*>(QStringLiteral("edtGroup")), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = qobject_cast<ActivitySelectProductCategory*>(MyNavi::navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    // A sub-group is chosen together with its parent, and both ids end up in the product, in
    // main_group and sub_group.
    picker->chooseSubGroup(group, sub);
    // The seeded tag is expected to be the first chip; clicking it selects the tag.
    D::click(picker->tagSelector()->chips().first());
    // Hands the choice back to the form, which keeps it until the product itself is saved.
    picker->apply();
    TestWindow::settle();
    type(page, QStringLiteral("edtName"), QStringLiteral("سیب سرخ"));
    D::save(page);
    const QVariantMap row = product(QStringLiteral("main_group, sub_group, tags"), savedIds.last());
    EXPECT_EQ(row.value("main_group").toLongLong(), group);
    EXPECT_EQ(row.value("sub_group").toLongLong(), sub);
    EXPECT_EQ(row.value("tags").toString(), QStringLiteral("%1#").arg(tag));
}

TEST_F(ProductFormTest, OnlinePairsAndTheDiscountLine)
{
    auto* page = open();
    OnlineShopSection* online = page->online();
    struct Case {
        const char* key;
        const char* value;
        const char* message;  // empty: added
    };
    // Surrounding quotes are dropped before the empty check, so a key of two quotes counts as
    // empty. A semicolon is treated differently on each side: in a value it is refused, while in a
    // key it is taken out, so جن;س is added as جنس.
    const Case cases[] = {
        {"جنس", "", "ویژگی یا مقدار نمیتواند خالی باشد."},
        {"\"\"", "چوب", "ویژگی یا مقدار نمیتواند خالی باشد."},
        {"جنس", "چوب;کاج", "متن نمیتواند شامل کاراکتر ; باشد."},
        {"جن;س", "\"چوب\"", ""},
        {"وزن", "۲ کیلو", ""},
    };
    for (const Case& c : cases) {
        online->keyField()->setText(QString::fromUtf8(c.key));
        online->valueField()->setText(QString::fromUtf8(c.value));
        D::click(D::named(page, QStringLiteral("addPair")));
        const QString message = QString::fromUtf8(c.message);
        // An accepted pair brings no message, so the expected text is then empty as well.
        EXPECT_EQ(DialogHelpers::takeMessage(), message.isEmpty() ? QString() : QStringLiteral("توجه\n") + message) << c.key;
    }
    // Three of the five cases are refused, which leaves the last two, in the order they were
    // added.
    ASSERT_EQ(online->pairs().size(), 2);
    EXPECT_EQ(online->pairs().at(0).key, QStringLiteral("جنس"));
    EXPECT_EQ(online->pairs().at(0).value.toString(), QStringLiteral("چوب"));
    EXPECT_TRUE(online->keyField()->text().isEmpty());

    type(page, QStringLiteral("edtSellPrice"), QStringLiteral("25000"));
    DialogHelpers::type(online->offField(), QStringLiteral("10"));
    TestWindow::settle();
    // 10 percent of 25,000 is 2,500, which leaves 22,500.
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("قیمت فروش بعد از کسر تخفیف: 22,500 تومان"), page));
    // A price of 0 stays 0 whatever the discount.
    EXPECT_EQ(OnlineShopSection::discounted(0, 50), 0);
    page->findChild<QScrollArea*>()->ensureWidgetVisible(online->keyField());
    Screenshots::save(window().window(), QStringLiteral("product_form_online"));

    // A chip's close mark removes exactly its pair.
    MyTag* first = nullptr;
    for (MyTag* chip : page->findChildren<MyTag*>()) {
        if (chip->label() != nullptr && chip->label()->text() == QStringLiteral("جنس : چوب"))
            first = chip;
    }
    ASSERT_NE(first, nullptr);
    D::click(first->closeIcon());
    ASSERT_EQ(online->pairs().size(), 1);
    EXPECT_EQ(online->pairs().first().key, QStringLiteral("وزن"));

    type(page, QStringLiteral("edtName"), QStringLiteral("میز"));
    D::save(page);
    const QVariantMap row = product(QStringLiteral("online_key_value, online_off, is_online"), savedIds.last());
    // The remaining pair is written as one object in a JSON array. Its Persian digit is kept,
    // unlike in the barcode and the prices, because the value is free text.
    EXPECT_EQ(row.value("online_key_value").toString(), QStringLiteral("[{\"وزن\":\"۲ کیلو\"}]"));
    EXPECT_EQ(row.value("online_off").toString(), QStringLiteral("10.0"));
    // Filling in pairs and a discount does not by itself put the product online.
    EXPECT_EQ(row.value("is_online").toInt(), 0);
}

TEST_F(ProductFormTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    // The trigger refuses the stock row and not the product row, so the save fails in its second
    // part. The product must then be undone with it.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON in_out BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open();
    type(page, QStringLiteral("edtName"), QStringLiteral("نان"));
    // With opening stock given, the price is needed to get past the missing price warning and
    // reach the failing write.
    type(page, QStringLiteral("edtBuyPrice"), QStringLiteral("1000"));
    type(page, QStringLiteral("edtFirstInventory"), QStringLiteral("10"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->field(QStringLiteral("edtName"))->text(), QStringLiteral("نان"));
    EXPECT_EQ(page->field(QStringLiteral("edtFirstInventory"))->text(), QStringLiteral("10"));
    // The callback must not report a product whose save was rolled back.
    EXPECT_TRUE(savedIds.isEmpty());
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product")), 0) << "the product goes with its opening stock";
}

TEST_F(ProductFormTest, StaffWithoutTheRightSeeTheNoPermissionPage)
{
    const qint64 theirs = StockSeed::product();
    // Marks the seeded product as entered by someone other than the staff user set up next.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'owner'"));
    // An edit right of 1 covers just the user's own products, so the owner's product is out of
    // reach, while adding is allowed.
    D::staff({{QStringLiteral("add_product"), 2}, {QStringLiteral("edit_product"), 1}});
    auto* page = open(theirs);
    // The group field stands for the whole form: when it is absent, the form was not built and the
    // notice took its place.
    EXPECT_EQ(page->findChild<MyEditText*>(QStringLiteral("edtGroup")), nullptr) << "inserted by the owner";
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page));
    MyNavi::navi()->closePage(page);
    TestWindow::settle();
    // The same user gets the full form for a new product, so the refusal depends on the product
    // opened and the right it needs.
    page = open();
    EXPECT_NE(page->findChild<MyEditText*>(QStringLiteral("edtGroup")), nullptr);
}

} // namespace
