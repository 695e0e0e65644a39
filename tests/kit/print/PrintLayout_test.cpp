/*
 * Lays out documents and checks where the pieces land, reading positions in points from the items
 * of each page rather than from pixels. The tests cover the flow of a long table over pages, sides
 * that grow with the content, right-to-left placing in rows, tables and wraps, and sizes that
 * leave no room. Page formats mostly come from MyPaper, which takes millimetres; PageFormat::mm
 * turns those into points. Helpers build a table of any length and pick out the text items, whose
 * order the checks rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Common.h"
#include "kit/MyPaper.h"
#include "kit/excel/PdfText.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPainter.h"
#include "support/QtPrint.h"

namespace {

const QString kFooter = QStringLiteral("صفحه: %1 از %2 ");

// Margins are in millimetres. The width of 50 and height of 0 matter for the type "-1", a roll 50
// mm wide with no fixed height; a named type such as A5 brings its own size of 148 x 210 mm.
PageFormat format(const QString& type, QMarginsF marginsMm = {})
{
    MyPaper paper;
    paper.paper_type = type;
    paper.paper_width = 50;
    paper.paper_height = 0;
    paper.paper_left = marginsMm.left();
    paper.paper_top = marginsMm.top();
    paper.paper_right = marginsMm.right();
    paper.paper_bottom = marginsMm.bottom();
    return paper.getPageFromat();
}

// A line table: the row number at the right (fixed), the name (two shares) and the amount.
PrintTable lines(int count)
{
    const PrintTextStyle centred{.align = Qt::AlignHCenter, .faDigits = true};
    PrintTable table{.columns = {{.fixed = 20}, {.share = 2}, {.share = 1}},
                     .repeatTitle = true,
                     .outer = {0.5},
                     .across = {0.5},
                     .between = {0.5},
                     .cellPadding = {2, 4, 2, 4}};
    table.rows.append({{PrintNode::text(QStringLiteral("ردیف"), centred), PrintNode::text(QStringLiteral("نام کالا"), centred),
                        PrintNode::text(QStringLiteral("جمع"), centred)},
                       QColor(0xf5f5f5)});
    for (int i = 1; i <= count; ++i)
        table.rows.append({{PrintNode::text(QString::number(i), centred),
                            PrintNode::text(QStringLiteral("کالای شماره %1").arg(i), centred),
                            PrintNode::text(QStringLiteral("%1,000").arg(i * 3), centred)}});
    return table;
}

// Keeps the order of the page's items, so the last entry is the footer when there is one and the
// first belongs to the first text laid out.
QList<PrintItem> texts(const PrintPage& page)
{
    QList<PrintItem> found;
    for (const PrintItem& item : page.items) {
        if (item.kind == PrintItem::Kind::Text)
            found.append(item);
    }
    return found;
}

} // namespace

TEST(PrintLayout, LongTableFlowsOverPagesUnderItsTitleRowWithPageNumbers)
{
    // Text is measured during layout, so the fonts have to be loaded first or the positions would
    // come from another face.
    ASSERT_TRUE(PdfText::fontsReady());
    PrintDocument document{.format = format(QStringLiteral("A5")), .footer = kFooter, .footerStyle = {.size = 9}};
    document.body = {PrintNode::text(QStringLiteral("فاکتور فروش"), {.size = 14}), PrintNode::space(0, 6),
                     PrintNode::tabled(lines(120))};
    const PrintPages laid = PrintLayout::pages(document);
    const qsizetype count = laid.pages.size();
    ASSERT_GT(count, 2);
    const QMarginsF margins = document.format.margins;
    int next = 1;
    for (qsizetype p = 0; p < count; ++p) {
        const PrintPage& page = laid.pages.at(p);
        EXPECT_NEAR(page.size.width(), 148 * PageFormat::mm, 1e-9);
        EXPECT_NEAR(page.size.height(), 210 * PageFormat::mm, 1e-9);
        const QList<PrintItem> onPage = texts(page);
        ASSERT_FALSE(onPage.isEmpty());
        EXPECT_EQ(onPage.last().text, QStringLiteral("صفحه: %1 از %2 ").arg(p + 1).arg(count));
        const auto title = std::find_if(onPage.begin(), onPage.end(), [](const PrintItem& i) { return i.text == "ردیف"; });
        ASSERT_NE(title, onPage.end()) << "page " << p + 1;
        // On page 1 the table starts below the heading, so only later pages have the title row at
        // the top margin. The 4 points are the cell's top padding; the 0.5 point frame does not
        // push the text down.
        if (p > 0)
            EXPECT_NEAR(title->rect.top(), margins.top() + 4, 1e-6) << "the title row heads page " << p + 1;
        const qreal right = page.size.width() - margins.right();
        // Tells row numbers from other texts by geometry: their cell is 20 points wide less 2 of
        // padding on each side, so the text is narrower than 20 and ends in the last 20 points at
        // the right. The title's own caption fits that too and is left out by its text.
        for (const PrintItem& item : onPage) {
            EXPECT_EQ(item.page, p + 1);
            EXPECT_LE(item.rect.bottom(), page.size.height() - margins.bottom() + 1e-6);
            // The row numbers' column: 20 points at the right.
            if (item.rect.width() < 20 && item.rect.right() > right - 20 && item.text != "ردیف")
                EXPECT_EQ(item.text, Common::enToFa(QString::number(next++))) << "rows in order, none twice";
        }
    }
    // One more than the 120 rows, so none was lost at a page break.
    EXPECT_EQ(next, 121);
}

TEST(PrintLayout, UnboundedSidesTakeTheSizeOfTheContent)
{
    const QMarginsF marginsMm(2, 3, 2, 4);
    PrintDocument roll{.format = format(QStringLiteral("-1"), marginsMm)};
    roll.body = {PrintNode::space(0, 100), PrintNode::tabled(lines(200)), PrintNode::space(0, 40.5)};
    const PrintPages one = PrintLayout::pages(roll);
    ASSERT_EQ(one.pages.size(), 1) << "a roll never breaks";
    qreal tableBottom = 0;
    for (const PrintItem& item : one.pages.first().items) {
        // Leaves out fills that start at the very top, as the page's background does: it spans the
        // full height and would always be the lowest bottom edge. What remains gives the end of
        // the table.
        if (item.kind != PrintItem::Kind::Fill || item.rect.top() > 0)
            tableBottom = std::max(tableBottom, item.rect.bottom());
    }
    EXPECT_NEAR(one.pages.first().size.width(), 50 * PageFormat::mm, 1e-9);
    // The table's bottom already includes the top margin and the 100 points before it, so only the
    // last space and the bottom margin of 4 mm are added.
    EXPECT_NEAR(one.pages.first().size.height(), tableBottom + 40.5 + 4 * PageFormat::mm, 1);

    // With both sides open the width is the 120 point box plus margins of 5 and 7, 132 in all, and
    // the height 280.25 plus 6 and 8, 294.25. One point of tolerance leaves room for rounding.
    PrintDocument both{.format = {.width = PageFormat::unbounded, .height = PageFormat::unbounded, .margins = {5, 6, 7, 8}}};
    both.body = {PrintNode::boxed({.width = 120, .height = 30}, PrintNode::space(0, 0)), PrintNode::space(0, 250.25)};
    const PrintPages fitted = PrintLayout::pages(both);
    ASSERT_EQ(fitted.pages.size(), 1);
    EXPECT_NEAR(fitted.pages.first().size.width(), 120 + 5 + 7, 1);
    EXPECT_NEAR(fitted.pages.first().size.height(), 30 + 250.25 + 6 + 8, 1);
}

TEST(PrintLayout, ARowPlacesItsFirstChildAtTheRight)
{
    PrintDocument document{.format = format(QStringLiteral("A4"), {0, 0, 0, 0})};
    document.body = {PrintNode::row({PrintNode::text(QStringLiteral("اول")), PrintNode::space(10, 0),
                                     PrintNode::text(QStringLiteral("دوم")).shared(1),
                                     PrintNode::text(QStringLiteral("سوم"))}),
                     PrintNode::tabled({.columns = {{.fixed = 30}, {}}, .rows = {{{PrintNode::text("الف"), PrintNode::text("ب")}}}})};
    // Five texts in document order: three from the row, then two from the table. The space leaves
    // no text item, only a gap of 10 points.
    const QList<PrintItem> items = texts(PrintLayout::pages(document).pages.first());
    ASSERT_EQ(items.size(), 5);
    const qreal right = document.format.width - document.format.margins.right();
    EXPECT_NEAR(items.at(0).rect.right(), right, 1e-6);
    EXPECT_NEAR(items.at(1).rect.right(), items.at(0).rect.left() - 10, 1e-6);
    // The shared child fills its whole share, so the third text follows it without a gap.
    EXPECT_NEAR(items.at(2).rect.right(), items.at(1).rect.left(), 1e-6);
    EXPECT_NEAR(items.at(2).rect.left(), document.format.margins.left(), 1e-6) << "the share takes what is left";
    EXPECT_NEAR(items.at(3).rect.right(), right, 1e-6) << "a table's first cell is at the right";
    EXPECT_NEAR(items.at(3).rect.width(), 30, 1e-6);
    EXPECT_NEAR(items.at(4).rect.right(), right - 30, 1e-6);
}

TEST(PrintLayout, LabelCellsFillRowsAndSheets)
{
    // A4 portrait without margins: 60 x 35 mm cells, three across and eight down.
    const qreal cellWidth = 60 * PageFormat::mm;
    const qreal cellHeight = 35 * PageFormat::mm;
    QList<PrintNode> cells;
    for (int i = 1; i <= 30; ++i)
        cells.append(PrintNode::boxed({.width = cellWidth, .height = cellHeight, .padding = {3, 3, 3, 3}, .border = {0.6},
                                       .radius = 2},
                                      PrintNode::text(QString::number(i), {.align = Qt::AlignHCenter})));
    // Full use of the sheet matters: eight rows of 35 mm take 280 of the 297 mm, so vertical
    // margins of more than 17 mm in all would cost a row and change the counts below.
    MyPaper sheet;
    sheet.paper_top = sheet.paper_right = sheet.paper_bottom = sheet.paper_left = 0;
    PrintDocument document{.format = sheet.getPageFromat()};
    document.format.margins = {};
    document.body = {PrintNode::wrap(cells)};
    const PrintPages laid = PrintLayout::pages(document);
    ASSERT_EQ(laid.pages.size(), 2);
    const QList<PrintItem> first = texts(laid.pages.at(0));
    // 3 x 8 = 24 cells fill the first sheet, which leaves 6 of the 30 for the second, starting
    // with number 25.
    ASSERT_EQ(first.size(), 24);
    EXPECT_EQ(texts(laid.pages.at(1)).size(), 6);
    EXPECT_EQ(first.at(0).text, "1");
    // 3.6 is the padding of 3 plus the border of 0.6: a box's border does move its content
    // inwards.
    EXPECT_NEAR(first.at(0).rect.right(), document.format.width - 3.6, 1e-6) << "the first cell at the right";
    EXPECT_NEAR(first.at(3).rect.top(), first.at(0).rect.top() + cellHeight, 1e-6) << "the fourth starts the second row";
    EXPECT_EQ(texts(laid.pages.at(1)).first().text, "25");
}

TEST(PrintLayout, DegenerateSizesAreSkippedAndTheDocumentEnds)
{
    // Fixed columns wider than the page leave the shared column nothing.
    PrintTable wide{.columns = {{.fixed = 400}, {.share = 1}, {.fixed = 400}}};
    wide.rows.append({{PrintNode::text("a"), PrintNode::text("b"), PrintNode::text("c")}});
    PrintDocument document{.format = format(QStringLiteral("A6")), .footer = kFooter};
    // Mixes sizes that could stall a layout loop: a space taller than the page, which must not be
    // moved on to a new page forever, then negative and oversized wrap cells, padding wider than
    // the page, an empty barcode, a null image and a line without length.
    document.body = {PrintNode::tabled(wide), PrintNode::space(0, 5000), PrintNode::row({PrintNode::text("x").shared(1)}),
                     PrintNode::wrap({PrintNode::space(-5, 10), PrintNode::space(9000, 20), PrintNode::space(9000, 20)}),
                     PrintNode::boxed({.padding = {500, 0, 500, 0}}, PrintNode::text("hidden")),
                     PrintNode::column({PrintNode::text("flex").flexible(), PrintNode::code128("", {.width = 50})}),
                     PrintNode::image(QImage(), 0, 0), PrintNode::line({.vertical = true})};
    const PrintPages laid = PrintLayout::pages(document);
    ASSERT_GE(laid.pages.size(), 3) << "a strip taller than a page takes one page";
    QStringList drawn;
    for (const PrintItem& item : laid.items(PrintItem::Kind::Text))
        drawn << item.text;
    EXPECT_FALSE(drawn.contains("b"));
    EXPECT_FALSE(drawn.contains("hidden"));
    // Placed after the tall space, so it also shows that the layout went on past it.
    EXPECT_TRUE(drawn.contains("x"));

    // Side margins of 60 mm each add up to 120 on a sheet 105 mm wide. The result is no page at
    // all rather than an empty one, and the painter turns that into empty bytes.
    PrintDocument noRoom{.format = format(QStringLiteral("A6"), {60, 0, 60, 0})};
    noRoom.body = {PrintNode::text("x")};
    EXPECT_TRUE(PrintLayout::pages(noRoom).pages.isEmpty());
    EXPECT_TRUE(PrintPainter::pdf(PrintLayout::pages(noRoom)).isEmpty());
    // A negative width gives no pages either, unlike PageFormat::unbounded, which fits the side to
    // the content.
    PrintDocument negative{.format = {.width = -10, .height = 100}};
    negative.body = {PrintNode::text("x")};
    EXPECT_TRUE(PrintLayout::pages(negative).pages.isEmpty());
}
