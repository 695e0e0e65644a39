/*
 * Checks two kinds of read-only table on a page in a test window. The label and value table from
 * MyTableRow::myTable is checked for its line colours, its tap action and its copy on double tap;
 * the MyTable grid for its header, text colours and column widths. The fixture's open() puts a
 * table on a fresh page and lets the layout settle, which has to happen before sizes and positions
 * are compared.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/Test.h"
#include "kit/Activity.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/table/MyTable.h"
#include "kit/table/MyTableLine.h"
#include "kit/table/MyTableRow.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

// The lines carry their ground in the palette's window role, so it can be read without painting
// anything.
QColor groundOf(const QWidget* line)
{
    return line->palette().color(QPalette::Window);
}

class TablesTest : public TempHome {
protected:
    // Hands back the widget it was given, so a table can be made, shown and kept in one
    // expression. The stretch below it keeps the table at its own height at the top of the page.
    QWidget* open(QWidget* table)
    {
        auto* page = new Activity;
        // Without auto-fill a plain widget does not paint the window colour of its palette, and
        // the white ground would be missing from the screenshots.
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(MyColors::bg_white()));
        auto* column = new QVBoxLayout(page);
        column->addWidget(table);
        column->addStretch();
        window_.navi()->push(page);
        TestWindow::settle();
        return table;
    }

    // A double tap as the user makes it: a click, then the second press and its release.
    static void doubleTap(QWidget* line)
    {
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::mouseDClick(line, Qt::LeftButton);
        QTest::mouseRelease(line, Qt::LeftButton);
    }

    TestWindow window_;
};

// A line's colour follows its index in the given list: even is light, odd is gray. Dividers count
// as places although they are no MyTableLine, and a repeated row uses the index where it first
// stood.
TEST_F(TablesTest, LabelValueLinesAlternateCountingDividersAndFirstPlaces)
{
    const MyTableRow date{.title = QStringLiteral("تاریخ"), .value = QStringLiteral("۱۴۰۲/۰۱/۰۵")};
    const struct {
        QList<MyTableRow> rows;
        QList<QColor> grounds;
    } cases[] = {
        // Title, divider, title: the titles stand at 0 and 2.
        {{date, {.title = {}, .isDivider = true}, {.title = QStringLiteral("مبلغ"), .value = QStringLiteral("۱۰")}},
         {MyColors::bg_light(), MyColors::bg_light()}},
        {{date, {.title = QStringLiteral("مبلغ"), .value = QStringLiteral("۱۰")}, {.title = QStringLiteral("مانده"), .value = QStringLiteral("۲")}},
         {MyColors::bg_light(), MyColors::bg_gray(), MyColors::bg_light()}},
        // A row given twice takes the colour of its first place.
        {{date, {.title = QStringLiteral("مبلغ"), .value = QStringLiteral("۱۰")}, date},
         {MyColors::bg_light(), MyColors::bg_gray(), MyColors::bg_light()}},
    };
    for (const auto& [rows, grounds] : cases) {
        QWidget* table = open(MyTableRow::myTable(rows));
        // Dividers are not found here, so the first case gives two lines for three rows, and
        // `grounds` lists the colours of the lines alone.
        const QList<MyTableLine*> lines = table->findChildren<MyTableLine*>();
        ASSERT_EQ(lines.size(), grounds.size());
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(groundOf(lines.at(i)), grounds.at(i)) << "line " << i;
        // Each case has at least two rows, so index 1 exists; only the first case has a divider
        // there.
        if (rows.at(1).isDivider)
            Screenshots::save(window_.window(), QStringLiteral("label_value_divider"));
        // Takes the page off again so that each case is shown, and saved, on a page of its own.
        window_.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(TablesTest, ATapRunsTheActionAndADoubleTapOnlyCopiesThePlainValue)
{
    int taps = 0;
    auto* view = new MyBtn({}, QStringLiteral("مشاهده"), {.type = 4});
    // The first value holds bold markup, which must not reach the clipboard. The second row has an
    // action but only a view for its value, so it has no text to copy.
    QWidget* table = open(MyTableRow::myTable({
        {.title = QStringLiteral("مبلغ"), .value = ::Test::bold(QStringLiteral("۱۲۰٬۰۰۰")) + QStringLiteral(" تومان"),
         .third = QStringLiteral("نقد"), .color = MyColors::green(), .onTap = [&taps] { ++taps; },
         .tooltip = QStringLiteral("مبلغ کل")},
        {.title = QStringLiteral("فاکتور"), .onTap = [&taps] { ++taps; }, .valueView = view},
    }));
    const QList<MyTableLine*> lines = table->findChildren<MyTableLine*>();
    ASSERT_EQ(lines.size(), 2);
    const QList<MyText*> texts = lines.first()->findChildren<MyText*>();
    ASSERT_EQ(texts.size(), 3) << "title, value and third, side by side";
    EXPECT_GT(texts.at(0)->x(), texts.at(1)->x()) << "the title at the right";
    EXPECT_EQ(texts.at(1)->toolTip(), QStringLiteral("مبلغ کل"));
    EXPECT_EQ(texts.at(2)->options().color, MyColors::green());
    EXPECT_EQ(texts.at(0)->width(), texts.at(2)->width()) << "equal columns";
    Screenshots::save(window_.window(), QStringLiteral("label_value_rows"));

    // A known text goes in first, so that the check can tell a fresh copy from what was there
    // before.
    QGuiApplication::clipboard()->setText(QStringLiteral("پیشین"));
    doubleTap(lines.first());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("۱۲۰٬۰۰۰ تومان"));
    // The first click of the pair could start a delayed tap action. Only after the double-click
    // interval has passed does a count of 0 prove that it was called off.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(taps, 0) << "a double tap is no tap";

    QTest::mouseClick(lines.first(), Qt::LeftButton);
    // Polled and not checked at once, because a single tap may have to wait until no second one
    // can follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return taps == 1; }, 2000));

    // Only a view in place of the value: nothing to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("پیشین"));
    doubleTap(lines.last());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("پیشین"));
    // Still the one tap from the first line: the double tap on the last line ran its action no
    // more than it copied.
    EXPECT_EQ(taps, 1);
}

TEST_F(TablesTest, GridTableHasAGreenHeaderAndTextThatReadsOnItsGround)
{
    // The third row holds the longest text of the first column, so the header cell above it is
    // expected to take that cell's width.
    auto* table = static_cast<MyTable*>(open(new MyTable({{QStringLiteral("کالا"), QStringLiteral("تعداد")},
                                                           {QStringLiteral("مداد"), QStringLiteral("۱۲")},
                                                           {QStringLiteral("دفتر صد برگ"), QStringLiteral("۳")},
                                                           {QStringLiteral("پاک‌کن"), QStringLiteral("۱")}})));
    // Row 0 is the header; below it odd rows are light and even rows gray.
    EXPECT_EQ(MyTable::background(0), MyColors::green());
    EXPECT_EQ(MyTable::background(1), MyColors::bg_light());
    EXPECT_EQ(MyTable::background(2), MyColors::bg_gray());
    EXPECT_EQ(table->cell(0, 0)->options().color, MyColors::text_always_white());
    EXPECT_EQ(table->cell(1, 0)->options().color, MyColors::text_black());
    // Each column as wide as its widest cell; the first column at the right.
    EXPECT_EQ(table->cell(0, 0)->width(), table->cell(2, 0)->sizeHint().width());
    EXPECT_GT(table->cell(0, 0)->x(), table->cell(0, 1)->x());
    EXPECT_LT(table->width(), window_.window()->width() / 2) << "no wider than its cells";
    Screenshots::save(window_.window(), QStringLiteral("grid_table"));

    // A table of one row is all header, and asking for a row past the end gives null.
    MyTable header({{QStringLiteral("فقط سرستون")}});
    EXPECT_EQ(header.cell(0, 0)->options().color, MyColors::text_always_white());
    EXPECT_EQ(header.cell(1, 0), nullptr);
}

} // namespace
