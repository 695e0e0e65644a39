/*
 * Drives the form that adds or edits a stock movement and the page that shows one, through real
 * clicks and typing on a seeded product. A test seeds rows, opens a page by its route, acts on it
 * and then reads the database or the page's own row to see what was stored. Rights are changed by
 * logging in as staff midway, so the order of seeding, login and opening matters. Pages read their
 * data again after a write, which is why some results are waited for and others are read at once.
 */
#include <QTest>

#include "core/Clock.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Service.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"
#include "kit/SegmentSwitch.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/product/ProductDriver.h"
#include "pages/stock/ActivityAddOrEditInputOutput.h"
#include "pages/stock/ActivityViewInOut.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"
#include "support/TextFit.h"

namespace D = ProductDriver;

namespace {

const QString kNewInput = QStringLiteral("ثبت ورودی جدید");

// Gives each test one product with a whole unit and a sub-unit. Its four prices (100, 150, 12 and
// 18) all differ, so a page that takes the price of the wrong direction or unit shows a wrong
// number.
class StockPagesTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        product = StockSeed::product({{Product::UNIT, QStringLiteral("عدد")}, {Product::UNIT_SUB, QStringLiteral("بسته")},
                                      {Product::ZARIB, 10}, {Product::BUY_PRICE, 100}, {Product::SELL_PRICE, 150},
                                      {Product::BUY_PRICE_SUB, 12}, {Product::SELL_PRICE_SUB, 18}});
    }
    // The expiry test fixes the clock; without the reset here its date would stay in force for the
    // tests that run after it.
    void TearDown() override
    {
        Clock::reset();
        ProductPageTest::TearDown();
    }
    // An id of 0 opens a blank form for the given product or SKU. With a stored id the other
    // arguments are passed as 0 and false, even for a stored input, so the row itself has to
    // supply its item and direction.
    static ActivityAddOrEditInputOutput* editor(qint64 id, qint64 productId, qint64 skuId, bool input)
    {
        return D::push<ActivityAddOrEditInputOutput>(MyNavi::knownPages().addOrEditInputOutput(id, productId, skuId, input));
    }
    static ActivityViewInOut* view(qint64 id)
    {
        return D::push<ActivityViewInOut>(MyNavi::knownPages().recordViews.value(InOut::TABLE)(id));
    }
    // The label carries the currency in parentheses, so the field is looked up with the same
    // suffix the page adds.
    static QString fee(QWidget* page) { return DialogHelpers::field(QStringLiteral("قیمت") + G::currencyParantez(), page)->text(); }
    // Reads one number straight from the database, past the page. Table and column names cannot be
    // bound to a placeholder, so they are put into the text, and %2 serves twice: "in_out" also
    // gives the key "in_out_id". It therefore works for tables whose key is the table name
    // followed by _id.
    static double column(const QString& table, const QString& column, qint64 id)
    {
        return ::Test::tDouble(DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %2_id = ?").arg(column, table), {id}).toString());
    }

    qint64 product = 0;
};

