/*
 * Tests the view page of an advanced product, whose stock is moved per SKU: attribute names,
 * newest SKUs, stock rows, profit and closing behaviour. The fixture stores one product, and the
 * tests add SKUs and stock movements before or after opening the page, then read the texts it
 * draws. Profit is computed in the background, so it has to be waited for, and content that
 * depends on rights is checked by changing the user and refreshing.
 */
#include "data/product/Inventory.h"
#include "data/product/SKU_Attribute.h"
#include "kit/MyBottomSheet.h"
#include "pages/product/ActivitySKUList.h"
#include "pages/product/ActivityViewProduct_advanced.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class ViewAdvancedProductTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        product = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                      {Product::VARIABLES, QStringLiteral("#1")}, {Product::UNIT, QStringLiteral("دست")},
                                      {Product::TAX, QStringLiteral("9.0")}});
    }
    ActivityViewProduct_advanced* open()
    {
        return D::push<ActivityViewProduct_advanced>(MyNavi::knownPages().recordViews.value(QStringLiteral("product"))(product));
    }
    qint64 sku(const QString& name)
    {
        return DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, name},
                                       {SKU::ATTRIBUTES, QStringLiteral("[{\"a\":1,\"b\":12}]")}}, true);
    }
    // Takes the text right after the first match of the label. The result is empty both for an
    // absent label and for one with nothing after it.
    static QString valueOf(QWidget* page, const QString& label)
    {
        const QStringList texts = DialogHelpers::texts(page);
        const qsizetype at = texts.indexOf(label);
        return at < 0 ? QString() : texts.value(at + 1);
    }

    qint64 product{};
};

TEST_F(ViewAdvancedProductTest, AttributeNamesJoinedBetweenTheirSeparators)
{
    const qint64 a = DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, QStringLiteral("A")}}, true);
    const qint64 b = DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, QStringLiteral("B")}}, true);
    const QString id = QStringLiteral("#%1");
    struct Case {
        QString variables;
        QString names;
    };
    // An id without an attribute yields an empty name but keeps its separators, so #9999 between A
    // and B leaves two dashes with two spaces between them. No ids at all give an empty string.
    for (const Case& c : {Case{id.arg(a) + id.arg(b), QStringLiteral("A - B")},
                          Case{id.arg(a) + QStringLiteral("#9999") + id.arg(b), QStringLiteral("A -  - B")},
                          Case{id.arg(a), QStringLiteral("A")},
                          Case{QString(), QString()}})
        EXPECT_EQ(ActivityViewProduct_advanced::attributeNames(c.variables), c.names) << c.variables.toStdString();
}

