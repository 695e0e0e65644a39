/*
 * Checks the page of a single order: its contact lines, its items, and the finalise, edit and
 * remove actions. Tests store an order, open its view through the navigation's table of record
 * views, then press lines or buttons and look at the opened links, the clipboard, the next page or
 * the stored row. Finalising, editing and a confirmed removal all close the view, so those tests
 * also check that it has left the navigation. For staff, the rights must be set before the page
 * opens, and an order made after signing in counts as their own.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "core/S.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "kit/SnackBar.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/order/ActivityAddOrEditOrder.h"
#include "pages/order/ActivityViewOrder.h"
#include "pages/order/OrderSeed.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

using H = DialogHelpers;

namespace {

class ActivityViewOrderTest : public OrderPageTest {
protected:
    // Opens the page by the order table's name and an id. A missing page is recorded but not
    // fatal, so null can reach the caller.
    ActivityViewOrder* openView(qint64 id)
    {
        Common::openActivity(MyNavi::knownPages().recordViews.value(Order::TABLE)(id));
        TestWindow::settle();
        auto* page = top<ActivityViewOrder>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Joins the texts of one item line with line breaks, or gives an empty string when there is no
    // line at that index.
    static QString lineTexts(ActivityViewOrder* page, int index)
    {
        auto* line = page->findChild<QWidget*>(QStringLiteral("orderLine_%1").arg(index));
        return line != nullptr ? H::texts(line).join(u'\n') : QString();
    }
};

TEST_F(ActivityViewOrderTest, TheMobileOffersExactlyTheCallAndTheMessageOfItsDigits)
{
    // The stored number mixes spaces, a dash and a trailing "&body=x", which would become part of
    // the message link if it were passed on as it stands.
    const qint64 id = order(QStringLiteral("سفارش آنلاین"), {{Order::MOBILE, QStringLiteral("+98 912-345 6789&body=x")},
                                                           {Order::ADDRESS, QStringLiteral("تهران، خیابان آزادی")},
                                                           {Order::NOTE, QStringLiteral("زنگ بزنید")}});
    // Must exist before a link is tapped, so that calls and messages are recorded here and can be
    // compared.
    OpenedUrls links({"tel", "sms"});
    ActivityViewOrder* page = openView(id);
    for (const char* text : {"عنوان سفارش", "سفارش آنلاین", "شماره تماس", "تهران، خیابان آزادی", "زنگ بزنید"})
        EXPECT_TRUE(H::hasText(QString::fromUtf8(text), page)) << text;
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_view"));

    ASSERT_TRUE(tapLine(QStringLiteral("+98 912-345 6789&body=x"), page));
    // The empty first entry is the dialog's title: the choice has only its two rows. The list is
    // compared whole, so a further row would fail.
    EXPECT_EQ(dialogTexts(), (QStringList{QString(), QStringLiteral("تماس"), QStringLiteral("پیامک")}));
    ASSERT_TRUE(H::tapRow(QStringLiteral("تماس")));
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_TRUE(tapLine(QStringLiteral("+98 912-345 6789&body=x"), page));
    ASSERT_TRUE(H::tapRow(QStringLiteral("پیامک")));
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(links.urls().size(), 2);
    // The leading plus and the digits are kept and everything else is dropped. The empty body in
    // the message link is the page's own, not the one from the stored text.
    EXPECT_EQ(links.urls()[0].toString(), QStringLiteral("tel:+989123456789"));
    EXPECT_EQ(links.urls()[1].toString(), QStringLiteral("sms:+989123456789?body="));

    ASSERT_TRUE(tapLine(QStringLiteral("تهران، خیابان آزادی"), page));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("تهران، خیابان آزادی"));

    // A change written elsewhere (a sync) shows without reopening.
    DB::update(Order::TABLE, {{Order::NOTE, QStringLiteral("فردا بیاورید")}}, {{Order::ID, id}}, false);
    // The page is not told of the write, so the test polls for up to 3 seconds until the new note
    // shows.
    EXPECT_TRUE(QTest::qWaitFor([page] { return H::hasText(QStringLiteral("فردا بیاورید"), page); }, 3000));
}

TEST_F(ActivityViewOrderTest, WithoutANumberOrAnAddressNothingIsOfferedOrCopied)
{
    struct Case {
        const char* what;
        qint64 id;
    };
    // The second id belongs to no order. The page must still open and behave as it does for an
    // order with neither number, address nor items.
    const Case cases[] = {{"an order without them", order(QStringLiteral("ساده"))}, {"a missing order", 424242}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts a known text on the clipboard, so that an unwanted copy would show as a change.
        QApplication::clipboard()->setText(QStringLiteral("پیشین"));
        ActivityViewOrder* page = openView(c.id);
        EXPECT_FALSE(H::hasText(QStringLiteral("شماره تماس"), page));
        EXPECT_TRUE(page->lines().isEmpty());
        EXPECT_TRUE(H::hasText(QStringLiteral("لیست کالاها (0 مورد)"), page));
        // The address line is there even without an address, and tapping it must neither copy nor
        // bring up a notice.
        ASSERT_TRUE(tapLine(QStringLiteral("آدرس"), page));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("پیشین"));
        EXPECT_EQ(SnackBar::current(), nullptr);
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ActivityViewOrderTest, LinesAreNamedBySkuProductOrServiceWithTheProductsUnit)
{
    const qint64 shoe = StockSeed::product({{Product::NAME, QStringLiteral("کفش")}, {Product::UNIT, QStringLiteral("جفت")}});
    const qint64 white = StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shoe}, {SKU::NAME, QStringLiteral("کفش سفید")}}, true));
    const qint64 rice = StockSeed::product({{Product::NAME, QStringLiteral("برنج")}, {Product::UNIT, QStringLiteral("کیلو")}});
    const qint64 service = StockSeed::added(DB::insert("service", {{"name", QStringLiteral("نصب")}, {"unit", QStringLiteral("ساعت")}}, true));
    // One line of each kind. The SKU line carries its product as well, which is where its unit
    // comes from, while its name comes from the SKU.
    ListStruct skuLine;
    skuLine.product_id = shoe;
    skuLine.sku_id = white;
    skuLine.count = 2;
    ListStruct productLine;
    productLine.product_id = rice;
    productLine.count = 1.5;
    ListStruct serviceLine;
    serviceLine.service_id = service;
    serviceLine.count = 3;
    const qint64 id = order(QStringLiteral("سه قلم"), {{Order::CONTENT, lines({skuLine, productLine, serviceLine})}});

    ActivityViewOrder* page = openView(id);
    ASSERT_EQ(page->lines().size(), 3);
    EXPECT_TRUE(H::hasText(QStringLiteral("لیست کالاها (3 مورد)"), page));
    // The SKU line shows its own name with the product's unit. The service has ساعت stored as its
    // unit, yet its line reads عدد.
    const QStringList expected{QStringLiteral("کفش سفید\n") + Formater::formater(2) + QStringLiteral(" جفت"),
                               QStringLiteral("برنج\n") + Formater::formater(1.5) + QStringLiteral(" کیلو"),
                               QStringLiteral("نصب\n") + Formater::formater(3) + QStringLiteral(" عدد")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lineTexts(page, i), expected[i]) << i;
    Screenshots::save(window().window(), QStringLiteral("order_view_lines"));

    // A SKU line opens its product.
    auto* line = page->findChild<QWidget*>(QStringLiteral("orderLine_0"));
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 10));
    TestWindow::settle();
    EXPECT_NE(currentPage(), page);
    EXPECT_TRUE(H::hasText(QStringLiteral("کفش"), currentPage()));
}

TEST_F(ActivityViewOrderTest, FinalisingTwiceOpensTwoSalesAndLeavesTheOrder)
{
    const qint64 buyer = DB::insert("person", {{"name", QStringLiteral("مریم")}}, true);
    const qint64 id = order(QStringLiteral("برای فروش"), {{Order::PERSON_ID, buyer}});
    // Taken before either round and compared at the end: an unchanged time shows that finalising
    // never wrote to the order.
    const QString before = stored(id, QStringLiteral("update_time_milli"));
    for (int round = 0; round < 2; ++round) {
        // Opened anew in each round, because finalising closes the view.
        ActivityViewOrder* page = openView(id);
        H::press(QStringLiteral("نهایی کردن سفارش"), page);
        TestWindow::settle();
        auto* sale = top<ActivityAddOrEditBuySell>();
        ASSERT_NE(sale, nullptr) << round;
        EXPECT_EQ(sale->buyerId(), buyer);
        // Only the buyer is filled in from the order's person; the seller keeps -1.
        EXPECT_EQ(sale->sellerId(), -1);
        // The pointer is only compared and not followed, since the page may already have been
        // deleted.
        EXPECT_FALSE(MyNavi::navi()->pages().contains(page)) << "the order page closes first";
        MyNavi::navi()->closePage(sale);
        TestWindow::settle();
        // Clears any dialog still open, so that it does not cover the page in the second round.
        closeDialogs();
    }
    EXPECT_EQ(stored(id, QStringLiteral("remove")), QStringLiteral("0"));
    EXPECT_EQ(stored(id, QStringLiteral("update_time_milli")), before);
}

TEST_F(ActivityViewOrderTest, EditingClosesThePageFirstAndOpensTheEntryPage)
{
    const qint64 id = order(QStringLiteral("برای ویرایش"));
    ActivityViewOrder* page = openView(id);
    ASSERT_TRUE(H::press(QStringLiteral("ویرایش"), page));
    TestWindow::settle();
    EXPECT_FALSE(MyNavi::navi()->pages().contains(page));
    auto* entry = top<ActivityAddOrEditOrder>();
    ASSERT_NE(entry, nullptr);
    // The stored title in the field shows that the entry page was given this order.
    EXPECT_EQ(H::field(QStringLiteral("عنوان سفارش (اختیاری)"), entry)->text(), QStringLiteral("برای ویرایش"));
}

TEST_F(ActivityViewOrderTest, RemovalAsksAndStaffRemoveOnlyTheirOwnOrders)
{
    const qint64 theirs = order(QStringLiteral("مال دیگری"), {{"insert_by_user", QStringLiteral("someone")}});
    // Level 2 lets staff view another user's order, but level 1 for editing limits removal to
    // their own. The page therefore opens, and the refusal comes only when the button is pressed.
    staff({{QStringLiteral("view_order"), 2}, {QStringLiteral("edit_order"), 1}});
    ActivityViewOrder* page = openView(theirs);
    ASSERT_TRUE(H::press(QStringLiteral("حذف"), page));
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(stored(theirs, QStringLiteral("remove")), QStringLiteral("0"));
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    // Made after staff signed in, so it is their own and the same button now leads to the
    // question.
    const qint64 mine = order(QStringLiteral("مال من"));
    page = openView(mine);
    ASSERT_TRUE(H::press(QStringLiteral("حذف"), page));
    EXPECT_EQ(dialogTexts().first(), QStringLiteral("حذف سفارش مال من"));
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("آیا برای حذف سفارش مطمئن هستید؟")));
    ASSERT_TRUE(H::press(S::yes()));
    // Removal marks the row and leaves it in the table, so it can still be read here.
    EXPECT_EQ(stored(mine, QStringLiteral("remove")), QStringLiteral("1"));
    EXPECT_FALSE(MyNavi::navi()->pages().contains(page));
}

TEST_F(ActivityViewOrderTest, StaffSeeOnlyTheOrdersTheirRightAllows)
{
    // Made for another user before staff sign in; the second order is made afterwards and belongs
    // to them. At level 1 the first still opens a page, but one that shows only the refusal is
    // expected to say so, while the second shows its title.
    const qint64 theirs = order(QStringLiteral("مال دیگری"), {{"insert_by_user", QStringLiteral("someone")}});
    staff({{QStringLiteral("view_order"), 1}});
    const qint64 mine = order(QStringLiteral("مال من"));
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), openView(theirs)));
    EXPECT_TRUE(H::hasText(QStringLiteral("مال من"), openView(mine)));
}

} // namespace
