/*
 * Tests the activity statement page end to end: each test seeds invoices, payments or stock
 * movements through the data layer, opens a statement through the navigation, and checks what the
 * user would see. The fixture pins today's date and seeds one person, so documents must be
 * inserted before the statement that should list them is opened. Reading is asynchronous, so the
 * helpers wait until the page stops loading before a test looks at its rows. Exports are checked
 * both as the choice dialog's cells and as real Excel and PDF files. A plain test without the
 * fixture covers the lookup used for goods totals.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/Service.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/excel/ColumnChoiceDialog.h"
#include "kit/excel/XlsxReader.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/report/ActivityReport.h"
#include "pages/report/ActivityTops.h"
#include "pages/report/StatementRow.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/PageFixture.h"
#include "support/PdfToText.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

using H = DialogHelpers;

namespace {

const QString kStaff = QStringLiteral("staff1");

// 1403/01/06 is 2024-03-25, the clock's today.
QString day(int d)
{
    // The day is padded to two digits, so day(6) gives "1403/01/06 - 10:00:00". The month is
    // fixed, so d must stay within 1 to 31.
    return QStringLiteral("1403/01/%1 - 10:00:00").arg(d, 2, 10, QLatin1Char('0'));
}

// Shared ground for the statement tests: helpers that seed documents for one person, open a
// statement and wait for it, work its controls, and turn its exports into plain texts that can be
// compared.
class ActivityReportTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The pinned day keeps the expected period starts, such as 14021229, true whatever day the
        // suite runs. It is set before any page opens, since the page takes its end date from it.
        Clock::set(QDateTime(QDate(2024, 3, 25), QTime(12, 0)));
        person_ = add(Person::TABLE, {{Person::NAME, QStringLiteral("علی")}});
    }
    void TearDown() override
    {
        // The clock is global, so the pinned date has to be dropped here or it would carry over
        // into tests that run later in the same process.
        Clock::reset();
        PageFixture::TearDown();
    }

    qint64 add(const QString& table, const KeyValues& values)
    {
        // An id of 0 counts as a failed insert. The check is an EXPECT because gtest's ASSERT
        // macros can't be used in a function that returns a value, so after a failure the test
        // goes on with id 0.
        const qint64 id = DB::insert(table, values, true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }
    // An invoice with one line of no product that makes up its amount, as the person's
    // recomputation before the statement finds it.
    qint64 invoice(bool sold, double amount, int d, KeyValues extra = {})
    {
        // The person is the buyer of a sale and the seller of a purchase; the other side is stored
        // as -1. Swapping the two would turn the sign of the document in the person's balance.
        const qint64 id = add(Buy_Sell::TABLE, KeyValues{{Buy_Sell::BUYER_ID, sold ? person_ : -1},
                                                         {Buy_Sell::SELLER_ID, sold ? -1 : person_},
                                                         {Buy_Sell::AMOUNT, amount}, {Tables::DATE_TIME, day(d)}}
                                                   + extra);
        // One unit at the full amount, so quantity times price gives back the invoice's amount: 1
        // x 1000 for sale(1000, 1). Goods leave on a sale (OUTPUT) and come in on a purchase
        // (INPUT).
        add(InOut::TABLE, {{InOut::BUY_SELL_ID, id}, {sold ? InOut::OUTPUT : InOut::INPUT, 1}, {InOut::PRICE, amount}});
        return id;
    }
    qint64 sale(double amount, int d, KeyValues extra = {}) { return invoice(true, amount, d, std::move(extra)); }
    qint64 purchase(double amount, int d) { return invoice(false, amount, d); }
    // Money from the person (receive) or to them.
    qint64 pay(bool receive, double amount, int d, qint64 invoice = 0)
    {
        // Money received has the person as payer, money paid has them as receiver. Passing an
        // invoice id ties the payment to that invoice, which the merging test relies on; the
        // default of 0 ties it to none.
        return add(Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, receive ? person_ : -1},
                                       {Pay_Recive::RECEIVER_ID, receive ? -1 : person_},
                                       {Pay_Recive::AMOUNT, amount}, {Pay_Recive::BUY_SELL_ID, invoice},
                                       {Tables::DATE_TIME, day(d)}});
    }

    // Opens a page that is already built and returns it once its rows are read. The result is null
    // if no statement is on top, so callers check it with ASSERT_NE before using it.
    ActivityReport* openStatement(QWidget* page)
    {
        Common::openActivity(page);
        TestWindow::settle();
        auto* report = top<ActivityReport>();
        EXPECT_NE(report, nullptr);
        if (report != nullptr)
            waitRead(report);
        return report;
    }
    // The table name picks the kind of subject and the id picks the record, for example "person"
    // with person_ or "store" with a store's id.
    ActivityReport* statement(const QString& table, qint64 id)
    {
        return openStatement(MyNavi::knownPages().statement(table, id));
    }
    static void waitRead(ActivityReport* page)
    {
        // Waits at most five seconds for the read to finish, then settles so that the widgets
        // catch up with the data. If no read was started, the condition already holds and the wait
        // ends at once.
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }, 5000));
        TestWindow::settle();
    }
    static StatementRow* row(ActivityReport* page, int index)
    {
        // Gives null when the page shows no list, when there is no such row, or when the row is of
        // another widget type. Callers test for null before they read its cells.
        return page->list() != nullptr ? qobject_cast<StatementRow*>(page->list()->rowWidget(index)) : nullptr;
    }
    static void segment(ActivityReport* page, int index)
    {
        // Clicks the period switch, whose segments count from 0, and waits because a new period
        // reads the rows again. Choosing a range that the page refuses passes as well, since
        // nothing is loading then.
        QTest::mouseClick(page->findChild<MySegmented*>(QStringLiteral("statementPeriod"))->segment(index), Qt::LeftButton);
        waitRead(page);
    }
    static void tick(ActivityReport* page, const QString& title)
    {
        // A box is known by the text of its label child, so boxes without a label are passed over.
        // The state is flipped, not set: ticking the same title twice brings back the first state.
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>()) {
            if (box->findChild<MyText*>() != nullptr && box->findChild<MyText*>()->text() == title) {
                box->toggle();
                TestWindow::settle();
                return;
            }
        }
        ADD_FAILURE() << "no box " << title.toStdString();
    }
    static void more(ActivityReport* page, const QString& entry)
    {
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("more")), Qt::LeftButton);
        TestWindow::settle();
        // An ASSERT in a helper leaves only the helper. If the entry is missing, the test is
        // marked as failed but the caller still runs on.
        ASSERT_TRUE(H::tapRow(entry));
        TestWindow::settle();
    }
    static QString summary(ActivityReport* page)
    {
        more(page, QStringLiteral("خلاصه گزارش"));
        // The message may come after the menu has settled, so the text that opens it is awaited
        // before the message is taken.
        EXPECT_TRUE(QTest::qWaitFor([] { return H::hasText(QStringLiteral("خلاصه : ")); }, 5000));
        return H::takeMessage();
    }
    // The rows of the export dialog on top, as texts.
    static QList<QStringList> sheet()
    {
        // Reads the choice dialog's rows as texts and then closes it. Without such a dialog the
        // list is empty, which differs from an export without data: that one still holds its row
        // of titles.
        QWidget* top = H::openDialog();
        auto* dialog = top != nullptr ? top->findChild<ColumnChoiceDialog*>() : nullptr;
        QList<QStringList> rows;
        if (dialog == nullptr)
            return rows;
        // A cell that holds a list of goods has no single text to compare, so it is written as its
        // line count: two goods give "[2 lines]". Other cells keep their text.
        for (const ExcelRow& row : dialog->rows()) {
            QStringList cells;
            // The dialog's own picture column comes first.
            for (const ExcelCell& cell : row.cells.mid(1))
                cells << (cell.isProductList() ? QStringLiteral("[%1 lines]").arg(cell.array_for_products.size()) : cell.text);
            rows << cells;
        }
        // The rows are already copied as strings, so the dialog can go. Leaving it open would put
        // it in the way of the next step of the test.
        closeDialogs();
        return rows;
    }
    static QList<QStringList> exported(ActivityReport* page)
    {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        TestWindow::settle();
        return sheet();
    }

    // Set anew for each test by SetUp; the document helpers put it on one side of what they
    // insert.
    qint64 person_ = 0;
};

// Each kind of subject has its own wording in the title bar, and most of them take in the record's
// name. No documents are seeded, so the same loop also covers the empty statement.
TEST_F(ActivityReportTest, TitlePerSubject)
{
    const qint64 product = StockSeed::product();
    const qint64 sku = StockSeed::sku(product);
    const qint64 store = StockSeed::store(QStringLiteral("مرکزی"));
    const qint64 service = add(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}});
    const qint64 fund = add(FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, QStringLiteral("صندوق")}});
    const NaviPages& pages = MyNavi::knownPages();
    // The initialiser builds all seven pages before the first one is opened, so the records they
    // show must exist by this point.
    const struct {
        QWidget* page;
        QString title;
    } cases[] = {
        {pages.personStatement(person_), "معاملات علی"},
        {pages.staffStatement(kStaff), "معاملات کارمند"},
        {pages.statement("product", product), "گزارش کالا"},
        {pages.statement("sku", sku), "گزارش قرمز"},
        {pages.statement("service", service), "گزارش نصب"},
        {pages.statement("fund_acc", fund), "لیست وازیر و برداشت از صندوق"},
        {pages.statement("store", store), "گزارش انبار مرکزی"},
    };
    for (const auto& c : cases) {
        ActivityReport* page = openStatement(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->appBar()->titleText()->text(), c.title);
        // Nothing read yet: the empty state and no header.
        EXPECT_EQ(page->headerRow(), nullptr) << c.title.toStdString();
        // The page is popped before the next case so that the statements don't pile up and the
        // next one opened is the one on top.
        MyNavi::navi()->pop();
        TestWindow::settle();
    }
}

// Sales on days 1, 4 and 6 are spread so that each period catches a different share of them. A
// period with a start date also gets an opening row, which is counted in the sizes below.
TEST_F(ActivityReportTest, PeriodsRangeAndReversedRange)
{
    sale(1000, 1);
    sale(200, 4);
    sale(30, 6);
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    // The statement starts without a start date, so the three sales stand alone with no opening
    // row.
    EXPECT_EQ(page->report().arrayToShow.size(), 3);
    // Dates are compared as yyyymmdd numbers. With today at 1403/01/06, segment 1 starts today and
    // shows the opening row and one sale, 2 rows. Segment 2 starts six days back, at 1402/12/29,
    // and segment 3 on the same day a month earlier; both take in all three sales, 3 + 1 = 4.
    const struct {
        int segment;
        qint64 from;
        qsizetype rows;  // with the opening row
    } periods[] = {{1, 14030106, 2}, {2, 14021229, 4}, {3, 14021206, 4}};
    for (const auto& p : periods) {
        segment(page, p.segment);
        EXPECT_EQ(page->report().fromDateLong, p.from) << p.segment;
        EXPECT_EQ(page->report().toDateLong, 14030106);
        EXPECT_EQ(page->report().arrayToShow.size(), p.rows) << p.segment;
    }
    // The range shows the days its fields hold (today, as they start) at once, with their rows.
    segment(page, 4);
    EXPECT_EQ(page->report().fromDateLong, 14030106);
    EXPECT_EQ(page->report().toDateLong, 14030106);
    EXPECT_EQ(page->report().arrayToShow.size(), 2);
    EXPECT_FALSE(H::hasText(QStringLiteral("موردی یافت نشد"), page));

    auto* from = page->findChild<MyDateView*>(QStringLiteral("statementFrom"));
    auto* to = page->findChild<MyDateView*>(QStringLiteral("statementTo"));
    ASSERT_TRUE(from != nullptr && to != nullptr);
    // Of the three sales only the one on day 4 falls between these dates. Day 1 goes into the
    // opening row and day 6 is left out, which makes two rows.
    from->setText(QStringLiteral("1403/01/02"));
    to->setText(QStringLiteral("1403/01/04"));
    QTest::mouseClick(page->findChild<MyBtn*>(QStringLiteral("statementCalculate")), Qt::LeftButton);
    waitRead(page);
    // The opening row carries the first sale; the chosen end date shows, not today.
    EXPECT_EQ(page->report().arrayToShow.size(), 2);
    EXPECT_EQ(page->periodText(), QStringLiteral("1403/01/02 تا 1403/01/04"));
    EXPECT_EQ(page->findChild<MyText*>(QStringLiteral("statementPeriodText"))->text(), page->periodText());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("statement-range"));
    // Back to the range from another period: the days it still holds are read at once.
    segment(page, 1);
    segment(page, 4);
    EXPECT_EQ(page->report().arrayToShow.size(), 2);
    EXPECT_NE(page->headerRow(), nullptr);

    // The start now lies after the end. The page answers with a message and reads nothing, so a
    // plain settle is enough here.
    from->setText(QStringLiteral("1403/01/05"));
    to->setText(QStringLiteral("1403/01/01"));
    QTest::mouseClick(page->findChild<MyBtn*>(QStringLiteral("statementCalculate")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("توجه")));
    EXPECT_TRUE(H::hasText(QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد.")));
    closeDialogs();
    // The refused range leaves the former statement in place: still two rows, still starting on
    // 1403/01/02.
    EXPECT_EQ(page->report().arrayToShow.size(), 2);
    EXPECT_EQ(page->report().fromDateLong, 14030102);

    // Back to a range it refuses: nothing is read, so nothing is said not found.
    segment(page, 1);
    segment(page, 4);
    EXPECT_TRUE(H::hasText(QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد.")));
    closeDialogs();
    // Unlike a refusal from the button, coming back from another period must not leave that
    // period's rows on screen. The list is emptied and a hint takes its place.
    EXPECT_TRUE(page->report().arrayToShow.isEmpty());
    EXPECT_FALSE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    EXPECT_NE(page->findChild<MyText*>(QStringLiteral("statementRangeHint")), nullptr);
}

// Covers the five kinds of row in a person's statement, the order switch in the header, and the
// way from a row to its document. One document per day makes a row's index tell its date.
TEST_F(ActivityReportTest, PartyRowsOpenTheirDocumentsAndFollowTheOrder)
{
    const qint64 sold = sale(1000, 1);
    purchase(300, 2);
    pay(true, 400, 3);
    pay(false, 50, 4);
    const qint64 back =
        add(QStringLiteral("back_buy_sell"), {{"buyer_id", person_}, {"seller_id", -1}, {"amount", 70}, {Tables::DATE_TIME, day(5)}});
    // Its line makes up its amount, as the recomputation before the statement finds it.
    add(InOut::TABLE, {{InOut::BACK_BUY_SELL_ID, back}, {InOut::INPUT, 1}, {QStringLiteral("fee"), 70}});
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->headerRow(), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("statement-person"));
    // The balance runs from row to row: 1,000 sold, less 300 bought is 700, less 400 received is
    // 300, plus 50 paid is 350, less 70 returned is 280. The table is what leads a row back to its
    // document.
    const struct {
        const char* type;
        const char* amount;
        const char* balance;
        const char* table;
    } rows[] = {{"فروش", "1,000", "1,000", "buy_sell"},
                {"خرید", "300", "700", "buy_sell"},
                {"دریافت", "400", "300", "pay_recive"},
                {"پرداخت", "50", "350", "pay_recive"},
                {"برگشت کالا", "70", "280", "back_buy_sell"}};
    // Row i was dated day i + 1, so the time can be worked out from the index. The pattern has a
    // fixed 0 before the digit and so holds for at most nine rows.
    for (int i = 0; i < 5; ++i) {
        StatementRow* line = row(page, i);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->cells().type, QString::fromUtf8(rows[i].type)) << i;
        EXPECT_EQ(H::plain(line->cells().amount), QString::fromUtf8(rows[i].amount)) << i;
        EXPECT_EQ(H::plain(line->cells().value), QString::fromUtf8(rows[i].balance)) << i;
        EXPECT_EQ(line->cells().table, QString::fromUtf8(rows[i].table)) << i;
        EXPECT_TRUE(line->cells().time.startsWith(QStringLiteral("1403/01/0%1 \n 10:00:00").arg(i + 1))) << i;
    }

    // The arrow flips the order and the preference.
    auto* header = static_cast<StatementRow*>(page->headerRow());
    EXPECT_TRUE(header->cells().time.endsWith(QStringLiteral("↓")));
    // The click has to land on the time cell, so its own rectangle is used and not the middle of
    // the header.
    QTest::mouseClick(header, Qt::LeftButton, {}, header->timeRect().center());
    waitRead(page);
    EXPECT_EQ(MyPreferences::getPrefrences().getBool(QStringLiteral("report_list_sort_new_to_old")), false);
    // With the preference off, the shown list starts with the same document as arrayAll and the
    // sale of day 1 has moved to its end. That is why the sale is looked for at row 4 below.
    EXPECT_EQ(page->report().arrayToShow.first().docId, page->report().arrayAll.first().docId);
    EXPECT_EQ(page->report().arrayToShow.last().docId, sold);
    EXPECT_TRUE(static_cast<StatementRow*>(page->headerRow())->cells().time.endsWith(QStringLiteral("↑")));

    // A tap opens the sale's page; a sale removed elsewhere leaves the list.
    StatementRow* last = row(page, 4);
    ASSERT_NE(last, nullptr);
    QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
    TestWindow::settle();
    EXPECT_NE(top<ActivityViewBuySell>(), nullptr);
    MyNavi::navi()->pop();
    TestWindow::settle();
    // The sale is removed through the data layer, not through the page. The page has to notice by
    // itself and go from 5 rows to 4, which is why the size is awaited.
    Buy_Sell::remove(sold);
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->report().arrayToShow.size() == 4; }, 5000));
}

TEST_F(ActivityReportTest, StaffWithoutTheRightReadsNothing)
{
    // The sale is there so that an empty statement can only come from the missing right. The right
    // is taken away before the page is opened.
    sale(1000, 1);
    staff({{"view_report_part", 0}});
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->report().arrayAll.isEmpty());
    EXPECT_EQ(page->list(), nullptr);
    // The page that says "دسترسی محدود" offers no export of the rows it hides.
    auto* exporter = page->findChild<QAbstractButton*>(QStringLiteral("statementExport"));
    // The button must exist and be hidden. Without this check, a renamed button would end in a
    // null pointer and not in a clear failure.
    ASSERT_NE(exporter, nullptr);
    EXPECT_FALSE(exporter->isVisible());
}

TEST_F(ActivityReportTest, StockTextAndSummaryInMainUnits)
{
    // One carton holds 12 pieces. Movements marked IS_SUB count pieces and the others count
    // cartons, so totals have to be brought to one unit before they are added.
    const qint64 product = StockSeed::product({{Product::ZARIB, 12}, {Product::UNIT, QStringLiteral("کارتن")},
                                              {Product::UNIT_SUB, QStringLiteral("عدد")}});
    const qint64 sku = StockSeed::sku(product);
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku}, {InOut::INPUT, 24}, {InOut::IS_SUB, 1},
                     {Tables::DATE_TIME, day(1)}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku}, {InOut::OUTPUT, 1}, {Tables::DATE_TIME, day(2)}});
    // The same two movements belong to the product and to its variant, so both statements must
    // show the same amounts and totals.
    for (const QString& table : {QStringLiteral("product"), QStringLiteral("sku")}) {
        ActivityReport* page = statement(table, table == u"sku" ? sku : product);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(row(page, 1), nullptr);
        // A row's amount keeps the unit in which it was entered, here 24 pieces, while the stock
        // left and the summary are given in cartons: 24 / 12 = 2 in, 1 out.
        EXPECT_EQ(H::plain(row(page, 0)->cells().amount).trimmed(), QStringLiteral("24 عدد"));
        // 24 pieces in, one carton out: one carton left, as one carton and no pieces.
        EXPECT_EQ(H::plain(row(page, 1)->cells().last), QStringLiteral(" 1 کارتن"));
        const QString text = summary(page);
        EXPECT_TRUE(text.contains(QStringLiteral("کل ورودی : 2"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("کل خروجی : 1"))) << text.toStdString();
        MyNavi::navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivityReportTest, AStoresRowsShowTheirItemsStockInTheStoreTransfersOutIncluded)
{
    const qint64 product = StockSeed::product({{Product::ZARIB, 12}, {Product::UNIT, QStringLiteral("کارتن")},
                                              {Product::UNIT_SUB, QStringLiteral("عدد")}});
    const qint64 store = StockSeed::store(QStringLiteral("مرکزی"));
    const qint64 branch = StockSeed::store(QStringLiteral("شعبه"));
    // In pieces: 12 cartons are 144, less 6 leaves 138, or 11 cartons and 6 pieces. The transfer
    // takes one more carton, 126, or 10 cartons and 6 pieces.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, store}, {InOut::INPUT, 12}, {Tables::DATE_TIME, day(1)}});
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, store}, {InOut::OUTPUT, 6}, {InOut::IS_SUB, 1},
                     {Tables::DATE_TIME, day(2)}});
    // A transfer is one movement, stored as an input of the receiving store with the source in
    // FROM_STORE_ID. The source's statement has to find it by that field and show it as an output.
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, branch}, {InOut::FROM_STORE_ID, store}, {InOut::INPUT, 1},
                     {Tables::DATE_TIME, day(3)}});
    ActivityReport* page = statement(QStringLiteral("store"), store);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(row(page, 2), nullptr);
    EXPECT_EQ(H::plain(row(page, 0)->cells().last), QStringLiteral(" 12 کارتن"));
    EXPECT_EQ(H::plain(row(page, 1)->cells().last), QStringLiteral(" 11 کارتن و 6 عدد"));
    EXPECT_EQ(H::plain(row(page, 2)->cells().type), QStringLiteral("خروجی"));
    EXPECT_EQ(H::plain(row(page, 2)->cells().last), QStringLiteral(" 10 کارتن و 6 عدد"));
}

// The summary follows the type boxes: a kind that is hidden adds nothing to the totals, and the
// profit from sales goes with the sales.
TEST_F(ActivityReportTest, SummaryCountsOnlyShownRows)
{
    const qint64 sold = sale(1000, 1);
    pay(true, 400, 2, sold);
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    QString text = summary(page);
    EXPECT_TRUE(text.contains(QStringLiteral("فروش : 1,000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("دریافت : 400"))) << text.toStdString();
    tick(page, QStringLiteral("فروش"));
    // showAll is true here although one of the two rows is hidden, so it can't be read as a sign
    // that nothing is filtered out.
    EXPECT_TRUE(page->report().showAll);
    EXPECT_EQ(page->report().arrayToShow.size(), 1);
    text = summary(page);
    EXPECT_TRUE(text.contains(QStringLiteral("فروش : 0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("سود حاصل از فروش : 0"))) << text.toStdString();
}

// A row with a cell too many or too few would shift its values under the wrong titles. The three
// layouts of the sheet are checked for this: plain, merged, and by staff member.
TEST_F(ActivityReportTest, SheetsKeepOneCellPerTitle)
{
    const qint64 sold = sale(1000, 1, {{Tables::INSERT_BY_USER, kStaff}});
    pay(true, 400, 2, sold);
    // A second line without a price: it raises the goods cell to two lines while the invoice's
    // amount stays 1,000.
    add(InOut::TABLE, {{InOut::BUY_SELL_ID, sold}, {InOut::PRODUCT_ID, StockSeed::product()}, {InOut::OUTPUT, 2}});
    // The ASSERT leaves only the lambda, so the tests below check the number of rows again before
    // they index into them.
    const auto check = [](const QList<QStringList>& rows, const QStringList& titles) {
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), titles);
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), titles.size());
    };
    const QStringList plain{"زمان", "نوع ردیف", "مبلغ (تومان)", "مانده کل (تومان)", "اطلاعات بیشتر", "شماره فاکتور", "کالاها و خدمات"};
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    QList<QStringList> rows = exported(page);
    check(rows, plain);
    // The titles, the sale and the receipt. Merged, the receipt moves into column 3 of the sale's
    // row and two rows are left.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(1, 4), QStringList({"فروش", "1,000", "1,000", ""}));
    EXPECT_EQ(rows[1].last(), QStringLiteral("[2 lines]"));

    // Merging folds the receipt into the sale and adds two columns.
    more(page, QStringLiteral("تنظیمات"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("ادغام ردیف های بهم ضمیمه شده")));
    waitRead(page);
    EXPECT_EQ(MyPreferences::getPrefrences().getBool(QStringLiteral("merge_pay_cheque_to_own_doc")), true);
    rows = exported(page);
    check(rows, {"زمان", "نوع ردیف", "مبلغ (تومان)", "ضمیمه شده (تومان)", "مانده این ردیف (تومان)", "مانده کل (تومان)",
                 "اطلاعات بیشتر", "شماره فاکتور", "کالاها و خدمات"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][3], QStringLiteral("400 دریافت شده"));
    MyNavi::navi()->pop();
    TestWindow::settle();

    // A staff statement names each row's party.
    page = openStatement(MyNavi::knownPages().staffStatement(kStaff));
    ASSERT_NE(page, nullptr);
    rows = exported(page);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().contains(QStringLiteral("شخص")));
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), rows.first().size());
}

// Follows an export to the file on disk and reads it back, to make sure that a spreadsheet can add
// up its amounts: 1000 + 500 - 2000 = -500.
TEST_F(ActivityReportTest, AnExportedStatementHoldsItsAmountsAsNumbersThatMakeItsBalance)
{
    sale(1000, 1);
    sale(500, 2);
    pay(true, 2000, 3);
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل Excel")));
    QFileDialog* dialog = FileDialogHelpers::openDialog();
    ASSERT_NE(dialog, nullptr);
    // Offered under the statement's name, with its extension.
    const QString offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("علی"))) << offered.toStdString();
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".xlsx"))) << offered.toStdString();
    const QTemporaryDir dir;
    const QString path = dir.filePath(offered);
    ASSERT_TRUE(FileDialogHelpers::choose(path));
    ASSERT_TRUE(QTest::qWaitFor([&path] { return QFile::exists(path); }, 5000));
    closeDialogs();

    const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 20);
    ASSERT_EQ(sheet.error, QString());
    // One row of titles and one for each of the three documents.
    ASSERT_EQ(sheet.rows.size(), 4);
    const QVariantList& titles = sheet.rows.first();
    const qsizetype kind = titles.indexOf(QStringLiteral("نوع ردیف"));
    const qsizetype amount = titles.indexOf(QStringLiteral("مبلغ (تومان)"));
    const qsizetype balance = titles.indexOf(QStringLiteral("مانده کل (تومان)"));
    // indexOf gives -1 for a title that isn't there, so the smallest of the three tells whether
    // one is missing. The at() calls below need valid columns.
    ASSERT_GE(std::min({kind, amount, balance}), 0);
    double sum = 0;
    QList<double> balances;
    for (const QVariantList& row : sheet.rows.mid(1)) {
        ASSERT_EQ(row.at(amount).typeId(), QMetaType::Double) << row.at(amount).toString().toStdString();
        ASSERT_EQ(row.at(balance).typeId(), QMetaType::Double) << row.at(balance).toString().toStdString();
        // Amounts are written without a sign; the kind of row decides it. Only sales and one
        // receipt were seeded, so whatever is not a sale is taken off.
        sum += row.at(kind) == QStringLiteral("فروش") ? row.at(amount).toDouble() : -row.at(amount).toDouble();
        balances << row.at(balance).toDouble();
    }
    EXPECT_EQ(sum, -500);
    // The balance after the last row, below zero, is a number too.
    EXPECT_TRUE(balances.contains(-500)) << balances.size();
}

// The PDF of a statement keeps each amount on one line, in the nested goods table too, and a
// balance below zero reads with its minus before its digits.
TEST_F(ActivityReportTest, AStatementPdfPrintsEveryAmountWhole)
{
    // Three at 120,000 and three at 300,000.
    const qint64 sold = add(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, person_}, {Buy_Sell::SELLER_ID, -1},
                                              {Buy_Sell::AMOUNT, 1'260'000}, {Tables::DATE_TIME, day(1)}});
    const qint64 tea = StockSeed::product({{Product::NAME, QStringLiteral("چای سیاه ممتاز بسته بندی")}});
    // The two lines have to add up to the invoice's amount: 3 x 120,000 + 3 x 300,000 = 1,260,000.
    // The receipt of 2,735,000 then takes the balance to -1,475,000.
    add(InOut::TABLE, {{InOut::BUY_SELL_ID, sold}, {InOut::PRODUCT_ID, tea}, {InOut::OUTPUT, 3}, {InOut::PRICE, 120'000}});
    add(InOut::TABLE, {{InOut::BUY_SELL_ID, sold}, {InOut::PRODUCT_ID, tea}, {InOut::OUTPUT, 3}, {InOut::PRICE, 300'000}});
    pay(true, 2'735'000, 2);
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل PDF")));
    // The PDF asks for the page orientation first; the file dialog comes only after that choice.
    ASSERT_TRUE(H::tapRow(QStringLiteral("عمودی")));
    ASSERT_NE(FileDialogHelpers::openDialog(), nullptr);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(FileDialogHelpers::choose(path));
    // The file can exist before anything is written to it, so its size is awaited too.
    ASSERT_TRUE(QTest::qWaitFor([&path] { return QFile::exists(path) && QFileInfo(path).size() > 0; }, 5000));
    closeDialogs();

    const QString text = PdfToText::of(path);
    ASSERT_FALSE(text.isEmpty());
    // Unit prices come from the nested goods table, the others from the statement's own columns.
    // An amount broken over two lines, or with its minus after the digits, would not be found as
    // one piece of text.
    for (const char* amount : {"120,000", "300,000", "1,260,000", "2,735,000", "-1,475,000"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(amount))) << amount << "\n" << text.toStdString();
}

TEST_F(ActivityReportTest, SettingsStoreTheNegation)
{
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    // The stored flag is the opposite of what the tapped words suggest: "new to old" stores false
    // and "old to new" stores true. False comes first, so the second pass has to change it back.
    for (const bool stored : {false, true}) {
        more(page, QStringLiteral("تنظیمات"));
        ASSERT_TRUE(H::tapRow(stored ? QStringLiteral("قدیمی به جدید") : QStringLiteral("جدید به قدیمی")));
        waitRead(page);
        EXPECT_EQ(MyPreferences::getPrefrences().getBool(QStringLiteral("report_list_sort_new_to_old")), stored);
        EXPECT_EQ(H::openDialog(), nullptr);
    }
}

TEST(ActivityTopsEntries, CheckArrayHaveValue)
{
    const QList<StructTop> entries{{.id = 3, .sku_id = 7}, {.id = 3, .sku_id = 9}, {.id = 5}};
    // Shows how an entry is matched. With sku 0 the id alone decides, so id 3 finds index 0
    // although that entry has sku 7. With a sku given, the sku alone decides: id 42 with sku 9
    // still finds index 1. No match gives -1.
    const struct {
        QList<StructTop> list;
        qint64 id;
        qint64 sku;
        int found;
    } cases[] = {{{}, 3, 0, -1}, {entries, 3, 0, 0}, {entries, 3, 9, 1}, {entries, 42, 9, 1}, {entries, 5, 0, 2}, {entries, 6, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ActivityTops::checkArrayHaveValue(c.list, c.id, c.sku), c.found) << c.id << ' ' << c.sku;
}

TEST_F(ActivityReportTest, GoodsSummaryTotalsInMainUnitsLargestFirst)
{
    // Twelve pens make one main unit. Six pieces and one whole unit come to 0.5 + 1 = 1.5 in two
    // lines, while the red paper comes to 3 + 2 = 5 and so stands first.
    const qint64 pens = StockSeed::product({{Product::NAME, QStringLiteral("خودکار")}, {Product::ZARIB, 12}});
    const qint64 paper = StockSeed::product({{Product::NAME, QStringLiteral("کاغذ")}});
    const qint64 red = StockSeed::sku(paper);
    const qint64 first = sale(100, 1);
    const qint64 second = sale(100, 2);
    const auto line = [this](qint64 invoice, qint64 product, qint64 sku, double output, KeyValues extra = {}) {
        add(InOut::TABLE, KeyValues{{InOut::BUY_SELL_ID, invoice}, {InOut::PRODUCT_ID, product}, {InOut::SKU_ID, sku},
                                    {InOut::OUTPUT, output}}
                              + extra);
    };
    line(first, pens, 0, 6, {{InOut::IS_SUB, 1}});
    line(second, pens, 0, 1);
    line(first, paper, red, 3);
    line(second, paper, red, 2);
    // Neither this line, which has a source store, nor the next one, which has no product, may
    // show up in the totals. Otherwise there would be more paper or an extra row.
    line(second, paper, 0, 4, {{InOut::FROM_STORE_ID, 2}});
    line(second, 0, 0, 9);
    ActivityReport* page = statement("person", person_);
    ASSERT_NE(page, nullptr);
    more(page, QStringLiteral("گزارش کالاهای فروخته شده"));
    EXPECT_EQ(sheet(), (QList<QStringList>{{"عنوان", "مقدار", "تکرار"}, {"کاغذ - قرمز", "5", "2"}, {"خودکار", "1.5", "2"}}));
    more(page, QStringLiteral("گزارش کالاهای خریده شده"));
    // The person bought nothing, so the sheet holds its titles alone.
    EXPECT_EQ(sheet(), (QList<QStringList>{{"عنوان", "مقدار", "تکرار"}}));
}

} // namespace

namespace {

// A statement can be reached from a record's page by its own button or by an entry in its menu.
// Both ways are tried for product, store, service and person, and each must hand over the right
// id.
TEST_F(ActivityReportTest, EveryOpenerShowsTheStatementOfItsSubject)
{
    const qint64 product = StockSeed::product();
    const qint64 store = StockSeed::store(QStringLiteral("شعبه"));
    const qint64 service = add(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}});
    const QString stock = QStringLiteral("لیست ورودی و خروجی کالا");
    const QString services = QStringLiteral("لیست خدمات دریافت شده و ارایه شده");
    struct Case {
        const char* name;
        QString view;   // the record page's table
        qint64 id;
        QString entry;  // the row of the page's menu; empty: the page's own statement button
        // A pointer to the member that should hold the id, so one loop can check a different field
        // of the parameters for each case.
        qint64 StatementParams::* subject;
    };
    const Case cases[] = {
        {"product page", QStringLiteral("product"), product, {}, &StatementParams::productId},
        {"product menu", QStringLiteral("product"), product, stock, &StatementParams::productId},
        {"store page", QStringLiteral("store"), store, {}, &StatementParams::storeId},
        {"store menu", QStringLiteral("store"), store, stock, &StatementParams::storeId},
        {"service page", QStringLiteral("service"), service, {}, &StatementParams::serviceId},
        {"service menu", QStringLiteral("service"), service, services, &StatementParams::serviceId},
        {"person page", QStringLiteral("person"), person_, {}, &StatementParams::personId},
        {"person menu", QStringLiteral("person"), person_, QStringLiteral("لیست معاملات"), &StatementParams::personId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks up the function that builds the record page for this table and calls it with the
        // id.
        QWidget* page = MyNavi::knownPages().recordViews.value(c.view)(c.id);
        Common::openActivity(page);
        TestWindow::settle();
        if (c.entry.isEmpty()) {
            auto* button = page->findChild<QAbstractButton*>(QStringLiteral("statement"));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
            TestWindow::settle();
            ASSERT_TRUE(H::tapRow(c.entry));
        }
        TestWindow::settle();
        auto* report = top<ActivityReport>();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->report().params().*c.subject, c.id);
        waitRead(report);
        // The statement is closed first, then any dialog left from the menu, and the record page
        // beneath it last, so that the next case starts from a clean stack.
        MyNavi::navi()->closePage(report);
        TestWindow::settle();
        closeDialogs();
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

// A right click on a row must offer the actions of the record behind it: a deposit has its own
// wording for removal, a stock movement the plain one.
TEST_F(ActivityReportTest, MovementRowsOpenTheirOwnMenus)
{
    const qint64 fund = add(FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, QStringLiteral("صندوق")}});
    add(Deposit::TABLE, {{Deposit::FUND_ACC_ID, fund}, {Deposit::PRICE, 500}, {Tables::DATE_TIME, day(2)}});
    const qint64 product = StockSeed::product();
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::INPUT, 3}, {Tables::DATE_TIME, day(2)}});
    const struct {
        QString table;
        qint64 id;
        QStringList menu;
    } cases[] = {
        {QStringLiteral("fund_acc"), fund, {QStringLiteral("ویرایش"), QStringLiteral("حذف واریزی")}},
        {QStringLiteral("product"), product, {QStringLiteral("ویرایش"), QStringLiteral("حذف")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        ActivityReport* page = statement(c.table, c.id);
        ASSERT_NE(page, nullptr);
        StatementRow* line = row(page, 0);
        ASSERT_NE(line, nullptr);
        // QTest's mouse click sends only press and release, so the context menu event is built by
        // hand. It needs the position both within the row and on the screen.
        QContextMenuEvent click(QContextMenuEvent::Mouse, line->rect().center(), line->mapToGlobal(line->rect().center()));
        QCoreApplication::sendEvent(line, &click);
        TestWindow::settle();
        // The whole list of texts is compared, so an extra entry or another order fails as well as
        // a missing one.
        EXPECT_EQ(H::texts(), c.menu);
        closeDialogs();
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

} // namespace
