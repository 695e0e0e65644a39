/*
 * Tests the view page of a normal product and the helpers behind it, from prices and stock to
 * expiry dates, formula, profit and view count. The fixture stores one product priced per carton;
 * tests change it with direct SQL or seeded movements, open or refresh the page, and compare the
 * texts drawn beside known labels. Quantities with a sub-unit are converted with a factor of 12,
 * and the rights of the current user decide which sections appear.
 */
#include <QVBoxLayout>

#include "core/MyDate.h"
#include "data/G.h"
#include "data/invoice/ListStruct.h"
#include "data/utils/SearchTable.h"
#include "data/product/Inventory.h"
#include "kit/Activity.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/table/MyTable.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ProductDriver.h"
#include "pages/product/ProductViewParts.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class ViewProductTest : public ProductPageTest {
protected:
    // The product starts without a sub-unit, so tests that need cartons and pieces call subUnits()
    // first.
    void SetUp() override
    {
        ProductPageTest::SetUp();
        product = StockSeed::product({{Product::NAME, QStringLiteral("شیر")}, {Product::UNIT, QStringLiteral("کارتن")},
                                      {Product::BUY_PRICE, QStringLiteral("800.0")},
                                      {Product::SELL_PRICE, QStringLiteral("1000.0")}});
    }
    ActivityViewProduct_normal* open()
    {
        return D::push<ActivityViewProduct_normal>(MyNavi::knownPages().recordViews.value(QStringLiteral("product"))(product));
    }
    // The value beside a label, or "" without that label.
    static QString valueOf(QWidget* page, const QString& label, int nth = 0)
    {
        const QStringList texts = DialogHelpers::texts(page);
        // Starting at -1 makes the first search begin at index 0, and each further round continues
        // after the last match: nth 0 gives the value of the first such label, nth 1 that of the
        // second.
        qsizetype at = -1;
        for (int seen = 0; seen <= nth; ++seen) {
            at = texts.indexOf(label, at + 1);
            if (at < 0)
                return {};
        }
        return texts.value(at + 1);
    }
    // One carton becomes 12 pieces, each bought at 70. A page that is already open is refreshed by
    // the caller afterwards.
    void subUnits()
    {
        DB::exec(QStringLiteral("UPDATE product SET zarib = '12', unit_sub = 'عدد', buy_price_sub = '70.0' WHERE product_id = ?"),
                 {product});
    }

    qint64 product{};
};

TEST_F(ViewProductTest, RowsAndSectionsByRightAndFactor)
{
    auto* page = open();
    EXPECT_EQ(D::title(page), QStringLiteral("شیر"));
    QStringList texts = DialogHelpers::texts(page);
    for (const QString& shown : {QStringLiteral("اطلاعات کالا"), QStringLiteral("قیمت خرید هر کارتن"), QStringLiteral("موجودی"),
                                 QStringLiteral("آمار کالا"), QStringLiteral("تاریخهای ثبت شده برای انقضای کالا"),
                                 QStringLiteral("آنلاین شاپ")})
        EXPECT_TRUE(texts.contains(shown)) << shown.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("واحد شمارش فرعی")));
    EXPECT_FALSE(texts.contains(QStringLiteral("فرمول ساخت محصول")));
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("معادل است با")));
    EXPECT_EQ(valueOf(page, QStringLiteral("قیمت فروش هر کارتن")), QStringLiteral("1,000 تومان "));
    EXPECT_EQ(page->findChildren<MyTable*>().size(), 0);

    // A factor adds the sub-unit rows and the equivalence line; a made product its formula.
    subUnits();
    const qint64 milk = StockSeed::product({{Product::NAME, QStringLiteral("پودر")}, {Product::SELL_PRICE, QStringLiteral("50.0")}});
    auto line = ListStruct::make();
    line->product_id = milk;
    line->count = 2;
    // A fee of -1 sets no fixed price, so the table shows the ingredient's own sell price of 50
    // with the note for the day's price.
    line->fee = -1;
    // The encoded lines go into the formula column together with type 1, which makes this a made
    // product.
    DB::exec(QStringLiteral("UPDATE product SET type = 1, formula = ? WHERE product_id = ?"),
             {*ListStruct::encode4Production({line}), product});
    page->refresh();
    TestWindow::settle();
    texts = DialogHelpers::texts(page);
    EXPECT_EQ(valueOf(page, QStringLiteral("واحد شمارش فرعی")), QStringLiteral("عدد"));
    EXPECT_EQ(valueOf(page, QStringLiteral("قیمت خرید هر عدد")), QStringLiteral("70 تومان "));
    EXPECT_TRUE(texts.contains(QStringLiteral("قیمت فروش دوم هر عدد")));
    EXPECT_TRUE(texts.contains(QStringLiteral("هر کارتن معادل است با  12 عدد")));
    // The watched tables may redraw the page once more after the refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChildren<MyTable*>().size() == 1; }, 5000));
    const QStringList formula = DialogHelpers::texts(page->findChild<MyTable*>());
    // The first three texts are the column headings, so the ingredient row starts at index 3.
    EXPECT_EQ(formula.mid(3), (QStringList{QStringLiteral("پودر"), QStringLiteral("2 عدد"), QStringLiteral("50 (قیمت روز) ")}));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("view_product"));

    // A staff member without buy prices, stock or admin: neither buy price, no stock, no statistics.
    D::staff({{QStringLiteral("view_product"), 2}, {QStringLiteral("view_report_part"), 2}});
    page->refresh();
    TestWindow::settle();
    texts = DialogHelpers::texts(page);
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("قیمت خرید")));
    EXPECT_FALSE(texts.contains(QStringLiteral("موجودی کل")));
    EXPECT_FALSE(texts.contains(QStringLiteral("آمار کالا")));
    // The sell price stays visible, so the buy price is hidden by the missing right and not by an
    // empty page.
    EXPECT_TRUE(texts.contains(QStringLiteral("قیمت فروش هر عدد")));

    Access::setValue(QStringLiteral("view_product"), 0);
    page->refresh();
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی محدود"), page));
}

