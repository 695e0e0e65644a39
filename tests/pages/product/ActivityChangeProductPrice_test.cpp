/*
 * Drives the bulk price page against seeded products and checks both what it shows and what
 * reaches the product table. Each test seeds first, because the page reads its items when it
 * opens, and then works the rule fields, the typed prices or the dialogs. A save goes either
 * through the button and its question or straight through checkMinues(). Reading and saving run on
 * workers, so open() and waitSaved() have to return before rows or stored prices are compared.
 */
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/product/ActivityChangeProductPrice.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "pages/product/CatalogueSeed.h"
#include "pages/product/ProductDriver.h"

namespace D = ProductDriver;

namespace {

using CatalogueSeed::product;
using CatalogueSeed::sku;

class ActivityChangeProductPriceTest : public CataloguePageTest {
protected:
    // The column name goes into the SQL text because a placeholder can stand only for a value; the
    // id is bound. The result is compared as text, so it also shows the form a price was written
    // in: a saved 370 reads back as "370.0", while an untouched "0" stays "0".
    static QString stored(const QString& column, qint64 id)
    {
        return DB::value(QStringLiteral("SELECT %1 FROM product WHERE product_id = ?").arg(column), {id}).toString();
    }
    // Builds the page through the registered factory, then waits for its first read. The checks
    // are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    ActivityChangeProductPrice* open()
    {
        const auto& role = MyNavi::knownPages().changeProductPrice;
        EXPECT_TRUE(bool(role));
        auto* page = D::push<ActivityChangeProductPrice>(role());
        waitLoaded(page);
        return page;
    }
    // The items are read on a worker: done once the last read is applied.
    static void waitLoaded(ActivityChangeProductPrice* page)
    {
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }, 5000));
        TestWindow::settle();
    }
    // The save runs on a worker, then the items are read again.
    static void waitSaved(ActivityChangeProductPrice* page)
    {
        // The order matters: the second read starts only after the save, so loading() could still
        // be false from before it if it were waited for first.
        QTRY_VERIFY_WITH_TIMEOUT(!page->saving(), 5000);
        waitLoaded(page);
    }
};

} // namespace

