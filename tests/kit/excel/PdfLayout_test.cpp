/*
 * Checks the PDF export in its two stages. PdfLayout::build turns rows, chosen columns and options
 * into pages of placed cells, which most tests inspect without drawing anything. PdfPainter::paint
 * then draws such a layout to a device, and the last test sends that through ExportFile::save and
 * reads the file back for its text, page count and page sizes. The test data mixes short, long and
 * nested cells so that row heights differ.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <numeric>

#include "kit/excel/ExportFile.h"
#include "kit/excel/PdfLayout.h"
#include "kit/excel/PdfPainter.h"
#include "kit/excel/PdfText.h"
#include "support/PdfToText.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"

namespace {

// A data cell with this text turns into a picture cell; in the heading row it stays a word.
const QString kImage = QStringLiteral("تصویر");

// A heading row (image, name, amount, note) and `count` data rows of products.
QList<ExcelRow> productList(int count)
{
    QList<ExcelRow> rows(1);
    for (const char* heading : {"تصویر", "نام کالا", "مبلغ (تومان)", "توضیحات"})
        rows[0].add(QString::fromUtf8(heading));
    for (int i = 1; i <= count; ++i) {
        ExcelRow row;
        row.add(kImage);
        row.add(QStringLiteral("کالای شماره %1").arg(i));
        row.add(QStringLiteral("%1,000").arg(i * 7));
        // Every seventh row holds a nested product list and every other fifth one a long text, so
        // 5 and 10 wrap, 7 and 14 nest, and 35 nests because this test comes first. The remaining
        // notes are empty.
        if (i % 7 == 0) {
            // A product line is stored as price, unit, quantity and name.
            row.add(QString(), {{QStringLiteral("12,000"), QStringLiteral("عدد"), QStringLiteral("3"), QStringLiteral("پیچ")},
                                {QStringLiteral("4,500"), QStringLiteral("کیلوگرم"), QStringLiteral("1.5"),
                                 QStringLiteral("میخ فولادی با سر پهن و طول بلند برای چوب")}});
        } else {
            row.add(i % 5 == 0 ? QStringLiteral("توضیحی بلند که در ستون خود به چند سطر شکسته میشود تا ارتفاع ردیف بیشتر شود. "
                                                "توضیحی بلند که در ستون خود به چند سطر شکسته میشود تا ارتفاع ردیف بیشتر شود")
                               : QString());
        }
        // Row i belongs to product 1000 + i, the number its picture file is named by: row 2 looks
        // for product_1002.jpg.
        row.set(QStringLiteral("product"), 1000 + i);
        rows.append(row);
    }
    return rows;
}

// The layout puts the row number in front of the chosen columns, so chosen column n is cell n + 1.
QString rowNumber(const PdfRow& row)
{
    return row.cells.first().text;
}

class PdfLayoutTest : public TempHome {
protected:
    PdfLayoutOptions options(bool upright = true)
    {
        // A fixed title and time make the band text predictable. The picture folder is passed with
        // its closing slash.
        return {.upright = upright, .title = QStringLiteral("کالاها"), .dateTime = QStringLiteral("1403/05/12 - 14:30:05"),
                .imageDir = images_.path() + QLatin1Char('/')};
    }

    // Holds no pictures until a test saves one, so picture cells have an empty path by default.
    QTemporaryDir images_;
};

} // namespace

TEST_F(PdfLayoutTest, ManyRowsRepeatTheBandAndHeadingOnEveryPage)
{
    ASSERT_TRUE(PdfText::fontsReady());
    for (const bool upright : {true, false}) {
        const PdfLayout layout = PdfLayout::build(productList(300), {0, 1, 2, 3}, options(upright));
        const QSizeF page = layout.pageSize;
        // A4 in points; the sideways page swaps width and height.
        EXPECT_NEAR(upright ? page.width() : page.height(), 595.28, 0.5);
        EXPECT_NEAR(upright ? page.height() : page.width(), 841.89, 0.5);
        // The row number, then the four chosen columns, filling the page width exactly.
        ASSERT_EQ(layout.columnWidths.size(), 5);
        EXPECT_NEAR(std::accumulate(layout.columnWidths.begin(), layout.columnWidths.end(), 0.0), page.width(), 1e-6);
        // Enough pages to have a middle one, with a page break on both sides.
        ASSERT_GT(layout.pages.size(), 2);

        // Counts on across the pages, so a row lost, doubled or renumbered at a page break fails;
        // 300 rows leave it at 301.
        int expectedNumber = 1;
        for (qsizetype p = 0; p < layout.pages.size(); ++p) {
            const PdfPage& pdfPage = layout.pages.at(p);
            EXPECT_EQ(pdfPage.number, p + 1);
            EXPECT_EQ(pdfPage.bandEnd, QStringLiteral(" صفحه: %1").arg(p + 1));
            EXPECT_EQ(pdfPage.bandStart, QStringLiteral(" کالاها   1403/05/12 - 14:30:05"));
            EXPECT_EQ(pdfPage.band.top(), 0);
            EXPECT_EQ(pdfPage.band.width(), page.width());
            // A page never carries the heading alone: at least one data row follows it.
            ASSERT_GT(pdfPage.rows.size(), 1);
            const PdfRow& heading = pdfPage.rows.first();
            EXPECT_TRUE(heading.heading);
            // The heading sits directly under the band, without a gap.
            EXPECT_EQ(heading.rect.top(), pdfPage.band.bottom());
            EXPECT_EQ(rowNumber(heading), QStringLiteral(" ردیف "));
            // In the heading row "تصویر" is a plain title.
            EXPECT_EQ(heading.cells.at(1).kind, PdfCell::Kind::Text);
            EXPECT_EQ(heading.cells.at(1).text, QStringLiteral(" تصویر "));
            for (const PdfRow& row : pdfPage.rows.mid(1)) {
                EXPECT_EQ(rowNumber(row), QStringLiteral(" %1 ").arg(expectedNumber++));
                // The small allowance is for rounding in the summed heights.
                EXPECT_LE(row.rect.bottom(), page.height() + 1e-6);
                // Cells run from the right edge to the left one without gaps.
                EXPECT_NEAR(row.cells.first().rect.right(), page.width(), 1e-6);
                EXPECT_NEAR(row.cells.last().rect.left(), 0, 1e-6);
                // The image column is chosen, so even a row with an empty note has room for a
                // picture.
                EXPECT_GE(row.rect.height(), PdfLayout::imageBox);
            }
        }
        EXPECT_EQ(expectedNumber, 301);
    }
}

TEST_F(PdfLayoutTest, ImageCellsShowTheRecordPictureWhenItExists)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(images_.filePath(QStringLiteral("product_1002.jpg"))));
    const PdfLayout layout = PdfLayout::build(productList(3), {0, 1}, options());
    const QList<PdfRow>& rows = layout.pages.first().rows;
    // The heading and three data rows, so index 2 is product 1002, the one with a picture.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1).cells.at(1).kind, PdfCell::Kind::Image);
    // Without a file the cell is still a picture cell, only with an empty path.
    EXPECT_EQ(rows.at(1).cells.at(1).imagePath, QString());
    EXPECT_EQ(rows.at(2).cells.at(1).imagePath, images_.filePath(QStringLiteral("product_1002.jpg")));
}

TEST_F(PdfLayoutTest, NoColumnChosenLeavesTheRowNumberAcrossThePage)
{
    const PdfLayout layout = PdfLayout::build(productList(2), {}, options());
    // The row number is always there, and alone it takes the full width.
    ASSERT_EQ(layout.columnWidths.size(), 1);
    EXPECT_NEAR(layout.columnWidths.first(), layout.pageSize.width(), 1e-6);
    EXPECT_EQ(layout.pages.first().rows.size(), 3);
}

TEST_F(PdfLayoutTest, ProductListCellsNestTheirLinesWithinTheTallestCell)
{
    QList<ExcelRow> rows(1);
    rows[0].add(QStringLiteral("شماره"));
    rows[0].add(QStringLiteral("اقلام"));
    ExcelRow invoice;
    invoice.add(QStringLiteral("12"));
    QList<QStringList> lines;
    // Far more lines than the greatest cell height can hold, to force the cut checked below.
    for (int i = 1; i <= 200; ++i)
        lines.append({QStringLiteral("%1,000").arg(i), QStringLiteral("عدد"), QString::number(i), QStringLiteral("کالا %1").arg(i)});
    invoice.add(QString(), lines);
    rows.append(invoice);

    const PdfLayout layout = PdfLayout::build(rows, {0, 1}, options());
    // Cell 2, after the row number and the invoice number.
    const PdfCell& cell = layout.pages.first().rows.at(1).cells.at(2);
    ASSERT_EQ(cell.kind, PdfCell::Kind::Products);
    EXPECT_EQ(cell.productRows.first(), (QStringList{QStringLiteral("کالا یا خدمت"), QStringLiteral("تعداد"), QStringLiteral("قیمت")}));
    // The stored order of price, unit, quantity and name is turned round for display, with
    // quantity and unit joined: "1,000", "عدد", "1", "کالا 1" becomes the name, " 1 عدد " and "
    // 1,000 ".
    EXPECT_EQ(cell.productRows.at(1), (QStringList{QStringLiteral("کالا 1"), QStringLiteral(" 1 عدد "), QStringLiteral(" 1,000 ")}));
    EXPECT_EQ(cell.productRows.size(), cell.productHeights.size());
    // A heading and 200 lines would make 201 rows; fewer means that lines which did not fit were
    // left out.
    EXPECT_LT(cell.productRows.size(), 201);
    EXPECT_NEAR(std::accumulate(cell.productWidths.begin(), cell.productWidths.end(), 0.0), cell.rect.width(), 1e-6);
    EXPECT_LE(cell.rect.height(), PdfLayout::productsMaxHeight);
}

TEST_F(PdfLayoutTest, TheWrittenFileHasTheLaidOutA4Pages)
{
    for (const bool upright : {true, false}) {
        QImage picture(30, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // Product 1001 is the first data row, so the painter has a real picture to draw on page
        // one.
        ASSERT_TRUE(picture.save(images_.filePath(QStringLiteral("product_1001.jpg"))));
        const PdfLayout layout = PdfLayout::build(productList(120), {0, 1, 2, 3}, options(upright));
        const QString path = images_.filePath(QStringLiteral("list.pdf"));
        // An empty result means success; otherwise save returns the error text, which the failed
        // assertion then prints. The second round writes over the file of the first.
        ASSERT_EQ(ExportFile::save(path, [&](QIODevice& device) { return PdfPainter::paint(layout, device, QStringLiteral("کالاها")); }),
                  QString());

        // Searchable: joined Persian shapes and the lam-alef read back as their letters.
        const QString text = PdfToText::of(path);
        // The first text comes from a nested product line and the second from the title in the
        // band, so both places are covered.
        for (const QString& words : {QStringLiteral("میخ فولادی با سر پهن"), QStringLiteral("کالاها")})
            EXPECT_TRUE(text.contains(words)) << upright << " " << words.toStdString();

        QPdfDocument document;
        ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
        ASSERT_EQ(document.pageCount(), layout.pages.size());
        for (int p = 0; p < document.pageCount(); ++p) {
            const QSizeF size = document.pagePointSize(p);
            // Whole points with an allowance of one, as the exact A4 sizes are 595.28 and 841.89.
            EXPECT_NEAR(size.width(), upright ? 595 : 842, 1) << p;
            EXPECT_NEAR(size.height(), upright ? 842 : 595, 1) << p;
            // Pictures of the first two pages are enough to look at; they are rendered at two
            // pixels per point.
            if (p < 2)
                Screenshots::save(document.render(p, (size * 2).toSize()),
                                  QStringLiteral("export_pdf_%1_page%2").arg(upright ? "upright" : "landscape").arg(p + 1));
        }
    }
}