TEST_F(ViewProductTest, TheIngredientsOfOneProductionEntry)
{
    // PRODUCTION_INOUT_ID has two uses here: the entry for the made product holds the
    // PRODUCTION_HEADER marker, and each ingredient line holds the id of that entry.
    const qint64 header = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 1},
                                           {InOut::PRODUCTION_INOUT_ID, InOut::PRODUCTION_HEADER}});
    const qint64 flour = StockSeed::product({{Product::NAME, QStringLiteral("آرد")}, {Product::UNIT, QStringLiteral("کیلو")}});
    const auto used = [&](double output, double fee) {
        return StockSeed::move({{InOut::PRODUCT_ID, flour}, {InOut::OUTPUT, output}, {InOut::FEE, fee},
                                {InOut::PRODUCTION_INOUT_ID, header}});
    };
    used(2, 40);
    // Three lines are stored with quantities 2, 5 and 7. The 5 is deleted and the 7 moved to the
    // year before, so the table may list just the 2.
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, used(5, 40)}}, true));
    DB::exec(QStringLiteral("UPDATE in_out SET year = ? WHERE in_out_id = ?"), {G::year() - 1, used(7, 40)});
    std::unique_ptr<QWidget> table(Product::getFormulaAsWidgetForInOut(header));
    EXPECT_EQ(DialogHelpers::texts(table.get()),
              (QStringList{QStringLiteral("مواد اولیه یا خدمت"), QStringLiteral("تعداد"), QStringLiteral("فی ") + G::currencyParantez(),
                           QStringLiteral("آرد"), QStringLiteral("2 کیلو"), QStringLiteral("40")}))
        << "removed lines and other years left out";
}

TEST_F(ViewProductTest, StockTextsWithAFactorOf12AndTheStoresFromTwoOn)
{
    subUnits();
    // With sub set the quantity counts pieces, otherwise cartons of 12.
    const auto in = [this](double quantity, bool sub, qint64 store) {
        StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, quantity}, {InOut::IS_SUB, sub ? 1 : 0},
                         {InOut::STORE_ID, store}});
    };
    // In pieces, 12 + 5 = 17 come in and 24 go out, so the total input reads 1 carton and 5
    // pieces, the output 2 cartons and the stock 17 - 24 = -7.
    in(1, false, Store::defStore());
    in(5, true, Store::defStore());
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 24}, {InOut::IS_SUB, 1}, {InOut::STORE_ID, Store::defStore()}});
    // A production row gets its own line on the page: its 3 cartons must enter neither the output
    // of 2 cartons nor the stock of -7 pieces.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 3}, {InOut::PRODUCTION_INOUT_ID, InOut::PRODUCTION_HEADER}});
    // A removed production row is no longer counted.
    const qint64 removed = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 9},
                                            {InOut::PRODUCTION_INOUT_ID, InOut::PRODUCTION_HEADER}});
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, removed}}, true));
    auto* page = open();
    EXPECT_EQ(valueOf(page, QStringLiteral("ورودی کل")), QStringLiteral("1 کارتن و 5 عدد"));
    EXPECT_EQ(valueOf(page, QStringLiteral("خروجی کل")), QStringLiteral("2 کارتن"));
    EXPECT_EQ(valueOf(page, QStringLiteral("تولید")), QStringLiteral("3 کارتن"));
    EXPECT_EQ(valueOf(page, QStringLiteral("موجودی کل")), QStringLiteral("-7 عدد")) << "a shortage keeps its sign";
    EXPECT_FALSE(DialogHelpers::texts(page).contains(Store::getName(Store::defStore()))) << "one store: no store rows";

    // A second store makes the rows per store appear. Its 7 pieces cancel the shortage of the
    // first, and the total of zero is written in the main unit.
    const qint64 second = StockSeed::store(QStringLiteral("انبار دوم"));
    in(7, true, second);
    page->refresh();
    TestWindow::settle();
    EXPECT_EQ(valueOf(page, QStringLiteral("انبار دوم")), QStringLiteral("7 عدد"));
    EXPECT_EQ(valueOf(page, Store::getName(Store::defStore())), QStringLiteral("-7 عدد"));
    EXPECT_EQ(valueOf(page, QStringLiteral("موجودی کل")), QStringLiteral("0 کارتن"));
    // A shortage, and only a shortage, in red.
    const QStringList texts = DialogHelpers::texts(page);
    const QStringList markups = DialogHelpers::markups(page);
    for (const QString& label : {Store::getName(Store::defStore()), QStringLiteral("انبار دوم"), QStringLiteral("موجودی کل")}) {
        const QString value = markups.value(texts.indexOf(label) + 1);
        // Just the first store is short; a zero total must not be red, although one of its stores
        // is.
        EXPECT_EQ(value.contains(QStringLiteral("<red>")), label == Store::getName(Store::defStore())) << value.toStdString();
    }
}

