/*
 * Drives the three pages for moving a product between stores: the form, the list and the view of
 * one transfer. A transfer is a single in_out row that names both stores, so the tests seed such
 * rows directly or create one through the form, then check the pages, the remove flag and the
 * stock. The list stays open under the other pages and has to follow their changes, which it does
 * after a delay, so its row count is waited for.
 */
#include <QLineEdit>
#include <QTest>

#include "data/product/Inventory.h"
#include "kit/list/LazyQueryModel.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/product/ProductDriver.h"
#include "pages/stock/ActivityAddOrEditProductTransfer.h"
#include "pages/stock/ActivityTransferList.h"
#include "pages/stock/ActivityViewTransfer.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

constexpr qint64 kStoreA = 1;  // the initial store every account has
const QString kCount = QStringLiteral("تعداد (عدد)");

// The product has 12 sub-units to a whole unit, and a second store is added as the destination.
// The tests depend on that ratio when they switch units.
class TransferPagesTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        product = StockSeed::product({{Product::UNIT, QStringLiteral("عدد")}, {Product::UNIT_SUB, QStringLiteral("بسته")},
                                      {Product::ZARIB, 12}});
        storeB = StockSeed::store(QStringLiteral("انبار ب"));
    }
    // Seeds a transfer from the initial store to the second one, skipping the form and its checks,
    // so it needs no stock. The rows share one date, so the date alone cannot order them in the
    // list.
    qint64 transfer(double input, bool sub = false)
    {
        return StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, storeB}, {InOut::FROM_STORE_ID, kStoreA},
                                {InOut::INPUT, input}, {InOut::IS_SUB, sub ? 1 : 0},
                                {Tables::DATE_TIME, QStringLiteral("1403/02/01 - 10:00:00")}});
    }
    ActivityTransferList* list() { return D::push<ActivityTransferList>(MyNavi::knownPages().transferList(product, 0)); }
    static ActivityViewTransfer* view(qint64 id)
    {
        return D::push<ActivityViewTransfer>(MyNavi::knownPages().recordViews.value(QStringLiteral("transfer"))(id));
    }
    // For a save that must be refused: the given message is shown under the usual heading and the
    // form stays open, ready for the next try.
    void saveWith(QWidget* page, const QString& message)
    {
        D::save(page);
        EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\n") + message);
        EXPECT_TRUE(D::isOpen(page));
    }
    // Removed rows remain in the table, so this reads the flag, 0 or 1, and does not count rows.
    static int removed(qint64 id) { return D::count("SELECT remove FROM in_out WHERE in_out_id = ?", {id}); }

    qint64 product = 0;
    qint64 storeB = 0;
};

// The form's checks come one at a time in a fixed order: quantity, then destination, then stock.
// Each refused save below repairs just the fault that was reported, so the next check comes into
// view.
TEST_F(TransferPagesTest, ANewTransferFromTheProductMenuLeadsToTheTransferPage)
{
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 2}});
    // Runs after the seeded input, so that the stock the form compares with includes its two
    // units.
    Inventory::updateNormalProduct(product);
    QWidget* productPage = D::push<QWidget>(MyNavi::knownPages().recordViews.value(Product::TABLE)(product));
    D::click(D::named(productPage, QStringLiteral("bottomBarMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("انتقال کالا به انبار دیگر")));
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("انتقال جدید کالا")));
    TestWindow::settle();
    auto* page = top<ActivityAddOrEditProductTransfer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(D::title(page), QStringLiteral("انتقال جدید کالا"));
    EXPECT_EQ(field(QStringLiteral("انبار مبدا"))->text(), Store::getName(kStoreA));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("transfer_new"));

    saveWith(page, QStringLiteral("مقدار وارد نشده است."));
    D::retype(page, kCount, QStringLiteral("3"));
    saveWith(page, QStringLiteral("انبار مقصد انتخاب نشده است."));
    EXPECT_EQ(field(kCount)->text(), QStringLiteral("3"));
    QTest::mouseClick(field(QStringLiteral("انبار مقصد")), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = top<ActivitySelect>();
    ASSERT_NE(picker, nullptr);
    // The picker fills its rows after it opens; choosing before they arrive would find nothing to
    // pick.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->shownRows().isEmpty(); }));
    choose({storeB});
    ASSERT_EQ(currentPage(), page);
    EXPECT_EQ(field(QStringLiteral("انبار مقصد"))->text(), QStringLiteral("انبار ب"));
    // Three whole units are asked for and the source store holds two.
    saveWith(page, QStringLiteral("تعداد وارد شده از موجودی انبار بیشتر میباشد."));
    // In the sub-unit the two whole units hold 24.
    D::click(D::named(page, QStringLiteral("unitSwitch")));
    // The quantity field's label follows the unit, so it is looked up under its new name. At 12 to
    // a unit, 24 is exactly the whole stock, the largest amount the check lets through.
    D::retype(page, QStringLiteral("تعداد (بسته)"), QStringLiteral("24"));
    D::save(page);

    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("انتقال کالا با موفقیت ثبت شد.")));
    Screenshots::save(window().window(), QStringLiteral("transfer_saved"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    auto* shown = top<ActivityViewTransfer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(D::title(shown), QStringLiteral("اطلاعات انتقال کالا"));
    EXPECT_EQ(shown->row().INPUT, 24);
    EXPECT_EQ(shown->row().IS_SUB, 1);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("انبار ب"), shown));
    // The test does not recompute the stock after the save, so the form has to bring the
    // destination's stock up to date itself.
    EXPECT_EQ(Inventory::getProductInventoryInStore(product, storeB).SUB_INVENTORY, 24);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("transfer_view"));
}