// Follows a new input from the product's menu through two refused saves to its view page, then
// opens an invoice line and goes on to its invoice.
TEST_F(StockPagesTest, ANewInputFromTheProductMenuLeadsToItsPageAndAnInvoiceLineToItsInvoice)
{
    QWidget* productPage = D::push<QWidget>(MyNavi::knownPages().recordViews.value(Product::TABLE)(product));
    D::click(D::named(productPage, QStringLiteral("bottomBarMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(kNewInput));
    TestWindow::settle();
    auto* page = top<ActivityAddOrEditInputOutput>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(D::title(page), QStringLiteral("ورودی جدید کالا"));
    // An input in the whole unit starts at the product's buy price, 100, and not at the sell price
    // of 150.
    EXPECT_EQ(fee(page), QStringLiteral("100"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("stock_input_new"));

    // A refused save keeps every field as typed.
    D::retype(page, QStringLiteral("درصد تخفیف"), QStringLiteral("10"));
    D::retype(page, QStringLiteral("مبلغ تخفیف") + G::currencyParantez(), QStringLiteral("5"));
    D::save(page);
    // Two things are wrong at this point, the empty quantity and the double discount. The quantity
    // is reported first, so the discount message can only be reached once a quantity is typed.
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nمقدار وارد نشده است."));
    D::retype(page, QStringLiteral("تعداد (عدد)"), QStringLiteral("4"));
    D::save(page);
    EXPECT_TRUE(DialogHelpers::takeMessage().endsWith(QStringLiteral("تخفیف درصدی و تخفیف مبلغی همزمان قابل اعمال نیست.")));
    EXPECT_EQ(DialogHelpers::field(QStringLiteral("تعداد (عدد)"), page)->text(), QStringLiteral("4"));
    // Clearing the amount leaves the 10 percent as the single discount, which the form accepts.
    D::retype(page, QStringLiteral("مبلغ تخفیف") + G::currencyParantez(), QString());
    D::save(page);

    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("ورودی با موفقیت ثبت شد.")));
    Screenshots::save(window().window(), QStringLiteral("stock_input_saved"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    auto* shown = top<ActivityViewInOut>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->row().INPUT, 4);
    // PRICE is the fee of one unit after the discount: 100 less 10 percent is 90. It is not
    // multiplied by the quantity of 4.
    EXPECT_EQ(shown->row().PRICE, 90);
    EXPECT_EQ(D::title(shown), QStringLiteral("اطلاعات ورودی کالا"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("stock_input_view"));

    const qint64 sale = InvoiceSeed::sale();
    const qint64 line = InvoiceSeed::line(sale, {{"product_id", product}, {"output", 1}, {"fee", "150"}, {"price", "150"}});
    auto* linePage = view(line);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("سند متصل به"), linePage));
    Screenshots::save(window().window(), QStringLiteral("stock_sale_line_view"));
    // The page reads again once the seeded line's commit reaches it; a tap on the drawing that
    // reading replaces is lost, so the user taps again until the invoice shows.
    EXPECT_TRUE(QTest::qWaitFor(
        [this, linePage] {
            // Taps only while the line's page is still in front and no invoice is open, so a
            // repeated try cannot land on another page or open the invoice twice.
            if (top<ActivityViewBuySell>() == nullptr && currentPage() == linePage)
                tapLine(QStringLiteral("مشاهده سند"), linePage);
            return top<ActivityViewBuySell>() != nullptr;
        },
        10000));
}

// The output form's picture box whole and its no-profit caption on one line, at both sizes.
TEST_F(StockPagesTest, TheOutputFormShowsItsPictureAndCaptionsWhole)
{
    // The false asks for an output, the direction whose form has the no-profit check box that is
    // measured below.
    auto* page = editor(0, product, 0, false);
    const QStringList cuts = TextFit::cutAtSizes(window().window());
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window().window()->resize(size);
        TestWindow::settle();
        auto* picture = page->findChild<MyImageView*>();
        ASSERT_NE(picture, nullptr);
        // The visible region is smaller than the widget's own rectangle as soon as a parent or a
        // scroll area clips it, so equality means the whole picture is on screen.
        EXPECT_EQ(picture->visibleRegion().boundingRect(), picture->rect()) << size.width();
        MyText* caption = page->findChild<MyCheckBox*>()->caption();
        // heightForWidth gives the height the caption would need with the full window width to
        // itself. A caption squeezed into a narrower column would wrap and be taller than that.
        EXPECT_EQ(caption->height(), caption->heightForWidth(size.width())) << size.width();
    }
    Screenshots::saveAtSizes(window().window(), QStringLiteral("stock_output_new"));
}

// Staff who may add and edit inputs but lack the buy price right must neither see the fee nor wipe
// it by saving the form with the field blank.
TEST_F(StockPagesTest, WithoutTheBuyPriceRightTheFeeStaysHiddenAndTheStoredOneStays)
{
    const qint64 stored = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 2}, {InOut::FEE, "100"}, {InOut::PRICE, "100"}});
    DB::exec("UPDATE in_out SET insert_by_user = 'testuser'");
    // Login as staff comes after the seeding, so the stored row exists before the rights are
    // narrowed.
    staff({{QStringLiteral("add_input"), 2}, {QStringLiteral("edit_input"), 2}});
    auto* fresh = editor(0, product, 0, true);
    EXPECT_EQ(fee(fresh), QString());
    // Changing the unit brings in another price, here the sub-unit's 12, so the field is checked
    // again after the switch.
    fresh->switchUnit();
    EXPECT_EQ(fee(fresh), QString());
    EXPECT_NE(DialogHelpers::field(QStringLiteral("تعداد (بسته)"), fresh), nullptr);
    MyNavi::navi()->closePage(fresh);

    auto* edit = editor(stored, 0, 0, false);
    EXPECT_EQ(fee(edit), QString());
    D::retype(edit, QStringLiteral("تعداد (عدد)"), QStringLiteral("3"));
    D::save(edit);
    EXPECT_FALSE(D::isOpen(edit));
    // The blank field must not be saved as 0: fee and price keep their 100 while the quantity
    // moves from 2 to 3, which proves that the save did go through.
    EXPECT_EQ(column(InOut::TABLE, InOut::FEE, stored), 100);
    EXPECT_EQ(column(InOut::TABLE, InOut::PRICE, stored), 100);
    EXPECT_EQ(column(InOut::TABLE, InOut::INPUT, stored), 3);
}