TEST_F(ViewProductTest, ExpiryNotesAheadTodayAndPast)
{
    // Type 1 goes with a Gregorian date and type 0 with one from MyDate::currentDate(). The extra
    // columns are appended, as for the batch that is already finished.
    const auto batch = [this](const QString& date, qint64 type, const KeyValues& extra = {}) {
        return StockSeed::move(KeyValues{{InOut::PRODUCT_ID, product}, {InOut::INPUT, 1}, {InOut::EXPIRY_DATE, date},
                                         {InOut::EXPIRY_DATE_TYPE, type}} + extra);
    };
    const QString gregorianToday = MyDate::currentDateGerogios();
    const QDate today = QDate::fromString(gregorianToday, QStringLiteral("yyyy/MM/dd"));
    // An invalid date would turn into empty strings further down, so the test stops here with the
    // text that failed to parse.
    ASSERT_TRUE(today.isValid()) << gregorianToday.toStdString();
    batch(today.addDays(3).toString(QStringLiteral("yyyy/MM/dd")), 1);
    batch(MyDate::currentDate(), 0);
    const qint64 earlier = batch(MyDate::dateAddDay(MyDate::currentDate(), -2), 0);
    // Moved to the year before, the batch must still be listed; unlike the ingredient table, the
    // expiry list reaches across years.
    DB::exec(QStringLiteral("UPDATE in_out SET year = ? WHERE in_out_id = ?"), {G::year() - 1, earlier});
    // Finished, removed and undated batches follow; none of these three may produce a note.
    batch(MyDate::currentDate(), 0, {{InOut::IS_FINISH, 1}});
    const qint64 removed = batch(MyDate::currentDate(), 0);
    ASSERT_TRUE(DB::delete_(InOut::TABLE, {{InOut::ID, removed}}, true));
    batch(QString(), 0);

    auto* page = open();
    const QStringList texts = DialogHelpers::texts(page);
    QStringList notes;
    // Each search starts one past the last match, so the loop collects the value after every label
    // and ends when indexOf returns -1.
    for (qsizetype at = texts.indexOf(QStringLiteral("تاریخ انقضا")); at >= 0;
         at = texts.indexOf(QStringLiteral("تاریخ انقضا"), at + 1))
        notes.append(texts.value(at + 1));
    // Three of the six batches remain, at distances of 3, 0 and -2 days. Today counts as ahead
    // with 0, and a past date is worded as such with its number unsigned.
    EXPECT_EQ(notes, (QStringList{today.addDays(3).toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" (روز بعد 3)"),
                                  MyDate::currentDate() + QStringLiteral(" (روز بعد 0)"),
                                  MyDate::dateAddDay(MyDate::currentDate(), -2) + QStringLiteral(" (روز گذشته 2)")}));
    EXPECT_EQ(ActivityViewProduct_normal::expiryNote(-2), QStringLiteral("<small><red>(روز گذشته 2)<//red><//small>"));

    DB::exec(QStringLiteral("UPDATE in_out SET is_finish = 1"));
    page->refresh();
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("برای این کالا هیچ تاریخ انقضایی ثبت نشده است. تاریخ انقضا هنگام ثبت خرید "
                                                      "کالا قابل تعیین میباشد."),
                                       page));
}

