/*
 * Opens the page of one SKU on real database rows and checks what it shows, what its menu does and
 * what happens when it is closed early. Tests start from the product and SKU inserted by SetUp(),
 * then add the stock movements or staff rights they need. Movements that the page should show have
 * to be written before open(), which pushes the page and lets it settle. The profit arrives later
 * than the other texts and must be waited for. Rights at level 1 depend on the parent product's
 * insert_by_user, so the tests change that column and not the SKU.
 */
#include "data/product/Inventory.h"
#include "kit/MyBottomSheet.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class ViewSkuTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        product = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                      {Product::VARIABLES, QStringLiteral("#1")}});
        sku = DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, QStringLiteral("بلوز قرمز")},
                                      {SKU::BUY_PRICE, QStringLiteral("800.0")}, {SKU::SELL_PRICE, QStringLiteral("1000.0")},
                                      {SKU::ATTRIBUTES, QStringLiteral("[{\"a\":1,\"b\":13}]")}}, true);
    }
    ActivityViewSKU* open()
    {
        // The page is made by the function registered under "sku", not by its constructor, so the
        // registration is tested too. If it made another class, the qobject_cast in push() would
        // return null.
        return D::push<ActivityViewSKU>(MyNavi::knownPages().recordViews.value(QStringLiteral("sku"))(sku));
    }
    static bool waitForProfit(ActivityViewSKU* page)
    {
        // qWaitFor() keeps the event loop running while it waits, which a queued answer needs to
        // be delivered. It returns false after 10000 ms without a profit.
        return QTest::qWaitFor([page] { return page->profit().has_value(); }, 10000);
    }

    qint64 product{};
    qint64 sku{};
};

TEST_F(ViewSkuTest, StockPerStoreWithTheSignedTotalAndTheProfitOnceItArrives)
{
    const qint64 second = StockSeed::store(QStringLiteral("انبار دوم"));
    // 5 in at the default store and 2 out at the second leave 5 and -2, so the total is 3. The
    // second store has no input, which is what gives it a shortage.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku}, {InOut::STORE_ID, Store::defStore()},
                     {InOut::INPUT, 5}, {InOut::PRICE, 800}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku}, {InOut::STORE_ID, second},
                     {InOut::OUTPUT, 2}, {InOut::PRICE, 1000}});
    auto* page = open();
    EXPECT_EQ(D::title(page), QStringLiteral("اطلاعات زیرشاخه"));
    // The stock was rebuilt as the page opened.
    EXPECT_DOUBLE_EQ(Inventory::getSkuInevntorySlow(sku, 0), 3);
    const QStringList texts = DialogHelpers::texts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("انبار دوم")));
    // A figure is the text right after its label, hence the at + 1 below.
    const qsizetype at = texts.indexOf(QStringLiteral("انبار دوم"));
    EXPECT_EQ(texts.at(at + 1), QStringLiteral("2  (عدد)")) << "a store's shortage shows without its sign";
    const qsizetype total = texts.indexOf(QStringLiteral("موجودی کل"));
    // A missing label gives -1, and total + 1 would then read the page's first text. The ASSERT
    // ends the test before that.
    ASSERT_GE(total, 0);
    EXPECT_EQ(texts.at(total + 1), QStringLiteral("3  (عدد)"));
    EXPECT_TRUE(texts.contains(QStringLiteral("سود کل از فروش کالا")));
    ASSERT_TRUE(waitForProfit(page));
    // Two pieces bought at 800 were sold at 1000: 2 * (1000 - 800) = 400.
    EXPECT_DOUBLE_EQ(*page->profit(), 400);
    TestWindow::settle();
    // The leading separator ties the match to the start of a text, so "1,400 تومان" would not pass
    // for 400.
    EXPECT_TRUE(DialogHelpers::texts(page).join(u'|').contains(QStringLiteral("|400 تومان")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("view_sku"));
}

