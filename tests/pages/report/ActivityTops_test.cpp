/*
 * Seeds persons, sales and stock movements, opens the ranking page for a report key and checks its
 * rows, bars, taps, export and closing. A last test runs the dashboard tool that sums up several
 * sales and reads its export dialog. The fixture's helpers chain up: records go in first, then the
 * shared report title is set, then the page is opened and waited for. After that the rows are read
 * from the list, and exported cells from the dialog on top.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/ActivityMain.h"
#include "core/MyDate.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/report/Report.h"
#include "kit/MyGrid.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/Waiting.h"
#include "kit/excel/ColumnChoiceDialog.h"
#include "kit/list/MyList.h"
#include "pages/dashboard/ActivityCounter.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/report/ActivityTops.h"
#include "pages/report/TopRow.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/ScopedEnv.h"
#include "support/StockSeed.h"
#include "support/TestServer.h"

using H = DialogHelpers;

namespace {

class ActivityTopsTest : public PageFixture {
protected:
    void TearDown() override
    {
        // The title is static and outlives a test, so it is emptied here before the next one
        // starts.
        Report::reportTitle().clear();
        PageFixture::TearDown();
    }

    static qint64 person(const QString& name)
    {
        return StockSeed::added(DB::insert(Person::TABLE, {{Person::NAME, name}}, true));
    }

    // The amount stands on the invoice itself and no product lines are added. Dating it today at
    // 10:00 puts it among the current records.
    static void sale(qint64 buyer, const QString& amount)
    {
        StockSeed::added(InvoiceSeed::sale({{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::AMOUNT, amount},
                                            {Tables::DATE_TIME, MyDate::currentDate() + QStringLiteral(" - 10:00:00")}}));
    }

    // The ranking of the key, opened as the reports tab opens it, once its entries are read.
    ActivityTops* openTops(const QString& key, const QString& title)
    {
        // Set before the page is constructed, because the page is expected to show this title.
        Report::reportTitle() = title;
        auto* page = open(new ActivityTops(key));
        // The entries arrive in the background, so this polls for up to ten seconds. A timeout is
        // recorded by EXPECT and the page is still returned; ASSERT would not compile in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 10000));
        TestWindow::settle();
        return page;
    }

    static TopRow* row(const ActivityTops* page, int index)
    {
        // The cast gives null when the row widget is missing or of another type, so callers check
        // the result before they use it.
        return qobject_cast<TopRow*>(page->list()->rowWidget(index));
    }

    static void keyOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whichever widget holds the focus, not straight to the page, so a test
        // using this also proves that the shortcut works from where the focus lies after opening.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        TestWindow::settle();
    }

    // The rows of the export dialog on top, as texts.
    static QList<QStringList> sheet()
    {
        // Without an export dialog the result is an empty list, which makes a caller's comparison
        // fail instead of crashing.
        QWidget* top = H::openDialog();
        auto* dialog = top != nullptr ? top->findChild<ColumnChoiceDialog*>() : nullptr;
        QList<QStringList> rows;
        if (dialog == nullptr)
            return rows;
        for (const ExcelRow& row : dialog->rows()) {
            QStringList cells;
            for (const ExcelCell& cell : row.cells)
                cells << cell.text;
            rows << cells;
        }
        return rows;
    }

    // The dashboard starts no sync with a server.
    ScopedEnv offline_{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
};

TEST_F(ActivityTopsTest, RowsShowTheCountInBoldAndBarsAgainstTheLargestTotal)
{
    // Ali's three sales add up to 100 + 250 + 50 = 400 and Reza's single sale is 200, so Ali ranks
    // first and Reza's bar should be half as long.
    const qint64 ali = person(QStringLiteral("علی"));
    const qint64 reza = person(QStringLiteral("رضا"));
    for (const char* amount : {"100", "250", "50"})
        sale(ali, QString::fromLatin1(amount));
    sale(reza, QStringLiteral("200"));

    ActivityTops* page = openTops(QStringLiteral("most_sell"), QStringLiteral("بیشترین فروش"));
    EXPECT_TRUE(H::hasText(QStringLiteral("بیشترین فروش"), page));
    ASSERT_EQ(page->list()->rowCount(), 2);
    // The list scrolls itself and reaches down to the bottom of the page.
    EXPECT_GT(page->list()->height(), page->height() * 3 / 4);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("ActivityTops_most_sell"));
    const TopRow* first = row(page, 0);
    const TopRow* half = row(page, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(half, nullptr);
    // The number in the closing brackets is how many sales Ali has, 3, not their total of 400.
    // Whatever stands between the two checked ends is left open.
    EXPECT_TRUE(first->line()->text().startsWith(QStringLiteral("علی  (")));
    EXPECT_TRUE(first->line()->text().endsWith(QStringLiteral("  (") + Formater::formaterBold(3) + QStringLiteral(" بار)")));
    EXPECT_EQ(first->barFill(), first->barTrack());
    // 200 of 400 fills half the track; one pixel of tolerance covers rounding to whole pixels.
    EXPECT_NEAR(half->barFill().width(), half->barTrack().width() / 2.0, 1);
    // The bar fills from the start side: the right in a right-to-left page.
    EXPECT_EQ(half->barFill().right(), half->barTrack().right());

    // A tap opens the person's page.
    QTest::mouseClick(const_cast<TopRow*>(half), Qt::LeftButton, {}, QPoint(half->width() / 2, 6));
    TestWindow::settle();
    ASSERT_NE(top<ActivityViewPerson>(), nullptr);
    // Closing the person's page brings the ranking back on top before the next sale is saved.
    window().navi()->closePage(currentPage());
    TestWindow::settle();

    // A new sale is ranked as soon as it is saved (the person's page has meanwhile
    // recomputed the total of his sale without lines to 0).
    sale(reza, QStringLiteral("500"));
    // Reza's 500 beats Ali's 400 whether or not his earlier 200 still counts. The page refreshes
    // in its own time, hence the polling, and value(0) yields a default entry if the list is empty
    // at that moment.
    ASSERT_TRUE(QTest::qWaitFor([page, reza] { return page->entries().value(0).id == reza; }, 10000));
}

TEST_F(ActivityTopsTest, ASkuEntryOpensItsSkuAndNoTotalAboveZeroDrawsNoBar)
{
    const qint64 shirt = StockSeed::product({{Product::NAME, QStringLiteral("پیراهن")}});
    const qint64 red = StockSeed::sku(shirt);
    const qint64 hat = StockSeed::product({{Product::NAME, QStringLiteral("کلاه")}});
    // Outputs are stored as negative quantities. Ranked by signed value, the shirt's -2 comes
    // before the hat's -4, which is why the SKU is expected in row 0.
    StockSeed::move({{InOut::PRODUCT_ID, shirt}, {InOut::SKU_ID, red}, {InOut::OUTPUT, -2}});
    StockSeed::move({{InOut::PRODUCT_ID, hat}, {InOut::OUTPUT, -4}});

    ActivityTops* page = openTops(QStringLiteral("most_output"), QStringLiteral("بیشترین خروجی کالا"));
    ASSERT_EQ(page->list()->rowCount(), 2);
    TopRow* sku = row(page, 0);
    ASSERT_NE(sku, nullptr);
    // The caption joins the product's name and the name of the seeded SKU with a dash.
    EXPECT_TRUE(sku->line()->text().startsWith(QStringLiteral("پیراهن - قرمز")));
    // With -2 as the largest total there is nothing above zero to measure against: the share comes
    // out negative and the fill must be empty, not a rectangle of negative width.
    EXPECT_LT(sku->share(), 0);
    EXPECT_TRUE(sku->barFill().isEmpty());
    QTest::mouseClick(sku, Qt::LeftButton, {}, QPoint(sku->width() / 2, 6));
    TestWindow::settle();
    EXPECT_NE(top<ActivityViewSKU>(), nullptr);
}

TEST_F(ActivityTopsTest, CtrlSExportsTheRowsWithTheirPicturesAndEscapeClosesAtOnce)
{
    const qint64 ali = person(QStringLiteral("علی"));
    sale(ali, QStringLiteral("1500"));
    ActivityTops* page = openTops(QStringLiteral("most_sell"), QStringLiteral("بیشترین فروش"));
    keyOnFocus(Qt::Key_S, Qt::ControlModifier);
    const QList<QStringList> rows = sheet();
    // One heading row and one row for Ali. This must hold before the rows are indexed below.
    ASSERT_EQ(rows.size(), 2);
    // mid(1) drops the picture column at the front, leaving the four headings of the report
    // itself.
    EXPECT_EQ(rows[0].mid(1), (QStringList{QStringLiteral("شخص"), QStringLiteral("مبلغ"), QStringLiteral("واحد پولی"),
                                           QStringLiteral("تعداد فروش")}));
    EXPECT_EQ(rows[1].value(1), QStringLiteral("علی"));
    EXPECT_EQ(rows.size(), page->generateArray().size());
    // Index 0 is the heading, so index 1 is Ali's row; it has to name the table its record comes
    // from.
    EXPECT_EQ(page->generateArray().at(1).record_table, Person::TABLE);
    closeDialogs();

    // Counted after the export dialog is gone, so Escape reaches the page. The page must close
    // without a question: no dialog opens and one page fewer remains.
    const int pages = pageCount();
    keyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(pageCount(), pages - 1);
}

TEST_F(ActivityTopsTest, TheDashboardsToolSumsUpThePickedSalesInTheExportDialog)
{
    const qint64 a = StockSeed::product({{Product::NAME, QStringLiteral("الف")}});
    const QString today = MyDate::currentDate() + QStringLiteral(" - 10:00:00");
    QList<qint64> sales;
    // Two sales with three pieces of the same product each, which the tool should merge into one
    // row.
    for (int i = 0; i < 2; ++i) {
        sales << StockSeed::added(InvoiceSeed::sale({{Buy_Sell::AMOUNT, "100"}, {Tables::DATE_TIME, today}}));
        StockSeed::added(InvoiceSeed::line(sales.last(), {{InOut::PRODUCT_ID, a}, {InOut::OUTPUT, 3}}));
    }
    auto* main = open(new ActivityMain(0));
    ASSERT_TRUE(dashboardEntriesShown());
    auto* counter = qobject_cast<ActivityCounter*>(main->tabPage());
    ASSERT_NE(counter, nullptr);
    // The tool is reached through the last grid that findChildren lists, so a grid added after it
    // on the dashboard would break this step.
    QTest::mouseClick(counter->findChildren<MyGrid*>().last(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("تجمیع کالاهای چند فاکتور")));
    EXPECT_TRUE(H::hasText(QStringLiteral("از منوی بعد فروشهای مورد نظر را انتخاب کنید.")));
    H::pressEnter();
    TestWindow::settle();
    // Answers the picker with both sales, which starts the summing up.
    choose(sales);
    TestWindow::settle();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("ActivityTops_tajmi"));
    // 2 sales of 3 pieces give a quantity of 6 and a repeat count of 2. The sheet is compared
    // whole because this export has no picture column in front.
    EXPECT_EQ(sheet(), (QList<QStringList>{{QStringLiteral("کالا"), QStringLiteral("مقدار"), QStringLiteral("تکرار در فروش")},
                                           {QStringLiteral("الف"), Formater::formater(6) + QStringLiteral(" عدد"),
                                            Formater::formater(2)}}));
}

} // namespace