TEST_F(ViewAdvancedProductTest, TheFourNewestSkusAndTheButtonWithTheirCount)
{
    auto* page = open();
    EXPECT_EQ(D::title(page), QStringLiteral("اطلاعات کالا - بلوز"));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("موردی یافت نشد"), page));
    EXPECT_EQ(D::named(page, QStringLiteral("allSkus")), nullptr);
    EXPECT_EQ(valueOf(page, QStringLiteral("درصد مالیات بر ارزش افزوده")), QStringLiteral("9 %"));
    EXPECT_EQ(valueOf(page, QStringLiteral("واحد شمارش")), QStringLiteral("دست"));

    QList<qint64> ids;
    for (int at = 1; at <= 7; ++at)
        ids.append(sku(QStringLiteral("رنگ %1").arg(at)));
    // The page reads again once the commits to its tables have settled.
    D::click(D::named(page, QStringLiteral("addSku")));
    MyNavi::navi()->pop();
    // The reload is delayed by reloadDelayMs after a commit; the extra 100 ms lets it run before
    // the page is checked.
    QTest::qWait(Activity::reloadDelayMs + 100);
    TestWindow::settle();
    ASSERT_EQ(page->skus().size(), 7);
    EXPECT_EQ(page->skus().first().ID, ids.last());
    // Ids were collected oldest first, so of the indexes 0 to 6 the four newest are 3 to 6; the
    // older three must have no row although skus() holds all seven.
    for (int at = 0; at < 7; ++at)
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("sku_%1").arg(ids.at(at))) != nullptr, at >= 3) << at;
    QAbstractButton* all = D::named(page, QStringLiteral("allSkus"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(DialogHelpers::buttons(page).contains(QStringLiteral("نمایش همه 7 زیرشاخه")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("view_product_advanced"));
    D::click(all);
    EXPECT_NE(qobject_cast<ActivitySKUList*>(MyNavi::navi()->currentPage()), nullptr);
}

TEST_F(ViewAdvancedProductTest, StockPerStoreWithTheSignedTotal)
{
    const qint64 red = sku(QStringLiteral("قرمز"));
    // Nothing ever came in, so an output of 4 leaves the stock at 0 - 4 = -4.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, red}, {InOut::STORE_ID, Store::defStore()}, {InOut::OUTPUT, 4}});
    auto* page = open();
    // A single store still has its row; a shortage shows there without its sign.
    EXPECT_EQ(valueOf(page, Store::getName(Store::defStore())), QStringLiteral("4 دست"));
    EXPECT_EQ(valueOf(page, QStringLiteral("موجودی کل")), QStringLiteral("-4 دست"));
    EXPECT_EQ(valueOf(page, QStringLiteral("خروجی کل")), QStringLiteral("4 دست"));
    // The shortage in red, in its store and in the total; the output is no shortage.
    const QStringList texts = DialogHelpers::texts(page);
    // The two lists run in parallel, so a position found in the plain texts also gives the
    // formatted value.
    const QStringList markups = DialogHelpers::markups(page);
    for (const QString& label : {Store::getName(Store::defStore()), QStringLiteral("موجودی کل"), QStringLiteral("خروجی کل")}) {
        const QString value = markups.value(texts.indexOf(label) + 1);
        // The store row shows 4 without a minus sign, so the red colour is what marks it as a
        // shortage.
        EXPECT_EQ(value.contains(QStringLiteral("<red>")), label != QStringLiteral("خروجی کل")) << value.toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("موجودی -4 دست"))) << "the SKU row's stock line";
}

TEST_F(ViewAdvancedProductTest, TheProfitOnlyForAdmins)
{
    const qint64 red = sku(QStringLiteral("قرمز"));
    // Two bought at 500 and sold at 400 give 2 x (400 - 500) = -200, which also turns the label
    // from profit to loss.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, red}, {InOut::INPUT, 2}, {InOut::PRICE, 500}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, red}, {InOut::OUTPUT, 2}, {InOut::PRICE, 400}});
    auto* page = open();
    // The worker may already have finished by now, so the waiting label is checked just when the
    // profit is still missing.
    if (!page->profit())
        EXPECT_TRUE(DialogHelpers::texts(page).contains(QStringLiteral("سود کل از فروش کالا"))) << "while it is computed";
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->profit().has_value(); }, 10000));
    TestWindow::settle();
    EXPECT_EQ(valueOf(page, QStringLiteral("ضرر کل از فروش کالا")), QStringLiteral("-200 تومان "));
    EXPECT_TRUE(DialogHelpers::texts(page).contains(QStringLiteral("آمار کالا")));

    // The new user may see the product, its stock and reports but is no admin, so the profit and
    // statistics must vanish while the stock total stays. The open page takes up the change on
    // refresh.
    D::staff({{QStringLiteral("view_product"), 2}, {QStringLiteral("view_inventory"), 2}, {QStringLiteral("view_report_part"), 2}});
    page->refresh();
    TestWindow::settle();
    const QStringList texts = DialogHelpers::texts(page);
    EXPECT_FALSE(texts.contains(QStringLiteral("ضرر کل از فروش کالا")));
    EXPECT_FALSE(texts.contains(QStringLiteral("آمار کالا")));
    EXPECT_TRUE(texts.contains(QStringLiteral("موجودی کل")));
}

TEST_F(ViewAdvancedProductTest, RemovingASkuFromItsMenuClosesThePage)
{
    const qint64 red = sku(QStringLiteral("قرمز"));
    auto* page = open();
    auto* row = page->findChild<QWidget*>(QStringLiteral("sku_%1").arg(red));
    ASSERT_NE(row, nullptr);
    D::click(D::named(row, QStringLiteral("rowMenu")));
    ASSERT_NE(qobject_cast<MyBottomSheet*>(DialogHelpers::openDialog()), nullptr);
    DialogHelpers::tapRow(QStringLiteral("حذف زیرشاخه کالا"));
    DialogHelpers::press(QStringLiteral("بله"));
    // The SKU row stays in the database with its REMOVE mark set, so it can still be loaded.
    EXPECT_EQ(SKU::getInstance(red).REMOVE, 1);
    EXPECT_FALSE(D::isOpen(page));
}

TEST_F(ViewAdvancedProductTest, APageClosedBeforeItsProfitArrivesIsLeftAlone)
{
    auto* page = open();
    // The page goes away while its profit may still be in the making; a late result must not touch
    // the closed page, and the root page has to be current again.
    D::closeBeforeItsWorkersEnd(page);
    EXPECT_EQ(MyNavi::navi()->currentPage(), window().root());
}

} // namespace