TEST_F(ActivityChangeProductPriceTest, ARuleFollowsEveryKeystrokeAndTheSaveReportsTheCount)
{
    const qint64 pen = product("خودکار", {{Product::BUY_PRICE, "345"}});
    // Zero raised by 10 percent is still zero. This product is therefore counted in the button's
    // caption (2 items) but not in the report after the save (1 item).
    const qint64 same = product("ثابت", {{Product::BUY_PRICE, "0"}});
    ActivityChangeProductPrice* page = open();
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(DialogHelpers::plain(page->saveButton()->caption()).trimmed(), "ویرایش ۲ کالا");

    DialogHelpers::type(page->percentField(), "10");
    TestWindow::settle();
    QWidget* row = page->listView()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    auto* next = row->findChild<MyText*>(QStringLiteral("newPrice"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(DialogHelpers::plain(next->text()).startsWith("قیمت جدید: 379.5"));
    DialogHelpers::type(page->roundField(), "1");
    TestWindow::settle();
    // The row is looked up again after the rule changed, so the check does not depend on the
    // earlier row widget having survived the redraw.
    next = page->listView()->rowWidget(0)->findChild<MyText*>(QStringLiteral("newPrice"));
    // Rounding by 1 digit goes down, not to the nearest ten: 345 + 10% = 379.5, which becomes 370
    // and not 380.
    EXPECT_TRUE(DialogHelpers::plain(next->text()).startsWith("قیمت جدید: 370"));
    Screenshots::save(window().window(), QStringLiteral("change_product_price"));

    D::click(page->saveButton());
    EXPECT_TRUE(DialogHelpers::hasText("برای ذخیره اطلاعات مطمئن هستید؟"));
    ASSERT_TRUE(DialogHelpers::press("بله"));
    waitSaved(page);
    EXPECT_TRUE(DialogHelpers::hasText("تعداد  ۱  کالا بروزرسانی شد."));
    EXPECT_EQ(stored("buy_price", pen), "370.0");
    EXPECT_EQ(stored("buy_price", same), "0");
    // The page's own rows must carry the new price too, otherwise a second change would start from
    // 345 again.
    EXPECT_EQ(page->rows()[0].buy_price, 370);
}

TEST_F(ActivityChangeProductPriceTest, ANegativeResultBlocksTheWholeSave)
{
    const qint64 cheap = product("ارزان", {{Product::BUY_PRICE, "100"}});
    const qint64 dear = product("گران", {{Product::BUY_PRICE, "1000"}});
    ActivityChangeProductPrice* page = open();
    // Entries are chosen by their data value, so the test does not depend on their order in the
    // box. Kind 1 takes a fixed amount and direction 0 subtracts it.
    page->kindBox()->setCurrentIndex(page->kindBox()->findData(1));
    page->directionBox()->setCurrentIndex(page->directionBox()->findData(0));
    DialogHelpers::type(page->amountField(), "500");
    TestWindow::settle();
    // 100 - 500 = -400 is negative while 1000 - 500 = 500 is not. One bad row must stop the save
    // for both, so neither stored price may change.
    page->checkMinues();
    EXPECT_TRUE(DialogHelpers::texts().join("\n").contains("قیمت برخی از کالاها بعد از اعمال تغییرات منفی میباشد."));
    EXPECT_EQ(stored("buy_price", cheap), "100");
    EXPECT_EQ(stored("buy_price", dear), "1000");
}

TEST_F(ActivityChangeProductPriceTest, TypedPricesShowFieldsAndHideTheDirectionAndRounding)
{
    const qint64 pen = product("خودکار", {{Product::BUY_PRICE, "345"}});
    product("مداد", {{Product::BUY_PRICE, "50"}});
    ActivityChangeProductPrice* page = open();
    page->kindBox()->setCurrentIndex(page->kindBox()->findData(0));
    TestWindow::settle();
    EXPECT_FALSE(page->directionBox()->isVisibleTo(page));
    EXPECT_FALSE(page->roundField()->isVisibleTo(page));
    auto* field = page->listView()->rowWidget(0)->findChild<MyEditText*>(QStringLiteral("newPriceMain"));
    ASSERT_NE(field, nullptr);
    DialogHelpers::type(field, "412.25");
    // With no negative price, checkMinues() goes on to save without the question that the button
    // asks first. Only the first row was typed in, hence a report of 1 item.
    page->checkMinues();
    waitSaved(page);
    EXPECT_TRUE(DialogHelpers::hasText("تعداد  ۱  کالا بروزرسانی شد."));
    EXPECT_EQ(stored("buy_price", pen), "412.25");
}

TEST_F(ActivityChangeProductPriceTest, ClearingAllProductsChoosesThroughThePicker)
{
    product("خودکار", {{Product::BUY_PRICE, "345"}});
    product("مداد", {{Product::BUY_PRICE, "50"}});
    ActivityChangeProductPrice* page = open();
    // Switching the box off empties the rows and brings up a message; the picker opens only after
    // that message is confirmed.
    page->allBox()->toggle();
    TestWindow::settle();
    EXPECT_TRUE(page->rows().isEmpty());
    ASSERT_TRUE(DialogHelpers::press("باشه"));
    EXPECT_NE(qobject_cast<ActivitySelectProduct*>(MyNavi::navi()->currentPage()), nullptr);
}

TEST_F(ActivityChangeProductPriceTest, StaffWithoutAdminSeeOnlyTheNoPermissionPage)
{
    product("خودکار");
    D::staff({{"view_product", 2}});
    ActivityChangeProductPrice* page = open();
    EXPECT_TRUE(page->rows().isEmpty());
    // Without the right, the list is not built at all, so listView() is null rather than an empty
    // list.
    EXPECT_EQ(page->listView(), nullptr);
}

TEST_F(ActivityChangeProductPriceTest, TheGuidesAndARowOpeningItsItem)
{
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 blue = sku(shirt, "آبی", {{SKU::BUY_PRICE, "100"}});
    QList<qint64> opened;
    // The view stands in for the real item page and notes the id it was asked for. It holds the
    // local list by reference, so the entry has to be removed before the test ends.
    MyNavi::knownPages().recordViews.insert(SKU::TABLE, [&](qint64 id) {
        opened.append(id);
        return new Activity;
    });
    ActivityChangeProductPrice* page = open();
    ASSERT_EQ(page->rows().size(), 1);
    auto* guide = page->findChild<QWidget*>(QStringLiteral("priceGuide"));
    ASSERT_NE(guide, nullptr);
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(guide->width() / 2, guide->height() / 2));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::texts().join("\n").contains("برای احتیاط قبل از اعمال تغییرات، فایل پشتیبان بگیرید."));
    ASSERT_TRUE(DialogHelpers::press("باشه"));
    D::click(page->roundField()->findChild<QAbstractButton*>(QStringLiteral("roundHelp")));
    EXPECT_TRUE(DialogHelpers::texts().join("\n").contains("برای رند کردن رقم یکان، عدد 1 را قرار دهید."));
    ASSERT_TRUE(DialogHelpers::press("بله"));

    QWidget* row = page->listView()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    // The click lands 8 pixels below the row's top edge. The id expected is that of the sku, not
    // of the product it belongs to.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 8));
    TestWindow::settle();
    EXPECT_EQ(opened, (QList<qint64>{blue}));
    MyNavi::knownPages().recordViews.remove(SKU::TABLE);
}