TEST_F(TransferPagesTest, TheListShowsEachRowInItsUnitAndRemovalsReachListAndPage)
{
    const qint64 whole = transfer(2);
    const qint64 packs = transfer(5, true);
    auto* page = list();
    ASSERT_EQ(page->model()->rowCount(), 2);
    EXPECT_EQ(D::title(page), QStringLiteral("لیست انتقالات کالا"));
    // Both rows have the same date, yet the one inserted last is expected on top.
    const QString newest = DialogHelpers::plain(page->rowText(0));
    EXPECT_TRUE(newest.contains(QStringLiteral("مقدار انتقال:  5 بسته"))) << newest.toStdString();
    EXPECT_TRUE(newest.contains(QStringLiteral("انبار مقصد:  انبار ب"))) << newest.toStdString();
    EXPECT_TRUE(DialogHelpers::plain(page->rowText(1)).contains(QStringLiteral("2 عدد")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("transfer_list"));

    QWidget* row = page->findChild<QWidget*>(QStringLiteral("transfer_%1").arg(packs));
    ASSERT_NE(row, nullptr);
    D::click(D::named(row, QStringLiteral("rowMenu")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف انتقال")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_EQ(removed(packs), 1);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->model()->rowCount() == 1; }));

    // The list page is kept open underneath, so that the removal made from the view page can be
    // seen to reach it.
    auto* shown = view(whole);
    pressCircularButton();
    auto* editor = top<ActivityAddOrEditProductTransfer>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(D::title(editor), QStringLiteral("ویرایش انتقال کالا"));
    EXPECT_EQ(field(kCount)->text(), QStringLiteral("2"));
    EXPECT_EQ(field(QStringLiteral("انبار مقصد"))->text(), QStringLiteral("انبار ب"));
    // The editor has to be closed first, so that the view page is in front again when its menu is
    // clicked.
    MyNavi::navi()->closePage(editor);
    TestWindow::settle();
    D::click(D::named(shown, QStringLiteral("bottomBarMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف انتقال")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_EQ(removed(whole), 1);
    EXPECT_FALSE(D::isOpen(shown));
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->model()->rowCount() == 0; }));
}

TEST_F(TransferPagesTest, StaffSeeTheirOwnTransfersAndMoveStockWithNoRight)
{
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 5}});
    const qint64 mine = transfer(1);
    const qint64 theirs = transfer(1);
    // The login comes before the two updates because the first of them stamps the rows with the
    // name of whoever is logged in. The second then hands one row to someone else; in the other
    // order both would be the member's own.
    staff({{QStringLiteral("view_input"), 1}});
    DB::exec("UPDATE in_out SET insert_by_user = ?", {Login::getLoginUserName()});
    DB::exec("UPDATE in_out SET insert_by_user = 'someone' WHERE in_out_id = ?", {theirs});
    auto* page = list();
    // At level 1 the list leaves out the other person's transfer. That transfer's page still opens
    // by id below, but without the menu.
    ASSERT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(page->model()->value(0, InOut::ID).toLongLong(), mine);
    EXPECT_NE(D::named(view(mine), QStringLiteral("bottomBarMore")), nullptr);
    EXPECT_EQ(D::named(view(theirs), QStringLiteral("bottomBarMore")), nullptr);

    staff({{QStringLiteral("view_input"), 0}});
    // At level 0 the page opens without building a list at all, which differs from a list with no
    // rows.
    EXPECT_EQ(list()->list(), nullptr);

    // The form itself asks for no right: a new one opens and an edit saves.
    Inventory::updateNormalProduct(product);
    // The view right is still 0 from the login above, which is what makes this a test of the form
    // without rights.
    auto* blank = D::push<QWidget>(MyNavi::knownPages().addOrEditProductTransfer(0, product, 0));
    EXPECT_NE(D::named(blank, QStringLiteral("circularButton")), nullptr);
    MyNavi::navi()->closePage(blank);
    TestWindow::settle();
    auto* editor = D::push<QWidget>(MyNavi::knownPages().addOrEditProductTransfer(mine, 0, 0));
    // The store received 5 and the other transfer took 1, so raising this one from 1 to 3 stays
    // within the stock.
    D::retype(editor, kCount, QStringLiteral("3"));
    D::save(editor);
    EXPECT_FALSE(D::isOpen(editor));
    EXPECT_EQ(InOut::getInstance(mine).INPUT, 3);
}

} // namespace
