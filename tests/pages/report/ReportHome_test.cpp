/*
 * Drives the reports tab inside the main page: choosing a section and period, computing totals,
 * and opening or exporting the report behind each key. Most tests seed persons and invoices, open
 * the tab, press the calculate button and wait for the background work before they read the rows.
 * Period, selection, totals and the last dispatched report all live in static Report state, which
 * the fixture resets after each test. Further tests cover missing rights, a save made during a
 * calculation, a database that can't be read, and a change of database through the side menu.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "app/ActivityMain.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/LOAD_DB.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cost.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/ProductHelper.h"
#include "data/report/BenefitHelper.h"
#include "data/report/FinancialHelper.h"
#include "data/report/PersonHelper.h"
#include "data/report/Report.h"
#include "data/report/ReportTime.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/Waiting.h"
#include "kit/excel/ColumnChoiceDialog.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/report/ActivityTops.h"
#include "pages/report/ReportDetails.h"
#include "pages/report/ReportHome.h"
#include "pages/report/TotalsRow.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/ReportRuns.h"
#include "support/Screenshots.h"
#include "support/ScopedEnv.h"
#include "support/StockSeed.h"
#include "support/TestServer.h"

using H = DialogHelpers;

namespace {

const QString kAllPersons = QStringLiteral("همه اشخاص");

// Gives an amount the way a totals row shows it once its markup is removed: formatted number,
// space, currency. It uses the application's own formatter, so a comparison checks the amount
// rather than the digit style.
QString money(double amount)
{
    return H::plain(Formater::formaterBold(amount)) + u' ' + G::currency();
}

// Records dated today fall inside the period of a single day as well as the one the tab starts
// with.
QString today()
{
    return MyDate::currentDate() + QStringLiteral(" - 10:00:00");
}

class ReportHomeTest : public PageFixture {
protected:
    void TearDown() override
    {
        // All of this is static. Without the reset, a picked person or a narrowed period from one
        // test would shape the totals of the next.
        Report::totals() = {};
        Report::period() = {};
        Report::selection() = {};
        Report::arrayAll().clear();
        Report::excelArray().clear();
        Report::reportKey().clear();
        Report::reportTitle().clear();
        PageFixture::TearDown();
    }

    // The reports tab as the main page shows it.
    ReportHome* openTab()
    {
        // The tab is opened through the main page rather than alone, so it has its real
        // surroundings, such as the app bar's menu button. The result is null if the tab isn't a
        // ReportHome.
        auto* main = open(new ActivityMain(NaviPages::Reports));
        settle();
        return qobject_cast<ReportHome*>(main->tabPage());
    }

    // Once no work runs under the wait overlay.
    static void settle()
    {
        // Polls for the end of the work instead of sleeping for a fixed time, then lets the window
        // settle so that the rows can be read and clicked.
        EXPECT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 20000));
        TestWindow::settle();
    }

    // A null widget, such as a box that wasn't found, is reported here. ASSERT leaves this helper
    // alone, so the calling test goes on to its next statement.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestWindow::settle();
    }

    // Picks a segment of the named control. This name hides the fixture's own choose() for
    // pickers, which is why tests that answer a picker write PageFixture::choose.
    static void choose(ReportHome* page, const char* control, int value)
    {
        auto* segments = page->findChild<MySegmented*>(QString::fromLatin1(control));
        ASSERT_NE(segments, nullptr);
        click(segments->segment(value));
    }

    // Waits for two things in turn: the calculation itself, then the overlay. If the work is
    // already done when the click returns, the first wait ends at once.
    static void compute(ReportHome* page)
    {
        click(page->findChild<MyBtn*>(QStringLiteral("reportCalculate")));
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isCalculating(); }, 20000));
        settle();
    }

    // Rows vanish when the section or period changes, so tests look them up again instead of
    // keeping pointers across such a step.
    static QList<TotalsRow*> rows(const ReportHome* page) { return page->findChildren<TotalsRow*>(); }

    static QStringList titles(const ReportHome* page)
    {
        QStringList list;
        for (const TotalsRow* row : rows(page))
            list << row->line().title;
        return list;
    }

    // Returns the first row with this title. Where several blocks repeat a title, as in section 4,
    // the others have to be found by walking through rows().
    static TotalsRow* row(const ReportHome* page, const QString& title)
    {
        for (TotalsRow* row : rows(page))
            if (row->line().title == title)
                return row;
        return nullptr;
    }

    // A missing row gives an empty string, so a comparison with an expected amount fails without a
    // null access.
    static QString value(const ReportHome* page, const QString& title)
    {
        const TotalsRow* found = row(page, title);
        return found != nullptr ? H::plain(found->value()->text()) : QString();
    }

    static QStringList boxes(const ReportHome* page)
    {
        QStringList list;
        for (const MyCheckBox* box : page->findChildren<MyCheckBox*>())
            list << H::plain(box->caption()->text());
        return list;
    }

    static MyCheckBox* box(const ReportHome* page, const QString& title)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>())
            if (H::plain(box->caption()->text()) == title)
                return box;
        return nullptr;
    }

    // Captions of the picker buttons under the selection panel.
    static QStringList pickers(const ReportHome* page)
    {
        // Picker buttons are told from the page's other buttons by their first word, so a caption
        // that starts differently would be left out.
        QStringList list;
        for (const QString& caption : H::buttons(const_cast<ReportHome*>(page)))
            if (caption.startsWith(QStringLiteral("انتخاب")))
                list << caption;
        return list;
    }

    static qint64 person(const QString& name, const KeyValues& values)
    {
        return StockSeed::added(DB::insert(Person::TABLE, KeyValues{{Person::NAME, name}} + values, true));
    }

    // The side that is not a person gets -1: a buyer with seller -1 is a sale, a seller with buyer
    // -1 a purchase.
    static qint64 invoice(qint64 buyer, qint64 seller, double amount)
    {
        return StockSeed::added(DB::insert(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, seller},
                                                             {Buy_Sell::AMOUNT, amount}, {Tables::DATE_TIME, today()}},
                                           true));
    }

    // Ali owes 600 for a sale, Kaveh is owed 1,500 for a purchase; nobody paid or received.
    void seedPersons()
    {
        // Each amount is written twice, on the person and on the invoice. Keep both equal when
        // changing one.
        ali_ = person(QStringLiteral("علی"), {{Person::SELL, 600}});
        kaveh_ = person(QStringLiteral("کاوه"), {{Person::BUY, 1500}});
        sale_ = invoice(ali_, -1, 600);
        invoice(-1, kaveh_, 1500);
    }

    // Ten bought at 100, two of them sold at 150 (a profit of 100), and a cost of 30.
    void seedProfit()
    {
        // Needs seedPersons() to have run, because the sale's stock movement refers to ali_ and
        // sale_, which are 0 until then.
        const qint64 product = StockSeed::product({{Product::UNIT, QStringLiteral("عدد")}});
        StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 10}, {InOut::PRICE, 100}, {InOut::STORE_ID, 1},
                         {Tables::DATE_TIME, today()}});
        StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 2}, {InOut::PRICE, 150}, {InOut::STORE_ID, 1},
                         {InOut::BUY_SELL_ID, sale_}, {InOut::PERSON_ID, ali_}, {Tables::DATE_TIME, today()}});
        StockSeed::added(DB::insert(Cost::TABLE, {{Cost::NAME, QStringLiteral("اجاره")}, {Cost::PRICE, 30},
                                                  {Tables::DATE_TIME, today()}},
                                    true));
    }

    qint64 ali_ = 0;
    qint64 kaveh_ = 0;
    qint64 sale_ = 0;
    // The main page starts no sync with a server.
    ScopedEnv offline_{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
};

TEST_F(ReportHomeTest, EachSectionShowsItsBoxesAndTheirPickersWithCounts)
{
    // Both lists are compared in order, so they also fix the sequence in which the panel shows its
    // boxes and pickers.
    struct Case {
        int section;
        QStringList boxes;
        QStringList pickers;  // once every box is off
    };
    // The index is the position of the segment. Section 3 combines persons, goods and services,
    // while section 4 offers nothing to narrow down.
    const QList<Case> cases{
        {0, {kAllPersons}, {QStringLiteral("انتخاب اشخاص (0)")}},
        {1, {QStringLiteral("همه کالاها")}, {QStringLiteral("انتخاب کالا (0)")}},
        {2, {QStringLiteral("همه گروههای هزینه")}, {QStringLiteral("انتخاب گروه هزینه (0)")}},
        {3, {kAllPersons, QStringLiteral("همه کالاها"), QStringLiteral("همه خدمات")},
         {QStringLiteral("انتخاب اشخاص (0)"), QStringLiteral("انتخاب کالا (0)"), QStringLiteral("انتخاب خدمات (0)")}},
        {4, {}, {}},
    };
    ReportHome* page = openTab();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        choose(page, "reportSection", c.section);
        ASSERT_EQ(page->section(), c.section);
        EXPECT_EQ(boxes(page), c.boxes);
        EXPECT_TRUE(pickers(page).isEmpty());
        Screenshots::saveAtSizes(window().window(), QStringLiteral("ReportHome_section_%1").arg(c.section));
        // Each box is looked up again just before its click, as a click changes the panel.
        for (const QString& title : c.boxes)
            click(box(page, title));
        // Nothing has been picked yet, so each picker that replaces a box must show a count of 0.
        EXPECT_EQ(pickers(page), c.pickers);
        // Ticks every box again, so that section 3, which repeats the captions for persons and
        // goods, starts without pickers.
        for (const QString& title : c.boxes)
            click(box(page, title));
    }
}

TEST_F(ReportHomeTest, APickersAnswerReplacesItsList)
{
    seedPersons();
    ReportHome* page = openTab();
    // The picker appears once the box for all persons is off.
    click(box(page, kAllPersons));
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب اشخاص (0)"), page));
    TestWindow::settle();
    ASSERT_NE(top<ActivitySelect>(), nullptr);
    PageFixture::choose({ali_, kaveh_});
    TestWindow::settle();
    EXPECT_EQ(pickers(page), QStringList{QStringLiteral("انتخاب اشخاص (2)")});
    // Both come ticked; unticking one answers with the other alone.
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب اشخاص (2)"), page));
    TestWindow::settle();
    PageFixture::choose({ali_});
    TestWindow::settle();
    // Kaveh must be the one id left. Had the second answer been appended to the first, the list
    // would hold three ids.
    EXPECT_EQ(Report::selection().selectedPersons, QList<qint64>{kaveh_});
    EXPECT_EQ(pickers(page), QStringList{QStringLiteral("انتخاب اشخاص (1)")});
}

TEST_F(ReportHomeTest, PersonTotalsFollowTheFlagsAndHideOnANewSectionOrPeriod)
{
    seedPersons();
    ReportHome* page = openTab();
    compute(page);
    ASSERT_TRUE(page->showResult());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("ReportHome_persons"));
    // What is owed to creditors is kept as a negative number. Ali's 600 plus Kaveh's -1500 gives
    // the balance of -900 checked next.
    EXPECT_EQ(Report::totals().creditorTotal, -1500);
    // The balance adds the creditors with their sign; their row shows the amount owed.
    EXPECT_EQ(value(page, QStringLiteral("جمع مانده حسابها(با احتساب بدهی های شما)")), money(-900));
    EXPECT_EQ(value(page, QStringLiteral("تعداد اشخاص طلبکار")),
              H::plain(Formater::formaterBold(1)) + QStringLiteral(" شخص (") + money(1500) + u')');
    // A ranking row carries the amount and, on a second line, the person it belongs to.
    EXPECT_EQ(value(page, QStringLiteral("بیشترین خرید")), money(1500) + QStringLiteral("\nاز: کاوه"));
    // Nobody paid or received: those rankings are not shown.
    EXPECT_EQ(row(page, QStringLiteral("بیشترین پرداخت")), nullptr);
    EXPECT_EQ(row(page, QStringLiteral("بیشترین دریافت")), nullptr);
    // A ranking row has no download; its list button shows the chart.
    const TotalsRow* ranking = row(page, QStringLiteral("بیشترین خرید"));
    ASSERT_NE(ranking, nullptr);
    EXPECT_FALSE(ranking->downloadButton()->isVisible());
    EXPECT_TRUE(ranking->listButton()->isVisible());

    // A copy taken before the second run. Totals added on top of the old ones would show here, for
    // example -3000 instead of -1500 for the creditors.
    const ReportTotals first = Report::totals();
    const QStringList shown = titles(page);
    compute(page);
    EXPECT_EQ(Report::totals(), first);
    EXPECT_EQ(titles(page), shown);

    // A box changes which rows show at once, without hiding the totals.
    click(box(page, kAllPersons));
    EXPECT_TRUE(page->showResult());
    // With the box off and nobody picked, the five sums stay while the counts and rankings go. The
    // order of the titles is checked as well.
    EXPECT_EQ(titles(page), (QStringList{QStringLiteral("مجموع خرید"), QStringLiteral("مجموع فروش"),
                                         QStringLiteral("مجموع پرداخت"), QStringLiteral("مجموع دریافت"),
                                         QStringLiteral("جمع مانده حسابها(با احتساب بدهی های شما)")}));
    // Puts the box back, so that the period is the next thing to change.
    click(box(page, kAllPersons));

    // Totals belong to the period they were computed for, so choosing another one must remove them
    // until the button is pressed again.
    choose(page, "reportPeriod", 1);
    EXPECT_FALSE(page->showResult());
    EXPECT_TRUE(rows(page).isEmpty());
    compute(page);
    EXPECT_TRUE(page->showResult());
    // With a period, the balances of the year are not shown.
    EXPECT_EQ(row(page, QStringLiteral("تعداد اشخاص طلبکار")), nullptr);
    // The count of new persons takes part once a period is set.
    EXPECT_NE(row(page, QStringLiteral("تعداد اشخاص جدید")), nullptr);
    choose(page, "reportSection", 1);
    EXPECT_FALSE(page->showResult());
    EXPECT_TRUE(rows(page).isEmpty());
}

TEST_F(ReportHomeTest, ProfitNetsCostsAndAllShowsFourBlocksWithTheSameCosts)
{
    // The order matters: seedProfit() attaches its goods to the sale made here.
    seedPersons();
    seedProfit();
    ReportHome* page = openTab();
    choose(page, "reportSection", 3);
    compute(page);
    // Two pieces sold at 150 and bought at 100 give 2 x 50 = 100; less the cost of 30, 70 remains.
    // The eight unsold pieces don't count.
    EXPECT_EQ(value(page, QStringLiteral("سود فروش")), money(100));
    EXPECT_EQ(value(page, QStringLiteral("هزینهها")), money(30));
    EXPECT_EQ(value(page, QStringLiteral("سود با کسر هزینهها و تخفیفها")), money(70));

    choose(page, "reportSection", 4);
    compute(page);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("ReportHome_all"));
    // One expandable block for each of the other four sections.
    EXPECT_EQ(page->findChildren<MyExpandLayout*>().size(), 4);
    // The costs title occurs in two blocks here, so both values are collected; value() would see
    // just the first. Both must be 30, which shows that the blocks agree.
    QStringList costs;
    for (const TotalsRow* row : rows(page))
        if (row->line().title == QStringLiteral("هزینهها"))
            costs << H::plain(row->value()->text());
    EXPECT_EQ(costs, (QStringList{money(30), money(30)}));
}

TEST_F(ReportHomeTest, ARangeStartsAsTodayAndAReversedOneShowsTheMessageAndNoTotals)
{
    ReportHome* page = openTab();
    // This segment brings up the two date fields, both filled with today.
    choose(page, "reportPeriod", 4);
    EXPECT_EQ(page->edtFrom()->text(), MyDate::currentDate());
    EXPECT_EQ(page->edtTo()->text(), MyDate::currentDate());
    compute(page);
    EXPECT_TRUE(page->showResult());
    // A range from today to today must give the same bounds as the one-day period of segment 1.
    // The local name hides the today() helper for the rest of this test.
    const ReportPeriod today = ReportTime::of(1)->period;
    EXPECT_EQ(Report::period().fromMilli, today.fromMilli);
    EXPECT_EQ(Report::period().toMilli, today.toMilli);
    EXPECT_EQ(Report::period().fromDate, today.fromDate);
    EXPECT_TRUE(page->periodLabel().isEmpty());

    // The end is set one day before the start, the smallest reversal possible.
    page->edtFrom()->setText(MyDate::currentDate());
    page->edtTo()->setText(MyDate::dateAddDay(MyDate::currentDate(), -1));
    // Pressed directly instead of through compute(), since a message is expected here and is taken
    // before any further waiting.
    click(page->findChild<MyBtn*>(QStringLiteral("reportCalculate")));
    EXPECT_TRUE(H::takeMessage().contains(QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد.")));
    TestWindow::settle();
    EXPECT_FALSE(page->showResult());
    EXPECT_TRUE(rows(page).isEmpty());
    // The period of the successful run above must not stay behind; a refused range leaves the
    // start at 0.
    EXPECT_EQ(Report::period().fromDate, 0);
}

TEST_F(ReportHomeTest, StaffWithoutTheRightSeeOnlyTheNoPermissionView)
{
    // The right is withdrawn before the tab opens, because the page decides what to show when it
    // is built.
    staff({{"view_report_part", 0}});
    ReportHome* page = openTab();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), page));
    // The button must not exist at all; a merely hidden one would still be found.
    EXPECT_EQ(page->findChild<MyBtn*>(QStringLiteral("reportCalculate")), nullptr);
}

// Each key names its title and the report-class operation behind it; a ranking opens its page.
TEST_F(ReportHomeTest, EveryKeyOpensItsReportAndNoDispatchChangesATotal)
{
    using Build = std::function<void(ReportRun&)>;
    struct Case {
        QString key;
        QString title;
        Build build;  // none: a ranking
    };
    // pay_recive takes a second argument for the direction, so these wrappers bring it into the
    // shape the table needs: true for payments, false for receipts.
    const auto pay = [](ReportRun& run) { PersonHelper::pay_recive(run, true); };
    const auto recive = [](ReportRun& run) { PersonHelper::pay_recive(run, false); };
    // Several keys share one operation, such as buy and sell with buy_sell. The key handed to the
    // run tells them apart, so a wrong key would fail even with the right function.
    const QList<Case> cases{
        {"person_list", "اشخاص", &PersonHelper::getPersons},
        {"buy", "خرید", &PersonHelper::buy_sell},
        {"sell", "فروش", &PersonHelper::buy_sell},
        {"pay", "پرداخت", pay},
        {"recive", "دریافت", recive},
        {"person_by_debt", "اشخاص بدهکار", &PersonHelper::personByDebt},
        {"person_by_request", "اشخاص طلبکار", &PersonHelper::personByDebt},
        {"most_pay", "بیشترین پرداخت", {}},
        {"most_sell", "بیشترین فروش", {}},
        {"most_recive", "بیشترین دریافتی", {}},
        {"most_buy", "بیشترین خرید", {}},
        {"most_input", "بیشترین ورودی کالا", {}},
        {"most_output", "بیشترین خروجی کالا", {}},
        {"product_list", "کالاها", &ProductHelper::numberOnProducts},
        {"goods_by_inventory", "کالاهای موجود", &ProductHelper::getProductByInventory},
        {"goods_by_no_inventory", "کالاهای ناموجود", &ProductHelper::getProductByInventory},
        {"acc_list", "حسابهای بانکی", &FinancialHelper::accList},
        {"fund_list", "صندوقها", &FinancialHelper::fundList},
        {"deposit_to_fund", "واریزیها به صندوق", &FinancialHelper::allDepositToFundAcc},
        {"deposit_to_acc", "واریزیها به حساب بانکی", &FinancialHelper::allDepositToFundAcc},
        {"withdrawal_from_fund", "برداشتی از صندوق", &FinancialHelper::allWithdrawalToFundAcc},
        {"withdrawal_from_acc", "برداشتی از حساب بانکی", &FinancialHelper::allWithdrawalToFundAcc},
        {"cheque_list_due_date_in", "چکها", &FinancialHelper::chequeListForDueDate},
        {"cheque_list_due_date_out", "چکها", &FinancialHelper::chequeListForDueDate},
        {"payed_cheque", "چکهای پرداختی", &FinancialHelper::chequeList},
        {"recived_cheque", "چکهای دریافتی", &FinancialHelper::chequeList},
        {"transfer_cheque", "چکهای واگذار شده", &FinancialHelper::chequeList},
        {"input", "ورودی کالا", &ProductHelper::allPayForProduct},
        {"output", "خروجی کالا", &ProductHelper::allPayForProduct},
        {"cost", "هزینهها", &FinancialHelper::costs},
        {"invoice_cost", "هزینههای فاکتور", &FinancialHelper::invoiceCost},
        {"Benefit", "سود", &BenefitHelper::benefit},
        {"sarmayeBuy", "سرمایه براساس قیمت خرید", &BenefitHelper::sarmayeBuy},
        {"sarmayeSell", "سرمایه براساس قیمت فروش", &BenefitHelper::sarmayeSell},
        {"product_by_expire_soon", "کالاهای با تاریخ انقضای کمتر از حد مجاز", &ProductHelper::expireSoon},
        {"product_by_low_inventory", "کالاهای با موجودی کمتر از حد مجاز", &ProductHelper::lowInventory},
    };
    seedPersons();
    seedProfit();
    ReportHome* page = openTab();
    choose(page, "reportSection", 4);
    compute(page);
    // Kept as a copy, because each report below runs in the same process as the static totals and
    // must leave them untouched.
    const ReportTotals totals = Report::totals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // The second argument chooses between opening the list (false) and exporting it (true);
        // both ways are tried for keys with an operation.
        page->execute(c.key, false);
        settle();
        EXPECT_EQ(Report::reportKey(), c.key);
        EXPECT_EQ(Report::reportTitle(), c.title);
        // Rankings have a page of their own and no operation to compare with, so the page type is
        // checked and the export step is skipped.
        if (!c.build) {
            EXPECT_NE(top<ActivityTops>(), nullptr);
        } else {
            ASSERT_NE(top<ReportDetails>(), nullptr);
            // The same operation is called directly on a separate run and the ids are compared.
            // This checks that the key leads to the right report, not whether the report's figures
            // are right.
            ReportRun list = ReportRuns::listRun(c.key);
            c.build(list);
            EXPECT_EQ(ReportRuns::ids(Report::arrayAll()), ReportRuns::ids(list.rows));
            EXPECT_TRUE(H::hasText(c.title, currentPage()));
        }
        // Goes back to the tab, so that the next command starts from the same page.
        MyNavi::navi()->pop();
        TestWindow::settle();
        if (!c.build)
            continue;
        page->execute(c.key, true);
        settle();
        QWidget* dialog = H::openDialog();
        auto* columns = dialog != nullptr ? dialog->findChild<ColumnChoiceDialog*>() : nullptr;
        ASSERT_NE(columns, nullptr);
        // The last argument asks for the spreadsheet rows instead of the list rows.
        ReportRun excel = ReportRuns::listRun(c.key, {}, {}, true);
        c.build(excel);
        // Has to hold before the first rows are compared, as first() needs a list with something
        // in it.
        ASSERT_EQ(columns->rows().size(), excel.excel.size());
        // The dialog puts the picture column in front of the report's own.
        EXPECT_EQ(ReportRuns::texts(columns->rows().first()).mid(1), ReportRuns::texts(excel.excel.first()));
        closeDialogs();
    }
    EXPECT_EQ(Report::totals(), totals);
}

TEST_F(ReportHomeTest, AListButtonPressedTwiceBuildsItsRowsAfresh)
{
    seedPersons();
    // A second sale, beside Ali's 600, so the list behind the total has two rows.
    invoice(kaveh_, -1, 200);
    ReportHome* page = openTab();
    compute(page);
    for (int press = 0; press < 2; ++press) {
        // Looked up in each round, since the page may have been drawn again after the return.
        const TotalsRow* sells = row(page, QStringLiteral("مجموع فروش"));
        ASSERT_NE(sells, nullptr);
        click(sells->listButton());
        settle();
        ASSERT_NE(top<ReportDetails>(), nullptr);
        // Still 2 on the second press: rows added to those of the first would make 4.
        EXPECT_EQ(Report::arrayAll().size(), 2);
        MyNavi::navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ReportHomeTest, ASaveMadeWhileTheTotalsAreComputedLandsInTheFile)
{
    seedPersons();
    ReportHome* page = openTab();
    // A small account's totals may be done before the click returns, on a worker that ended
    // before its answer was awaited: the page is asked again until a calculation runs.
    for (int tries = 0; tries < 10 && !page->isCalculating(); ++tries) {
        auto* button = page->findChild<MyBtn*>(QStringLiteral("reportCalculate"));
        ASSERT_NE(button, nullptr);
        // A plain click without the helper's settling, which could let the calculation finish
        // before the loop looks at it.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // The test proves nothing unless the save below overlaps a running calculation, so it stops
    // here if none was caught.
    ASSERT_TRUE(page->isCalculating());
    // Saved through the application's connection while the totals are still being worked out.
    const qint64 saved = person(QStringLiteral("رضا"), {});
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isCalculating(); }, 20000));
    settle();
    // Opens the user's database through a handle of its own, so the new person has to be found in
    // the file and not merely in the connection that saved it.
    const DB::Handle file = LOAD_DB::open(Login::getLoginUserName(), false);
    ASSERT_TRUE(file);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT COUNT(*) FROM person WHERE person_id = ?"), {saved}, file.get()).toInt(), 1);
}


TEST_F(ReportHomeTest, ACopyThatCannotBeReadSaysSoAndShowsNoTotals)
{
    seedPersons();
    ReportHome* page = openTab();
    // The open connection keeps the moved file; the worker finds a folder at its name.
    const QString path = G::dbDir({.current_username = Login::getLoginUserName()}) + QStringLiteral("db.sqlite");
    const QString kept = path + QStringLiteral(".kept");
    // Both steps are needed: with the file moved away, the folder takes its name and can't be
    // opened as a database.
    ASSERT_TRUE(QFile::rename(path, kept));
    ASSERT_TRUE(QDir().mkdir(path));
    // compute() is not used, because the error message is to be taken before the page settles.
    click(page->findChild<MyBtn*>(QStringLiteral("reportCalculate")));
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isCalculating(); }, 20000));
    // The file is put back before the message is checked, so the rest runs on the real database.
    // rmdir() removes empty folders alone, so it also shows that nothing was written into this
    // one.
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(QFile::rename(kept, path));
    EXPECT_EQ(H::takeMessage(), QStringLiteral("خطا\nگزارش محاسبه نشد. لطفا دوباره تلاش کنید."));
    settle();
    // A failed run must leave the page as if nothing had been computed.
    EXPECT_FALSE(page->showResult());
    EXPECT_TRUE(rows(page).isEmpty());
}

TEST_F(ReportHomeTest, AfterTheSideMenuChangedTheDatabaseOpensAgainAndThePageRedraws)
{
    std::function<void()> changed;
    // The table of known pages is shared by the whole process, so the real menu is kept here and
    // put back below.
    const auto appMenu = MyNavi::knownPages().sideMenu;
    MyNavi::knownPages().sideMenu = [&changed](std::function<void()> onChanged) { changed = std::move(onChanged); };
    ReportHome* page = openTab();
    auto* menu = page->findChild<QAbstractButton*>(QStringLiteral("appBarMenu"));
    ASSERT_NE(menu, nullptr);
    menu->click();
    ASSERT_TRUE(bool(changed));
    // Section 2 is not the one the tab starts with, so a page that was reset instead of redrawn
    // would be noticed.
    choose(page, "reportSection", 2);
    // Closes the connection, so the page must open it again itself when the callback runs.
    DB::dispose();
    changed();
    TestWindow::settle();
    MyNavi::knownPages().sideMenu = appMenu;
    // The connection is back and belongs to the logged-in user.
    EXPECT_EQ(DB::connectionUserName(), Login::getLoginUserName());
    EXPECT_EQ(page->section(), 2);
    EXPECT_EQ(boxes(page), QStringList{QStringLiteral("همه گروههای هزینه")});
}

} // namespace