TEST_F(ViewSkuTest, RightsAreJudgedOnTheProduct)
{
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'owner'"));
    // Level 1 of view_product covers the user's own products, so one inserted by 'owner' is
    // refused. view_buy_price is not in the list and stays denied, while stock and reports are
    // fully open. The rows missing further down are therefore missing because of the buy price.
    D::staff({{QStringLiteral("view_product"), 1}, {QStringLiteral("view_inventory"), 2}, {QStringLiteral("view_report_part"), 2}});
    auto* page = open();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page));
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    // Their own product's SKU: shown, without the rows drawn from buy prices.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'testuser'"));
    page = open();
    const QStringList texts = DialogHelpers::texts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("میانگین قیمت فروش")));
    EXPECT_FALSE(texts.contains(QStringLiteral("میانگین قیمت خرید")));
    EXPECT_FALSE(texts.contains(QStringLiteral("سود کل از فروش کالا")));
    EXPECT_FALSE(texts.contains(QStringLiteral("کل مبلغ پرداختی در ازای خرید کالا")));
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("قیمت خرید هر")));
    EXPECT_TRUE(texts.contains(QStringLiteral("موجودی کل")));

    Access::setValue(QStringLiteral("view_inventory"), 0);
    Access::setValue(QStringLiteral("view_report_part"), 0);
    // The page stays open while the rights change; refresh() has to judge them again and drop rows
    // it already showed.
    page->refresh();
    TestWindow::settle();
    EXPECT_FALSE(DialogHelpers::texts(page).contains(QStringLiteral("موجودی کل")));
    EXPECT_FALSE(DialogHelpers::texts(page).contains(QStringLiteral("آمار کالا")));
}

TEST_F(ViewSkuTest, TheMenuEditsAndRemovesAndLeavesTheMovementsAlone)
{
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku}, {InOut::INPUT, 5}});
    auto* page = open();
    D::click(D::named(page, QStringLiteral("bottomBarMore")));
    ASSERT_NE(qobject_cast<MyBottomSheet*>(DialogHelpers::openDialog()), nullptr);
    // Compares the whole menu in order, so a row that is added, dropped or moved fails here.
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("ثبت ورودی جدید"), QStringLiteral("ثبت خروجی جدید"),
                                                   QStringLiteral("انتقال کالا به انبار دیگر"),
                                                   QStringLiteral("لیست ورودی و خروجی کالا"),
                                                   QStringLiteral("ویرایش"), QStringLiteral("کپی زیرشاخه"),
                                                   QStringLiteral("حذف زیرشاخه کالا")}));
    Screenshots::save(window().window(), QStringLiteral("view_sku_menu"));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("کپی زیرشاخه")));
    auto* form = qobject_cast<ActivityAddOrEditSKU*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEdit());
    MyNavi::navi()->pop();
    TestWindow::settle();

    // Without the edit right nothing is removed.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'owner'"));
    // The page was opened before these rights were set, so the refusal shows that the edit right
    // is judged when the menu is used. Level 1 does not reach a product of 'owner'.
    D::staff({{QStringLiteral("view_product"), 2}, {QStringLiteral("edit_product"), 1}});
    D::click(D::named(page, QStringLiteral("bottomBarMore")));
    DialogHelpers::tapRow(QStringLiteral("حذف زیرشاخه کالا"));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(SKU::getInstance(sku).REMOVE, 0);

    Access::setValue(QStringLiteral("edit_product"), 2);
    D::click(D::named(page, QStringLiteral("bottomBarMore")));
    DialogHelpers::tapRow(QStringLiteral("حذف زیرشاخه کالا"));
    EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("حذف کالا بلوز قرمز"));
    // Removal only marks the row: getInstance() still finds the SKU, now with REMOVE at 1. Its
    // page closes, and its movement keeps remove = 0.
    DialogHelpers::press(QStringLiteral("بله"));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(SKU::getInstance(sku).REMOVE, 1);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM in_out WHERE remove = 0 AND sku_id = ?"), {sku}), 1);
}

TEST_F(ViewSkuTest, APageClosedBeforeItsProfitArrivesIsLeftAlone)
{
    auto* page = open();
    // There is no waitForProfit() here on purpose: the page goes while its answer may still be on
    // the way. The helper then waits 300 ms with the event loop running, so a late answer lands
    // inside this test.
    D::closeBeforeItsWorkersEnd(page);
    EXPECT_EQ(MyNavi::navi()->currentPage(), window().root());
}

} // namespace
