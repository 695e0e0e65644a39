/*
 * Tests the page that starts or edits an order and hands over to ActivityCatalog, the pager where
 * quantities are set. The tests choose what is offered (all products, picked products or a
 * catalogue), go on with nextStep and look at the lines and display options the pager received.
 * The editing test also saves there and reads the order back from the database. Rights are set
 * through D::staff before the page is opened.
 */
#include <QTest>

#include "core/Common.h"

#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "pages/order/ActivityAddOrEditOrder.h"
#include "pages/order/ActivityCatalog.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/order/PickDriver.h"
#include "pages/product/CatalogueSeed.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;
namespace Seed = CatalogueSeed;
using H = DialogHelpers;

namespace {

const QString kAll = QStringLiteral("همه کالاها");
const QString kStock = QStringLiteral("نمایش موجودی");
const QString kBuyPrice = QStringLiteral("نمایش قیمت خرید");

class OrderEntryTest : public CataloguePageTest {
protected:
    // Goes through the page factory and Common::openActivity instead of constructing the class.
    // The cast gives null if the factory returns another type of page.
    ActivityAddOrEditOrder* entry(qint64 orderId, qint64 buyerId = 0)
    {
        QWidget* page = MyNavi::knownPages().addOrEditOrder(orderId, buyerId);
        Common::openActivity(page);
        TestWindow::settle();
        return qobject_cast<ActivityAddOrEditOrder*>(page);
    }
    // Stores an order with a title, a note and a fixed date, which the editing test expects to
    // find in the form. The owner matters for edit_order, which at level 1 covers only one's own
    // orders.
    static qint64 order(const QString& owner = QStringLiteral("testuser"))
    {
        const qint64 id = DB::generateRandomNumber(Order::TABLE);
        DB::insert(Order::TABLE, {{Order::ID, id}, {Order::TITLE, QStringLiteral("سفارش شنبه")}, {Tables::INFO, QStringLiteral("تحویل فوری")},
                                  {Tables::DATE_TIME, QStringLiteral("1403/01/05 - 09:05:00")}, {Tables::INSERT_BY_USER, owner}},
                   true);
        return id;
    }
    static qint64 catalog(const QString& content)
    {
        const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
        DB::insert(Catalog::TABLE, {{Catalog::ID, id}, {Catalog::TITLE, QStringLiteral("بهاره")}, {Catalog::CONTENT, content}}, true);
        return id;
    }
    static MyCheckBox* box(QWidget* page, const QString& caption) { return PickDriver::box(page, caption); }
    static void tick(QWidget* page, const QString& caption) { PickDriver::tick(page, caption); }
    // With confirm set to false the picker is left after ticking, which lets a test check what
    // becomes of ticks that were not confirmed.
    void pickProducts(ActivityAddOrEditOrder* page, const QStringList& names, bool confirm = true)
    {
        D::click(D::named(page, QStringLiteral("pickProducts")));
        PickDriver::pick(names, confirm);
    }
    // The button opens a chooser, where the catalogue is taken by its id.
    void pickCatalog(ActivityAddOrEditOrder* page, qint64 id)
    {
        D::click(D::named(page, QStringLiteral("pickCatalog")));
        choose({id});
    }
    // Names of the lines in the pager, in its order. The list is empty if another page is on top,
    // so a failed nextStep shows up as a mismatch instead of a crash.
    QStringList offered()
    {
        QStringList names;
        if (auto* pager = top<ActivityCatalog>())
            for (qsizetype i = 0; i < pager->lines().size(); ++i)
                names << pager->lines().line(i).name;
        return names;
    }
};

TEST_F(OrderEntryTest, TheRightsAreTestedAtEveryDraw)
{
    const qint64 others = order(QStringLiteral("someone"));
    const qint64 mine = order();
    // The two edit_order 1 cases differ only in whose order is opened. The last case leaves
    // edit_order out of the rights and expects a refusal even for one's own order.
    const struct {
        const char* name;
        QHash<QString, int> rights;
        qint64 orderId;
        bool open;
    } cases[] = {
        {"a new order without add_order", {{"add_order", 0}}, 0, false},
        {"a new order at level 1", {{"add_order", 1}}, 0, true},
        {"edit_order 1 on another's order", {{"add_order", 2}, {"edit_order", 1}}, others, false},
        {"edit_order 1 on one's own order", {{"add_order", 2}, {"edit_order", 1}}, mine, true},
        {"edit_order 0", {{"add_order", 2}}, mine, false},
    };
    for (const auto& c : cases) {
        D::staff(c.rights);
        ActivityAddOrEditOrder* page = entry(c.orderId);
        // The nextStep button stands for the whole form: it is there only when the page let the
        // user in.
        EXPECT_EQ(D::named(page, QStringLiteral("nextStep")) != nullptr, c.open) << c.name;
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(OrderEntryTest, TheDisplayOptionsAreOfferedOnlyAtTheFullRight)
{
    Seed::product(QStringLiteral("الف"));
    // view_inventory at 1 is below the full right and view_buy_price at 2 reaches it, so just one
    // of the two boxes may appear.
    D::staff({{QStringLiteral("add_order"), 2}, {QStringLiteral("view_inventory"), 1}, {QStringLiteral("view_buy_price"), 2}});
    ActivityAddOrEditOrder* page = entry(0);
    EXPECT_EQ(D::title(page), QStringLiteral("شروع سفارش"));
    // It goes on by "مرحله بعد" alone: no round save button beside it.
    EXPECT_EQ(D::named(page, QStringLiteral("circularButton")), nullptr);
    EXPECT_EQ(box(page, kStock), nullptr);
    ASSERT_NE(box(page, kBuyPrice), nullptr);
    tick(page, kBuyPrice);
    D::click(D::named(page, QStringLiteral("nextStep")));
    EXPECT_FALSE(D::isOpen(page));
    auto* pager = top<ActivityCatalog>();
    ASSERT_NE(pager, nullptr);
    // The ticked option has to travel to the pager, and the one that was not offered has to stay
    // off there.
    EXPECT_TRUE(pager->showsBuyPrice());
    EXPECT_FALSE(pager->showsStock());
}

TEST_F(OrderEntryTest, TheTwoChoicesExcludeEachOtherAndAllProductsWins)
{
    Seed::product(QStringLiteral("الف"));
    const qint64 b = Seed::product(QStringLiteral("ب"));
    Seed::product(QStringLiteral("پ"));
    // The catalogue holds only the middle one of the three products, so its offer can't be
    // mistaken for the picked products or for all of them.
    const qint64 spring = catalog(Product::productKey(b) + u'#');
    ActivityAddOrEditOrder* page = entry(0);
    EXPECT_EQ(D::named(page, QStringLiteral("pickProducts")), nullptr) << "hidden while all products are offered";
    // All products is on at the start, so this click switches it off and brings up the two pick
    // buttons.
    tick(page, kAll);
    pickProducts(page, {QStringLiteral("الف"), QStringLiteral("پ")});
    ASSERT_EQ(top<ActivityAddOrEditOrder>(), page);
    EXPECT_EQ(page->keys().size(), 2);
    EXPECT_TRUE(H::buttons(page).contains(QStringLiteral("انتخاب کالا (2)")));

    pickCatalog(page, spring);
    EXPECT_EQ(page->catalogId(), spring);
    EXPECT_TRUE(page->keys().isEmpty()) << "a catalogue chosen after products clears them";
    EXPECT_TRUE(H::buttons(page).contains(QStringLiteral("انتخاب کالا (0)")));
    EXPECT_TRUE(H::buttons(page).contains(QStringLiteral("انتخاب کاتالوگ : بهاره")));
    EXPECT_NE(D::named(page, QStringLiteral("clearCatalog")), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_entry"));

    // The exclusion works the other way too: confirming a product drops the catalogue.
    pickProducts(page, {QStringLiteral("پ")});
    EXPECT_EQ(page->catalogId(), 0);
    // One product is already chosen, so this tick alone must bring the number on the button to 2.
    pickProducts(page, {QStringLiteral("الف")}, false);
    ASSERT_TRUE(QTest::qWaitFor([page] { return H::buttons(page).contains(QStringLiteral("انتخاب کالا (2)")); }))
        << "a tick stays when the picker is left without confirming";
    pickProducts(page, {QStringLiteral("الف")}, false);
    // The catalogue went when products were picked, so there is nothing left to clear and the
    // button is gone.
    EXPECT_EQ(D::named(page, QStringLiteral("clearCatalog")), nullptr);
    pickCatalog(page, spring);
    D::click(D::named(page, QStringLiteral("clearCatalog")));
    EXPECT_EQ(page->catalogId(), 0);
    // Chosen again after being cleared, so that the pager is opened from a catalogue and must
    // offer its single product.
    pickCatalog(page, spring);
    D::click(D::named(page, QStringLiteral("nextStep")));
    EXPECT_EQ(offered(), QStringList{QStringLiteral("ب")});
    MyNavi::navi()->closePage(top<ActivityCatalog>());
    TestWindow::settle();

    // A fresh page has all products on again. The two clicks on that box switch it off, to reach
    // the catalogue button, and then on again with the catalogue chosen.
    page = entry(0);
    tick(page, kAll);
    pickCatalog(page, spring);
    tick(page, kAll);
    D::click(D::named(page, QStringLiteral("nextStep")));
    // The pager lists all three products, in the reverse of the order they were seeded in; the
    // catalogue no longer narrows the offer.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("پ"), QStringLiteral("ب"), QStringLiteral("الف")}))
        << "all products on after a catalogue was chosen";
}

TEST_F(OrderEntryTest, AnEditIsFilledFromTheOrderAndThePagerSavesIt)
{
    Seed::product(QStringLiteral("الف"));
    const qint64 buyer = DB::insert(QStringLiteral("person"), {{QStringLiteral("name"), QStringLiteral("رضا")}}, true);
    const qint64 id = order();
    // The helper stores no buyer, so the person is linked afterwards. The form must then show the
    // name found through this id, not the id.
    DB::update(Order::TABLE, {{Order::PERSON_ID, buyer}}, {{Order::ID, id}}, true);
    ActivityAddOrEditOrder* page = entry(id);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش سفارش"));
    EXPECT_EQ(H::field(QStringLiteral("عنوان سفارش (اختیاری)"), page)->text(), QStringLiteral("سفارش شنبه"));
    EXPECT_EQ(H::field(QStringLiteral("اطلاعات بیشتر (اختیاری)"), page)->text(), QStringLiteral("تحویل فوری"));
    EXPECT_EQ(H::field(QStringLiteral("خریدار (اختیاری)"), page)->text(), QStringLiteral("رضا"));
    EXPECT_EQ(page->findChild<MyDateView*>()->text(), QStringLiteral("1403/01/05 - 09:05:00"));
    // An edited order opens with all products on, so the pager has the seeded product without a
    // pick.
    EXPECT_TRUE(page->allProducts());
    D::retype(page, QStringLiteral("عنوان سفارش (اختیاری)"), QStringLiteral("سفارش یکشنبه"));
    D::click(D::named(page, QStringLiteral("nextStep")));
    auto* pager = top<ActivityCatalog>();
    ASSERT_NE(pager, nullptr);
    // The title was changed on the first page but is saved by the pager, so it has to be carried
    // across together with the buyer and the date.
    D::click(D::named(pager, QStringLiteral("plusOne")));
    D::click(D::named(pager, QStringLiteral("saveOrder")));
    const Order_i saved = Order::getInstance(id);
    EXPECT_EQ(saved.TITLE, QStringLiteral("سفارش یکشنبه"));
    EXPECT_EQ(saved.PERSON_ID, buyer);
    EXPECT_EQ(saved.DATE_TIME, QStringLiteral("1403/01/05 - 09:05:00"));
    // One press of plusOne on the only product gives the saved content exactly one row.
    EXPECT_EQ(ListStruct::decode(saved.CONTENT).rows.size(), 1);
}

} // namespace