TEST_F(ViewProductTest, TheProfitRowByItsSign)
{
    struct Case {
        std::optional<double> profit;
        QString label;
        QString value;
    };
    // The sign picks the label: below zero it reads loss and the amount drops its minus, while 0
    // still counts as profit. Without a profit there is no amount yet.
    for (const Case& c : {Case{std::nullopt, QStringLiteral("سود کل از فروش کالا"), QString()},
                          Case{-250, QStringLiteral("<red>ضرر کل از فروش کالا<//red>"), QStringLiteral("<bold><red>250<//red><//bold>")},
                          Case{0, QStringLiteral("سود کل از فروش کالا"), QStringLiteral("<bold>0<//bold>")},
                          Case{400, QStringLiteral("سود کل از فروش کالا"), QStringLiteral("<bold>400<//bold>")}}) {
        const MyTableRow row = ProductViewParts::profitRow({.profit = c.profit, .redLoss = true});
        EXPECT_EQ(row.title, c.label);
        if (c.profit) {
            EXPECT_EQ(row.value.value_or(QString()), c.value + QStringLiteral(" تومان "));
        } else {
            EXPECT_NE(row.valueView, nullptr) << "a progress circle until the profit arrives";
            // The row never enters a table that could take over the circle, so the test deletes it
            // itself.
            delete row.valueView;
        }
    }
}

TEST_F(ViewProductTest, ProfitArrivesAndEachOpeningCountsOneViewOnly)
{
    // Five bought at 800 and two sold at 1000 give 2 x (1000 - 800) = 400; the three unsold ones
    // do not lower the profit.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 5}, {InOut::PRICE, 800}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 2}, {InOut::PRICE, 1000}});
    // Known values in both columns let the last check show that counting a view leaves them alone.
    DB::exec(QStringLiteral("UPDATE product SET send_to_server = 1, update_time_milli = '5'"));
    auto* page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->profit().has_value(); }, 10000));
    EXPECT_DOUBLE_EQ(*page->profit(), 400);
    TestWindow::settle();
    EXPECT_EQ(valueOf(page, QStringLiteral("سود کل از فروش کالا")), QStringLiteral("400 تومان "));
    MyNavi::navi()->closePage(page);
    TestWindow::settle();
    // The second opening brings view to 2; the profit arriving on the first page must not have
    // added to it.
    open();
    EXPECT_EQ(DB::queryLists(QStringLiteral("SELECT view, send_to_server, update_time_milli FROM product WHERE product_id = ?"),
                             {product})
                  .value(0),
              (QVariantList{2LL, 1LL, QStringLiteral("5")}));
}

TEST_F(ViewProductTest, TheFloatingButtonEditsAndThePageRedrawsAfterwards)
{
    auto* page = open();
    D::click(D::named(page, QStringLiteral("circularButton")));
    auto* form = qobject_cast<ActivityAddOrEditProduct_normal*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEdit());
    EXPECT_EQ(form->productId(), product);
    // The name is changed in the database and not through the form, so the new title proves that
    // the page reads its product again on return.
    DB::exec(QStringLiteral("UPDATE product SET name = 'شیر کم چرب' WHERE product_id = ?"), {product});
    MyNavi::navi()->closePage(form);
    TestWindow::settle();
    EXPECT_EQ(D::title(page), QStringLiteral("شیر کم چرب"));
}

TEST_F(ViewProductTest, TheSearchBarsMostViewedChipOpensThePageAndCountsAView)
{
    // A known count of 3 lets the last check see exactly one more view.
    DB::exec(QStringLiteral("UPDATE product SET view = 3 WHERE product_id = ?"), {product});
    SearchTable::addKeyWord(QStringLiteral("ActivityListProduct"), QStringLiteral("شیر"));
    QString text;
    // A bare page with nothing but an app bar is enough here, because the suggestions come from
    // the bar itself.
    auto* list = new Activity;
    auto* layout = new QVBoxLayout(list);
    auto* bar = new MyAppBar({.className = QStringLiteral("ActivityListProduct"), .edtControl = &text,
                              .mChange = [] {}, .title = QStringLiteral("کالاها")});
    layout->addWidget(bar);
    layout->addStretch(1);
    MyNavi::navi()->push(list);
    TestWindow::settle();
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(bar->suggestions(), nullptr);
    QWidget* chip = bar->suggestions()->findChild<QWidget*>(QStringLiteral("chip_%1").arg(product));
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip, Qt::LeftButton);
    TestWindow::settle();
    auto* page = qobject_cast<ActivityViewProduct_normal*>(MyNavi::navi()->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->productId(), product);
    EXPECT_EQ(D::count(QStringLiteral("SELECT view FROM product WHERE product_id = ?"), {product}), 4);
}

TEST_F(ViewProductTest, APageClosedBeforeItsWorkersEndIsLeftAlone)
{
    // A stock movement gives the page's workers something to compute when it is closed under them.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 5}});
    auto* page = open();
    D::closeBeforeItsWorkersEnd(page);
    EXPECT_EQ(MyNavi::navi()->currentPage(), window().root());
}

} // namespace
