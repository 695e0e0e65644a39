/*
 * Drives the order pager with key presses and mouse clicks over seeded products, then checks its
 * counts, totals, displayed texts and the order it stores. The rows a pager shows are seeded
 * before it is opened, since its arguments only name an order, a catalogue, a buyer or display
 * options. Tests reach buttons and texts by object name, and compare what is on screen with the
 * page's own lines or with the database. The fixture counts how often the return callback runs,
 * which tells that a pager has been left. Expected amounts go through the same formatter and
 * currency as the page, so they follow those settings.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "core/Common.h"
#include "core/S.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/product/Inventory.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "pages/order/ActivityCatalog.h"
#include "pages/product/CatalogueSeed.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;
namespace Seed = CatalogueSeed;
using H = DialogHelpers;

namespace {

class OrderPagerTest : public CataloguePageTest {
protected:
    ActivityCatalog* pager(const CatalogPagerArgs& args)
    {
        auto* page = new ActivityCatalog(args);
        Common::openActivity(page, [this] { ++returns; });
        TestWindow::settle();
        return page;
    }
    // Every seeded product costs 70 to buy, the figure the display options test later looks for on
    // the page.
    static qint64 product(const QString& name, double fee, const KeyValues& extra = {})
    {
        return Seed::product(name, KeyValues{{Product::SELL_PRICE, fee}, {Product::BUY_PRICE, 70}} + extra);
    }
    // A missing text and a hidden one both give an empty string, so comparing with a non-empty
    // text checks presence, visibility and wording together.
    static QString shown(ActivityCatalog* page, const QString& name)
    {
        auto* text = page->findChild<MyText*>(name);
        return text != nullptr && text->isVisibleTo(page) ? H::plain(text->text()) : QString();
    }
    // Takes the number of lines with a count above 0, the sum of the counts, and the sum of count
    // × fee. The three parts must keep this order and these line breaks, because the whole text is
    // compared.
    static QString totals(qint64 lines, double count, double amount)
    {
        return QStringLiteral("کالاها: ") + Formater::formater_int(lines) + u'\n' + QStringLiteral("تعداد کل: ") +
               Formater::formater(count) + u'\n' + Formater::formater(amount) + u' ' + G::currency();
    }
    // Selects what the field shows, then types over it (nothing: deletes it), as a user would.
    static void typeQuantity(ActivityCatalog* page, const QString& text)
    {
        page->quantity()->setFocus();
        // The Backspace clears the selected text by itself, so passing an empty string leaves an
        // empty field rather than the old number.
        QTest::keyClick(page->quantity(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page->quantity(), Qt::Key_Backspace);
        H::type(page->quantity(), text);
        TestWindow::settle();
    }
    // The button has to exist already: saveOrder, for one, cannot be found until something is
    // counted.
    static void press(ActivityCatalog* page, const char* button) { D::click(D::named(page, QString::fromLatin1(button))); }
    // The key goes to the page itself, whichever widget has the focus, so an arrow turns the page
    // instead of moving the cursor in the quantity field.
    static void key(ActivityCatalog* page, Qt::Key key)
    {
        QTest::keyClick(page, key);
        TestWindow::settle();
    }
    static QString storedContent(qint64 id) { return Order::getInstance(id).CONTENT; }

    // Runs on across all pagers opened in one test, so a test that opens and leaves two of them
    // expects 2.
    int returns = 0;
};

TEST_F(OrderPagerTest, QuantityControlsAndTotals)
{
    product(QStringLiteral("الف"), 1000);
    product(QStringLiteral("ب"), 500);
    ActivityCatalog* page = pager({});
    ASSERT_EQ(page->lines().size(), 2);
    EXPECT_EQ(page->lines().line(0).name, QStringLiteral("ب")) << "newest first";
    EXPECT_EQ(D::named(page, QStringLiteral("saveOrder")), nullptr) << "no save without a count";

    // Minus at 0 must stay at 0 and not go to -1.
    press(page, "minusOne");
    EXPECT_EQ(page->lines().count(0), 0);
    EXPECT_EQ(page->quantity()->text(), Formater::formater(0));
    for (int i = 0; i < 3; ++i)
        press(page, "plusOne");
    EXPECT_EQ(page->lines().count(0), 3);
    EXPECT_EQ(page->quantity()->text(), Formater::formater(3));
    // A typed number replaces the pressed count, and the next plus goes on from it: 3 becomes 5,
    // then 6.
    typeQuantity(page, QStringLiteral("5"));
    EXPECT_EQ(page->lines().count(0), 5);
    press(page, "plusOne");
    EXPECT_EQ(page->lines().count(0), 6);
    typeQuantity(page, QStringLiteral("3"));

    key(page, Qt::Key_Right);
    ASSERT_EQ(page->index(), 1);
    EXPECT_EQ(shown(page, QStringLiteral("pagePlace")), QStringLiteral("2 از 2"));
    EXPECT_EQ(page->quantity()->text(), Formater::formater(0)) << "the field shows the new page's count";
    press(page, "plusOne");
    press(page, "plusOne");
    // 3 × 500 + 2 × 1000 = 3500, from 5 units over 2 lines.
    EXPECT_EQ(shown(page, QStringLiteral("orderTotals")), totals(2, 5, 3500));
    key(page, Qt::Key_Right);
    EXPECT_EQ(page->index(), 1) << "no page after the last";
    // Going back shows 3 again: the count belongs to the line, and the one field only displays the
    // line of the current page.
    key(page, Qt::Key_Left);
    EXPECT_EQ(page->index(), 0);
    EXPECT_EQ(page->quantity()->text(), Formater::formater(3));
    press(page, "lastPage");
    EXPECT_EQ(page->index(), 1);
    press(page, "firstPage");
    EXPECT_EQ(page->index(), 0);

    typeQuantity(page, QString());
    EXPECT_EQ(page->lines().count(0), 0) << "an empty field counts as 0";
    EXPECT_EQ(shown(page, QStringLiteral("orderTotals")), totals(1, 2, 2000));
}

// What the pager is given as buyer, title, date and info must come out unchanged as the header of
// the stored order, next to the lines that were counted.
TEST_F(OrderPagerTest, ANewOrderIsSavedWithItsHeaderAndThePagerCloses)
{
    const qint64 a = product(QStringLiteral("الف"), 1000);
    product(QStringLiteral("ب"), 500);
    const qint64 buyer = DB::insert(QStringLiteral("person"), {{QStringLiteral("name"), QStringLiteral("رضا")}}, true);
    ActivityCatalog* page = pager({.buyerId = buyer,
                                   .title = QStringLiteral("سفارش"),
                                   .dateTime = QStringLiteral("1403/01/05 - 09:05:00"),
                                   .info = QStringLiteral("زود")});
    // The product to be ordered was added first, so it sits on the second page.
    key(page, Qt::Key_Right);
    typeQuantity(page, QStringLiteral("5"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_pager"));
    press(page, "saveOrder");

    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(H::openDialogCount(), 0) << "no confirmation";
    // The query has no condition, so it relies on this save having made the only row in the table.
    const qint64 id = DB::value(QStringLiteral("SELECT orderr_id FROM orderr")).toLongLong();
    const Order_i order = Order::getInstance(id);
    EXPECT_EQ(order.PERSON_ID, buyer);
    EXPECT_EQ(order.TITLE, "سفارش");
    EXPECT_EQ(order.DATE_TIME, "1403/01/05 - 09:05:00");
    EXPECT_EQ(order.INFO, "زود");
    // Two products were offered but one row is stored: a line left at 0 does not go into the
    // order.
    const ListRows rows = ListStruct::decode(order.CONTENT).rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->product_id, a);
    EXPECT_EQ(rows.first()->count, 5);
}

TEST_F(OrderPagerTest, AnEditedOrderOpensWithItsCountsAndSavesThemUnchanged)
{
    const qint64 p = product(QStringLiteral("چای"), 1000);
    // Fills in the line as a saved order would hold it, with its name, fee and price column, so
    // that the pager can start from the stored count of 3.
    auto line = ListStruct::make();
    line->product_id = p;
    line->count = 3;
    line->name = QStringLiteral("چای");
    line->fee = 1000;
    line->selectedPriceColumName = Product::SELL_PRICE;
    const qint64 id = DB::generateRandomNumber(Order::TABLE);
    DB::insert(Order::TABLE, {{Order::ID, id}, {Order::CONTENT, *ListStruct::encode({line})}}, true);
    const QString before = storedContent(id);

    ActivityCatalog* page = pager({.orderId = id, .title = QStringLiteral("ویرایش")});
    EXPECT_EQ(page->quantity()->text(), Formater::formater(3));
    EXPECT_EQ(shown(page, QStringLiteral("orderTotals")), totals(1, 3, 3000));
    press(page, "saveOrder");
    const ListRows after = ListStruct::decode(storedContent(id)).rows;
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first()->count, 3);
    EXPECT_EQ(after.first()->product_id, p);
    // Saving writes over the same order; a second row here would mean the edit had been stored as
    // a new one.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM orderr")).toInt(), 1);
}

// Both options are requested in each round, so only the staff level decides whether they show:
// level 2 lets them through and level 1 hides them.
TEST_F(OrderPagerTest, TheDisplayOptionsFollowTheRights)
{
    product(QStringLiteral("الف"), 1000);
    const struct {
        const char* name;
        int level;
        bool shown;
    } cases[] = {{"owner's level", 2, true}, {"level 1", 1, false}};
    for (const auto& c : cases) {
        // The level is set before the pager opens, and the pager is closed at the end of the
        // round, so each one is built under its own level.
        D::staff({{QStringLiteral("view_buy_price"), c.level}, {QStringLiteral("view_inventory"), c.level}});
        ActivityCatalog* page = pager({.showBuyPrice = true, .showStock = true});
        EXPECT_EQ(page->showsBuyPrice(), c.shown) << c.name;
        EXPECT_EQ(page->showsStock(), c.shown) << c.name;
        EXPECT_EQ(H::hasText(QStringLiteral("قیمت خرید: ") + Formater::formater(70) + u' ' + G::currency(), page), c.shown) << c.name;
        // Nothing was moved in or out, so the stock is 0. The text ends in a space to match up to
        // the number, whatever unit follows it.
        EXPECT_EQ(H::hasText(QStringLiteral("موجودی: ") + Formater::formater(0) + u' ', page), c.shown) << c.name;
        press(page, "closePager");
    }
    EXPECT_EQ(returns, 2) << "closing without saving runs the return too";
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM orderr")).toInt(), 0);
}

TEST_F(OrderPagerTest, StockShowsWholeUnitsAndTheSubUnitsLeftAsTheStockPageDoes)
{
    // Three packs of 12 in, six pieces out: two packs and six pieces.
    const qint64 screws = product(QStringLiteral("پیچ"), 1000,
                                  {{Product::UNIT, QStringLiteral("بسته")}, {Product::UNIT_SUB, QStringLiteral("عدد")}, {Product::ZARIB, 12}});
    // IS_SUB makes the second move count pieces instead of packs: 3 × 12 = 36 in, 6 out, 30 left,
    // and 30 / 12 is 2 with 6 over.
    StockSeed::move({{InOut::PRODUCT_ID, screws}, {InOut::STORE_ID, 1}, {InOut::INPUT, 3}});
    StockSeed::move({{InOut::PRODUCT_ID, screws}, {InOut::STORE_ID, 1}, {InOut::OUTPUT, 6}, {InOut::IS_SUB, 1}});
    Inventory::update(screws);
    ActivityCatalog* page = pager({.showStock = true});
    EXPECT_TRUE(H::hasText(QStringLiteral("موجودی: 2 بسته و 6 عدد"), page)) << H::texts(page).join(" | ").toStdString();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_pager_sub_units"));
    press(page, "closePager");
    EXPECT_EQ(D::stockPageTotal(screws), QStringLiteral("2 بسته و 6 عدد"));
}

TEST_F(OrderPagerTest, ACatalogueShowsItsPriceChoiceAndAnEmptyPagerCanBeLeft)
{
    const qint64 a = product(QStringLiteral("الف"), 1000, {{Product::SELL_PRICE2, 800}});
    const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
    // The content is a list of product keys, each ended by a '#'. PRICE_ID 1 selects the second
    // sell price, so the page must show 800 and not 1000.
    DB::insert(Catalog::TABLE, {{Catalog::ID, id}, {Catalog::CONTENT, Product::productKey(a) + u'#'}, {Catalog::PRICE_ID, 1}}, true);
    ActivityCatalog* page = pager({.catalogId = id});
    EXPECT_EQ(shown(page, QStringLiteral("fee")), Formater::formater(800) + u' ' + G::currency());
    press(page, "closePager");

    const qint64 empty = DB::generateRandomNumber(Catalog::TABLE);
    // The content is not blank, but no SKU is seeded for its key, so the pager opens with no lines
    // at all.
    DB::insert(Catalog::TABLE, {{Catalog::ID, empty}, {Catalog::CONTENT, QStringLiteral("sku4#")}}, true);
    ActivityCatalog* none = pager({.catalogId = empty});
    EXPECT_TRUE(none->lines().isEmpty());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("order_pager_empty"));
    press(none, "closePager");
    EXPECT_FALSE(D::isOpen(none));
    EXPECT_EQ(returns, 2);
}

// Escape asks before leaving the pager once something is counted: the counts are not
// stored until the order is saved.
TEST_F(OrderPagerTest, EscapeAsksBeforeTypedCountsAreLost)
{
    product(QStringLiteral("الف"), 1000);
    // Sends Escape to the focused widget, as a real key press would be, so the pager must also
    // react when one of its children has the focus.
    const auto escape = [](ActivityCatalog* page) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : page, Qt::Key_Escape);
        TestWindow::settle();
    };
    ActivityCatalog* page = pager({});
    press(page, "plusOne");
    escape(page);
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_TRUE(H::texts().contains(QStringLiteral("آیا برای خروج مطمئن هستید؟"))) << H::texts().join(u'|').toStdString();
    // Declining must keep both the page and the count of 1; only the second Escape, answered with
    // yes, leaves the pager.
    ASSERT_TRUE(H::press(QStringLiteral("لغو")));
    TestWindow::settle();
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->lines().count(0), 1);
    escape(page);
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    EXPECT_FALSE(D::isOpen(page));

    // The declined attempt did not run the return callback, so it stands at 1 and not 2.
    EXPECT_EQ(returns, 1);
}

} // namespace

// The plus stays under the pointer from the first press on, the totals coming, at every
// window size the pager opens at, so that pressing on and on keeps counting.
TEST_F(OrderPagerTest, ThePlusStaysPutAsTheTotalsAppear)
{
    product(QStringLiteral("الف"), 1000);
    // Covers wide and tall windows, with buy price and stock both shown so that the page carries
    // its optional texts too.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080), QSize(600, 900), QSize(400, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window().window()->resize(size);
        TestWindow::settle();
        ActivityCatalog* page = pager({.showBuyPrice = true, .showStock = true});
        // Gives the centre of the button in window coordinates, or (-1, -1) when there is no such
        // button.
        const auto where = [page] {
            QAbstractButton* plus = D::named(page, QStringLiteral("plusOne"));
            return plus != nullptr ? plus->mapTo(page->window(), plus->rect().center()) : QPoint(-1, -1);
        };
        const QPoint before = where();
        ASSERT_NE(before, QPoint(-1, -1));
        for (int count = 1; count <= 2; ++count) {
            // Clicks whatever now lies at the first position instead of asking for the button
            // again. If the totals pushed the plus away, the click would miss it and the count
            // would not rise.
            QWidget* under = page->window()->childAt(before);
            ASSERT_NE(under, nullptr);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(page->window(), before));
            TestWindow::settle();
            EXPECT_EQ(page->lines().count(0), count);
            EXPECT_EQ(where(), before);
        }
        // Each size gets a new pager, because the loop expects the count to start from 0.
        page->close();
        TestWindow::settle();
    }
}