// Runs the form once for each column the price button can write. The choice depends on the
// direction, the unit and whether the row holds a product, a SKU or a service.
TEST_F(StockPagesTest, ThePriceButtonWritesTheColumnOfTheDirectionUnitAndItem)
{
    const qint64 sku = StockSeed::sku(product);
    const qint64 service = DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}, {Service::PRICE, 30}}, true);
    // The form's arguments name a product or a SKU but not a service, so a service is reached
    // through a stored row. Its fee of 30 equals the service's price, which keeps the button
    // hidden at the start.
    const qint64 serviceLine = StockSeed::move({{InOut::SERVICE_ID, service}, {InOut::OUTPUT, 1}, {InOut::FEE, "30"}});
    struct Case {
        qint64 id, productId, skuId;
        bool input, sub;
        QString table, column;
        qint64 target;
    };
    // Order of the values: row id, product, SKU, input, sub-unit, then the table, column and
    // record the button must write. The target is the SKU or the service itself where the row
    // holds one.
    const QList<Case> cases{
        {0, product, 0, true, false, Product::TABLE, Product::BUY_PRICE, product},
        {0, product, 0, false, false, Product::TABLE, Product::SELL_PRICE, product},
        {0, product, 0, true, true, Product::TABLE, Product::BUY_PRICE_SUB, product},
        {0, product, 0, false, true, Product::TABLE, Product::SELL_PRICE_SUB, product},
        {0, 0, sku, false, false, SKU::TABLE, SKU::SELL_PRICE, sku},
        {serviceLine, 0, 0, false, false, Service::TABLE, Service::PRICE, service},
    };
    // Goes up by one per case, from 701 to 706, so a value written by an earlier case cannot
    // satisfy a later check. The first case leaves the buy price at 701, and the third opens with
    // that new price.
    double typed = 700;
    for (const Case& c : cases) {
        auto* page = editor(c.id, c.productId, c.skuId, c.input);
        EXPECT_FALSE(page->priceButtonShown()) << "the fee starts at the catalogue price";
        if (c.sub)
            page->switchUnit();
        D::retype(page, QStringLiteral("قیمت") + G::currencyParantez(), QStringLiteral("0"));
        EXPECT_FALSE(page->priceButtonShown()) << "a fee of 0 offers nothing";
        typed += 1;
        D::retype(page, QStringLiteral("قیمت") + G::currencyParantez(), QString::number(typed));
        ASSERT_TRUE(page->priceButtonShown()) << c.column.toStdString();
        D::click(D::named(page, QStringLiteral("updatePrice")));
        // Once written, the catalogue price equals the typed fee, so there is nothing left to
        // offer and the button goes away.
        EXPECT_FALSE(page->priceButtonShown());
        EXPECT_EQ(column(c.table, c.column, c.target), typed) << c.table.toStdString() << ' ' << c.column.toStdString();
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }

    // A cost line is the contrast to the cases above: its fee can be changed, yet the button must
    // stay hidden. The test inserts no cost with id 9, so the title has to follow from the kind of
    // row alone.
    const qint64 cost = StockSeed::move({{InOut::INVOICE_COST_ID, 9}, {InOut::OUTPUT, 1}, {InOut::FEE, "5"}});
    auto* costPage = editor(cost, 0, 0, false);
    EXPECT_EQ(D::title(costPage), QStringLiteral("ویرایش هزینه"));
    D::retype(costPage, QStringLiteral("قیمت") + G::currencyParantez(), QStringLiteral("777"));
    EXPECT_FALSE(costPage->priceButtonShown());
}

