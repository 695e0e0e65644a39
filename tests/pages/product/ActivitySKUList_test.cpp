/*
 * Drives the SKU list page of an advanced product with real clicks and checks what it lists after
 * each change. SKUs are inserted straight into the database, the page is pushed through the
 * navigator's known pages, and the tests then read skus() and the visible texts. Both tests depend
 * on the page following changes made elsewhere, a removal from the row menu and a save in the add
 * form, without being opened again.
 */
#include "kit/MyIconButtonSmall.h"
#include "kit/list/MyList.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/ActivitySKUList.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class SkuListTest : public ProductPageTest {
protected:
    ActivitySKUList* open(qint64 product)
    {
        return D::push<ActivitySKUList>(MyNavi::knownPages().skuList(product));
    }
    static qint64 sku(qint64 product, const QString& name)
    {
        return DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, name},
                                       {SKU::ATTRIBUTES, QStringLiteral("[{\"a\":1,\"b\":12}]")}}, true);
    }
};

TEST_F(SkuListTest, LiveSkusInStoredOrderWithTheirStockAndMenu)
{
    const qint64 product = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                               {Product::VARIABLES, QStringLiteral("#1")}, {Product::UNIT, QStringLiteral("دست")}});
    const qint64 first = sku(product, QStringLiteral("اول"));
    const qint64 gone = sku(product, QStringLiteral("حذف شده"));
    const qint64 second = sku(product, QStringLiteral("دوم"));
    // Removed between the two live SKUs, so a page that ignored the removal would list three
    // entries and put this one at index 1.
    SKU::remove(gone);
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, second}, {InOut::STORE_ID, Store::defStore()}, {InOut::INPUT, 4}});
    // Called after the movement is stored and before the page opens; the stock text checked below
    // counts the 4 units just moved in.
    Inventory::updateAdvancedProduct(product);
    auto* page = open(product);
    EXPECT_EQ(D::title(page), QStringLiteral("لیست زیرشاخهی کالای بلوز"));
    ASSERT_EQ(page->skus().size(), 2);
    EXPECT_EQ(page->skus().at(0).ID, first);
    EXPECT_EQ(page->skus().at(1).ID, second);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("موجودی 4 دست"), page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("sku_list"));

    // A tap opens the SKU's page; the menu removes it and the list follows.
    QWidget* row = page->list()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    TestWindow::settle();
    auto* view = qobject_cast<ActivityViewSKU*>(MyNavi::navi()->currentPage());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->skuId(), first);
    MyNavi::navi()->pop();
    TestWindow::settle();

    // The row is looked up afresh, since the list may have rebuilt its widgets while the SKU's
    // page was on top.
    QTest::mouseClick(page->list()->rowWidget(0), Qt::RightButton, {}, QPoint(20, 20));
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف زیرشاخه کالا")));
    DialogHelpers::press(QStringLiteral("بله"));
    // The list may follow the removal with a delay, so the condition is polled for up to five
    // seconds while events are processed.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->skus().size() == 1; }, 5000));
    EXPECT_EQ(page->skus().first().ID, second);
}

TEST_F(SkuListTest, AnEmptyListAndTheAddButton)
{
    const qint64 product = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    auto* page = open(product);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("موردی یافت نشد"), page));
    Screenshots::save(window().window(), QStringLiteral("sku_list_empty"));
    D::click(D::named(page, QStringLiteral("addSku")));
    auto* form = qobject_cast<ActivityAddOrEditSKU*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    // The form must be bound to this product, otherwise the SKU saved next would not turn up in
    // this list.
    EXPECT_EQ(form->productId(), product);
    D::retype(form, QStringLiteral("نام کالا"), QStringLiteral("تازه"));
    D::save(form);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->skus().size() == 1; }, 5000));
    EXPECT_EQ(page->skus().first().NAME, QStringLiteral("تازه"));
}

} // namespace