// The texts come from a static method that takes a plain row, so these rows are built in memory
// and never stored. Only the records they point to are in the database.
TEST_F(StockPagesTest, ThePageTextsFollowTheKindOfRow)
{
    const qint64 sku = StockSeed::sku(product);
    const qint64 service = DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}, {Service::UNIT, QStringLiteral("ساعت")}}, true);
    const qint64 bare = DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("مشاوره")}}, true);
    const qint64 cost = DB::insert(QStringLiteral("invoice_cost"), {{"name", "حمل"}}, true);
    const qint64 bareProduct = StockSeed::product();
    struct Case {
        InOut_i row;
        ActivityViewInOut::Texts texts;
    };
    // The expected texts are name, unit and title. A SKU adds its own name to the product's, and
    // IS_SUB picks the sub-unit. A product with no unit falls back to a different word than a
    // service with none, a cost has no title, and a row with no item gives three empty texts.
    const QList<Case> cases{
        {{.PRODUCT_ID = product, .SKU_ID = sku, .INPUT = 1}, {"کالا قرمز", "عدد", "اطلاعات ورودی کالا"}},
        {{.PRODUCT_ID = product, .OUTPUT = 1, .IS_SUB = 1}, {"کالا", "بسته", "اطلاعات خروجی کالا"}},
        {{.PRODUCT_ID = bareProduct, .OUTPUT = 1}, {"کالا", "تعداد", "اطلاعات خروجی کالا"}},
        {{.INPUT = 1, .SERVICE_ID = service}, {"نصب", "ساعت", "خدمت دریافت شده"}},
        {{.OUTPUT = 1, .SERVICE_ID = bare}, {"مشاوره", "عدد", "خدمت ارایه شده"}},
        {{.OUTPUT = 1, .INVOICE_COST_ID = cost}, {"حمل", "عدد", ""}},
        {{.OUTPUT = 1}, {}},
    };
    for (const Case& c : cases) {
        const ActivityViewInOut::Texts texts = ActivityViewInOut::texts(c.row);
        EXPECT_EQ(texts.name, c.texts.name);
        EXPECT_EQ(texts.unit, c.texts.unit);
        EXPECT_EQ(texts.title, c.texts.title);
    }
    // A percentage is shown in front of the amount it comes to: 10 percent of 200 is 20. A fixed
    // discount such as 15 is shown without a percentage, and no discount gives an empty string,
    // not a zero.
    EXPECT_EQ(ActivityViewInOut::discountText({.FEE = 200, .OFF_PERCENT = 10}),
              QStringLiteral("(10.0%) ") + Formater::formaterBold(20) + u' ' + G::currency());
    EXPECT_EQ(ActivityViewInOut::discountText({.FEE = 200, .OFF = 15}), Formater::formaterBold(15) + u' ' + G::currency());
    EXPECT_EQ(ActivityViewInOut::discountText({.FEE = 200}), QString());
}

// The type tells which calendar the date is written in: 0 for the Persian one, 1 for the
// Gregorian. The day count is taken against the fixed clock.
TEST_F(StockPagesTest, TheExpiryCountsDaysFromTodayInItsOwnCalendar)
{
    Clock::set(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));  // 1403/01/01
    struct Case {
        QString date;
        int type;
        QString note;
    };
    // The second date lies three days back because the last month of 1402 has 29 days: 27 to 28,
    // 28 to 29, 29 to the new year. Past dates are shown in red, while today counts as 0 days
    // ahead and stays plain. 2024/03/23 is the same day as 1403/01/04, so both give 3.
    const QList<Case> cases{
        {"1403/01/04", 0, ::Test::small("(روز بعد 3)")},
        {"1402/12/27", 0, ::Test::small(::Test::red("(روز گذشته 3)"))},
        {"1403/01/01", 0, ::Test::small("(روز بعد 0)")},
        {"2024/03/23", 1, ::Test::small("(روز بعد 3)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityViewInOut::expiryText({.EXPIRY_DATE = c.date, .EXPIRY_DATE_TYPE = c.type}), c.date + u' ' + c.note);
    // Text that is not a date is returned as it stands, with no day count.
    EXPECT_EQ(ActivityViewInOut::expiryText({.EXPIRY_DATE = "-"}), QStringLiteral("-"));
}

TEST_F(StockPagesTest, OnlyAnAdministratorSeesAProfitAndNeverOnANoProfitOutput)
{
    // The input is dated before both outputs, so its price of 100 is there to serve as their cost.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 5}, {InOut::PRICE, "100"}, {Tables::DATE_TIME, "1403/01/01 - 10:00:00"}});
    const qint64 sold = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 2}, {InOut::PRICE, "150"},
                                         {Tables::DATE_TIME, "1403/01/02 - 10:00:00"}});
    const qint64 free = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 1}, {InOut::PRICE, "150"},
                                         {InOut::NO_BENEFIT, 1}, {Tables::DATE_TIME, "1403/01/03 - 10:00:00"}});
    auto* page = view(sold);
    // The profit is worked out after the page opens, so it is waited for. Two units sold at 150
    // and bought at 100 give 2 x 50 = 100.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->profit() > 0; }));
    EXPECT_EQ(page->profit(), 100);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("سود"), page));

    auto* none = view(free);
    // A profit that never comes has no event to wait for. The pause gives a late result time to
    // appear; checked at once, the 0 could simply mean "not yet worked out".
    QTest::qWait(300);
    EXPECT_EQ(none->profit(), 0);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("این خروجی شامل سود نمیباشد."), none));
    // The notice checked above contains the word for profit itself, so this line depends on
    // hasText matching a whole text and not a part of one.
    EXPECT_FALSE(DialogHelpers::hasText(QStringLiteral("سود"), none));

    // Level 2 on outputs lets the staff member open this same sale, so the missing profit is due
    // to the role and not to a refused page.
    staff({{QStringLiteral("view_output"), 2}});
    auto* staffPage = view(sold);
    QTest::qWait(300);
    EXPECT_EQ(staffPage->profit(), 0);
    EXPECT_FALSE(DialogHelpers::hasText(QStringLiteral("سود"), staffPage));
}

TEST_F(StockPagesTest, TheFinishSwitchWritesAtOnceAndRemovalNeedsTheEditRight)
{
    const qint64 input = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 5}});
    auto* page = view(input);
    auto* finish = page->findChild<SegmentSwitch*>();
    ASSERT_NE(finish, nullptr);
    // The switch has no save step: the column is read right after the click, with no wait. The
    // page's own row follows later, when it reads the record again.
    D::click(finish->segment(1));
    EXPECT_EQ(column(InOut::TABLE, InOut::IS_FINISH, input), 1);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->row().IS_FINISH == 1; }));
    // The switch is looked up again because the new reading can replace the widgets, which would
    // leave the earlier pointer dangling.
    EXPECT_EQ(page->findChild<SegmentSwitch*>()->value(), 1);
    MyNavi::navi()->closePage(page);

    const qint64 output = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 1}});
    DB::exec("UPDATE in_out SET insert_by_user = 'someone' WHERE in_out_id = ?", {output});
    // Level 1 covers a member's own rows, and this one belongs to someone else. The menu still
    // offers the removal; the refusal comes when the entry is tapped.
    staff({{QStringLiteral("view_output"), 2}, {QStringLiteral("edit_output"), 1}});
    auto* other = view(output);
    D::click(D::named(other, QStringLiteral("bottomBarMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف")));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    closeDialogs();
    EXPECT_EQ(column(InOut::TABLE, Tables::REMOVE, output), 0);

    // The page stays open while the right is raised and the same menu then works, so the right has
    // to be read at the tap and not kept from when the page opened.
    staff({{QStringLiteral("view_output"), 2}, {QStringLiteral("edit_output"), 2}});
    D::click(D::named(other, QStringLiteral("bottomBarMore")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    // Removal sets a flag and leaves the row in the table, which is why its column can still be
    // read here.
    EXPECT_EQ(column(InOut::TABLE, Tables::REMOVE, output), 1);
    EXPECT_FALSE(D::isOpen(other));
}

} // namespace
