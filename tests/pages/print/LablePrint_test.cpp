/*
 * Prints product labels from paper templates and checks where the cells, texts and bars land. The
 * tests build a template with bare(), turn on what they need and send it with product keys through
 * LablePrint::getPdf and PrintJob::make. They then read the placed items back from the pages; the
 * barcode test also scans a picture of the PDF. A cell's border appears as a Frame item, so
 * counting frames counts labels. Large jobs are split into parts, and print() makes the first.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

#include "kit/print/PrintJob.h"
#include "kit/print/PrintRaster.h"
#include "pages/print/LablePrint.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace {

// Page units in a millimetre: templates are given in millimetres, while placed items and page
// sizes are in page units.
constexpr qreal mm = PageFormat::mm;

// A template of bare cells: no margins anywhere, only what a test turns on.
MyPaper bare(const QString& type, double width, double height)
{
    MyPaper paper;
    paper.paper_type = type;
    for (double* length : {&paper.paper_top, &paper.paper_right, &paper.paper_bottom, &paper.paper_left, &paper.lable_top,
                           &paper.lable_right, &paper.lable_bottom, &paper.lable_left})
        *length = 0;
    paper.lable_width = width;
    paper.lable_height = height;
    // The repeat count is left as MyPaper sets it. The sheet test relies on that being one copy:
    // 25 keys give 25 frames.
    paper.show_name = paper.barcode = paper.barcode_string = paper.price = paper.date = paper.border = false;
    return paper;
}

class LablePrintTest : public AccountFixture {
protected:
    // Stores a product at a price of 120,000 and returns its key, the form in which getPdf is told
    // what to print.
    static QString product(const QString& name, const QString& barcode = {})
    {
        return Product::productKey(StockSeed::product(
            {{Product::NAME, name}, {Product::BAR_CODE, barcode}, {Product::SELL_PRICE, 120000}}));
    }
    static QStringList products(int count)
    {
        // The names are the running numbers from 1, so a printed text tells which key its cell
        // came from.
        QStringList keys;
        for (int i = 1; i <= count; ++i)
            keys << product(QString::number(i));
        return keys;
    }
    static PrintOutput print(const MyPaper& paper, const QStringList& keys)
    {
        return PrintJob::make(LablePrint::getPdf(paper, keys, QStringLiteral("تومان")));
    }
    static QStringList texts(const PrintPages& pages)
    {
        // Empty texts are kept, because tests check for a name or digit line that is present but
        // blank.
        QStringList shown;
        for (const PrintItem& item : pages.items(PrintItem::Kind::Text))
            shown << item.text;
        return shown;
    }
};

} // namespace

TEST_F(LablePrintTest, EachKeyGivesItsCopiesInOrderAndAProductOrSkuKeyReadsItsOwnRow)
{
    MyPaper paper = bare(QStringLiteral("A4"), 60, 35);
    paper.show_name = true;
    paper.repeat = 2;
    const QStringList keys = products(3);
    // Copies of a product stand next to each other; the key list is not repeated as a whole.
    EXPECT_EQ(texts(print(paper, keys).pages), (QStringList{"1", "1", "2", "2", "3", "3"}));

    // The SKU key has to print the SKU's own name and price of 0, not the name of the product it
    // belongs to.
    const qint64 withSkus = StockSeed::product({{Product::NAME, QStringLiteral("پیراهن")}});
    const QString sku = Product::skuKey(StockSeed::sku(withSkus));
    paper.repeat = 1;
    paper.price = true;
    // A key of no record prints an empty name and a price of 0.
    EXPECT_EQ(texts(print(paper, {sku, QStringLiteral("product999999"), keys.first()}).pages),
              (QStringList{QStringLiteral("قرمز"), QStringLiteral("قیمت: ۰ تومان"), QString(), QStringLiteral("قیمت: ۰ تومان"),
                           QStringLiteral("1"), QStringLiteral("قیمت: ۱۲۰٬۰۰۰ تومان")}));

    // Zero copies is accepted and leaves no text at all.
    paper.repeat = 0;
    EXPECT_TRUE(print(paper, keys).pages.items(PrintItem::Kind::Text).isEmpty());
}

TEST_F(LablePrintTest, SheetsHoldWholeRowsOfCellsRightToLeftAndFlowOntoTheNextSheet)
{
    MyPaper paper = bare(QStringLiteral("A4"), 60, 35);
    paper.border = true;
    const PrintPages pages = print(paper, products(25)).pages;
    ASSERT_EQ(pages.pages.size(), 2);
    EXPECT_EQ(pages.pages.first().size, QSizeF(210 * mm, 297 * mm));
    // One list for each of the two sheets asserted above. Item pages count from 1, hence the
    // subtraction when they are sorted in.
    QList<QList<QRectF>> frames(2);
    for (const PrintItem& item : pages.items(PrintItem::Kind::Frame))
        frames[item.page - 1] << item.rect;
    ASSERT_EQ(frames.at(0).size(), 24) << "three across and eight down: 180 of 210 mm, 280 of 297 mm";
    ASSERT_EQ(frames.at(1).size(), 1);
    // The first cell at the right edge, the fourth under it; the 25th at the top right of sheet 2.
    EXPECT_NEAR(frames.at(0).at(0).right(), 210 * mm, 1e-6);
    // Three cells of 60 mm fill 180 of the 210 mm from the right, so the third one starts 30 mm
    // from the left edge.
    EXPECT_NEAR(frames.at(0).at(2).left(), 30 * mm, 1e-6);
    EXPECT_NEAR(frames.at(0).at(3).top(), 35 * mm, 1e-6);
    EXPECT_NEAR(frames.at(0).at(3).right(), 210 * mm, 1e-6);
    EXPECT_NEAR(frames.at(1).at(0).top(), 0, 1e-6);
    EXPECT_NEAR(frames.at(1).at(0).right(), 210 * mm, 1e-6);
}

TEST_F(LablePrintTest, RollsAndCustomPaperAreOnePageAsLongAsTheirRows)
{
    struct Case {
        QString type;
        double paperWidth;
        QSizeF size;
    };
    // Five cells of 50 × 30 mm within margins of 2 mm.
    const QList<Case> cases{
        {QStringLiteral("5cm"), 0, QSizeF(57 * mm, (5 * 30 + 4) * mm)},
        {QStringLiteral("8cm"), 0, QSizeF(72 * mm, (5 * 30 + 4) * mm)},
        {QStringLiteral("-1"), 0, QSizeF((5 * 50 + 4) * mm, (30 + 4) * mm)},  // unbounded both ways: one row
        {QStringLiteral("-1"), 110, QSizeF(110 * mm, (3 * 30 + 4) * mm)},
    };
    const QStringList keys = products(5);
    for (const Case& test : cases) {
        MyPaper paper = bare(test.type, 50, 30);
        paper.paper_top = paper.paper_right = paper.paper_bottom = paper.paper_left = 2;
        paper.paper_width = test.paperWidth;
        // A height of 0 leaves custom paper open downwards, so its length follows from the rows.
        paper.paper_height = 0;
        paper.border = true;
        const PrintPages pages = print(paper, keys).pages;
        ASSERT_EQ(pages.pages.size(), 1) << test.type.toStdString();
        EXPECT_NEAR(pages.pages.first().size.width(), test.size.width(), 1e-6) << test.type.toStdString();
        EXPECT_NEAR(pages.pages.first().size.height(), test.size.height(), 1e-6) << test.type.toStdString();
        EXPECT_EQ(pages.items(PrintItem::Kind::Frame).size(), 5) << test.type.toStdString();
    }
}

TEST_F(LablePrintTest, ACellOfNoSizePrintsNothingAndTheDocumentStillEnds)
{
    const QStringList keys = products(2);
    for (const QString& type : {QStringLiteral("A4"), QStringLiteral("8cm"), QStringLiteral("-1")}) {
        // Either side being zero or negative is enough to print nothing. Such a size cannot be
        // divided into the paper to count cells, so that the call returns at all is part of the
        // test.
        for (const auto& [width, height] : QList<std::pair<double, double>>{{0, 30}, {50, 0}, {-10, 30}, {50, -1}}) {
            MyPaper paper = bare(type, width, height);
            paper.paper_width = paper.paper_height = 0;
            paper.border = paper.show_name = true;
            const PrintOutput output = print(paper, keys);
            // One blank page or none is accepted.
            EXPECT_LE(output.pages.pages.size(), 1) << type.toStdString() << " " << width << "×" << height;
            EXPECT_TRUE(output.pages.items(PrintItem::Kind::Frame).isEmpty()) << type.toStdString();
            EXPECT_TRUE(output.pages.items(PrintItem::Kind::Text).isEmpty()) << type.toStdString();
        }
    }
}

TEST_F(LablePrintTest, OnlyAWholeNumberBarcodePrintsBarsThatAScannerReads)
{
    // The scanner is an outside program; without it the test fails rather than being skipped.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbar-tools is installed by scripts/install-deps.sh";
    MyPaper paper = bare(QStringLiteral("-1"), 60, 40);
    paper.paper_width = 60;
    paper.paper_height = 40;
    paper.lable_top = paper.lable_right = paper.lable_bottom = paper.lable_left = 2;
    // Everything is turned on, so the bars are scanned as they stand on a full label with its
    // border and texts.
    paper.show_name = paper.barcode = paper.barcode_string = paper.price = paper.date = paper.border = true;
    QTemporaryDir dir;
    struct Case {
        QString barcode;
        QString decoded;  // empty: no bars and an empty digit line
    };
    // A letter or a dash inside the number is enough to lose the bars; the digits around it are
    // not printed either.
    const QList<Case> cases{{QStringLiteral("6260123456789"), QStringLiteral("6260123456789")},
                            {QStringLiteral("62601A3456789"), {}},
                            {QStringLiteral("626-0123"), {}}};
    for (const Case& test : cases) {
        const QString key = product(QStringLiteral("دفتر"), test.barcode);
        const PrintOutput output = print(paper, {key});
        ASSERT_EQ(output.pages.pages.size(), 1);
        const QList<PrintItem> bars = output.pages.items(PrintItem::Kind::Bars);
        const QStringList shown = texts(output.pages);
        EXPECT_EQ(shown.contains(test.barcode), !test.decoded.isEmpty()) << test.barcode.toStdString();
        if (test.decoded.isEmpty()) {
            EXPECT_TRUE(bars.isEmpty()) << test.barcode.toStdString();
            EXPECT_TRUE(shown.contains(QString())) << "the digit line stays, empty";
            continue;
        }
        ASSERT_EQ(bars.size(), 1);
        EXPECT_NEAR(bars.first().rect.width(), 28 * mm, 1e-6);
        // The picture is made from the finished PDF, so the scan covers the real output and not
        // just the list of placed items.
        const QList<QImage> images = PrintRaster::images(output.pdf, 300);
        ASSERT_EQ(images.size(), 1);
        const QString path = dir.filePath(QStringLiteral("label.png"));
        ASSERT_TRUE(images.first().save(path));
        Screenshots::save(images.first(), QStringLiteral("product_label"));
        QProcess scan;
        // In raw mode zbarimg writes the decoded data without the barcode type in front; trimming
        // removes the line end before the comparison.
        scan.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
        ASSERT_TRUE(scan.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(), test.decoded);
    }
}

TEST_F(LablePrintTest, TheItemsSitAtTheFootWithTheDateAndInTheMiddleWithout)
{
    MyPaper paper = bare(QStringLiteral("8cm"), 60, 40);
    paper.show_name = true;
    const QString key = product(QStringLiteral("دفتر"));
    // Taken without the date as the reference: a single item is centred in the 40 mm cell, so its
    // middle lies near 20 mm.
    const QRectF middle = print(paper, {key}).pages.items(PrintItem::Kind::Text).first().rect;
    EXPECT_NEAR(middle.center().y(), 20 * mm, 2) << "centred in the cell";
    paper.date = true;
    const QList<PrintItem> withDate = print(paper, {key}).pages.items(PrintItem::Kind::Text);
    // The date comes after the name, which is why last() is the date and first() the name.
    ASSERT_EQ(withDate.size(), 2);
    EXPECT_NEAR(withDate.last().rect.bottom(), 40 * mm, 1e-6) << "the date at the foot";
    EXPECT_GT(withDate.first().rect.top(), middle.top()) << "the name goes down with it";
}

TEST_F(LablePrintTest, OneDocumentHoldsOnePartOfTheLabelsAndNeverMoreThanItsPages)
{
    struct Case {
        QString what;
        MyPaper paper;
        // Labels in a full part. Because the copies asked for exceed it in each case, the first
        // part must hold exactly this many.
        qint64 partSize;
        int pages;     // of a full part
        QSizeF most;   // the largest page, mm
    };
    // Works on its own copy of the template, so it can be used inside the table below.
    const auto sized = [](MyPaper paper, double width, double height) {
        paper.paper_width = width;
        paper.paper_height = height;
        return paper;
    };
    // Different limits apply. Sheets stop at maxPages, 24 labels on each or one. Half-millimetre
    // labels fit 420 × 594 on a sheet, so maxCells stops them before the first page is full. The
    // open custom paper puts its 100 cells of 50 mm into one row of 5 m.
    const QList<Case> cases{
        // 3 across and 8 down.
        {"A4 sheets of 24", bare(QStringLiteral("A4"), 60, 35), 24 * LablePrint::maxPages, int(LablePrint::maxPages), {210, 297}},
        {"labels of a sheet each", bare(QStringLiteral("A4"), 200, 280), LablePrint::maxPages, int(LablePrint::maxPages), {210, 297}},
        {"labels of half a millimetre", bare(QStringLiteral("A4"), 0.5, 0.5), LablePrint::maxCells, 1, {210, 297}},
        // 166 rows of 30 mm in 5 m.
        {"a roll", bare(QStringLiteral("8cm"), 50, 30), 166, 1, {72, 166 * 30}},
        {"a custom paper open both ways", sized(bare(QStringLiteral("-1"), 50, 30), 0, 0), 100, 1, {100 * 50, 30}},
    };
    // This test seeds no products: it counts borders, so it does not matter what the keys name.
    const QStringList keys{QStringLiteral("product1"), QStringLiteral("product2"), QStringLiteral("product3")};
    // Copied, not referenced, since the border and repeat count are changed for the print.
    for (Case c : cases) {
        const std::string what = c.what.toStdString();
        c.paper.border = true;
        c.paper.repeat = MyPaper::maxRepeat;
        EXPECT_EQ(LablePrint::partSize(c.paper), c.partSize) << what;
        // The division rounds up without a remainder check: 3,000 labels in parts of 2,400 give
        // 2999 / 2400 + 1 = 2.
        EXPECT_EQ(LablePrint::parts(c.paper, keys.size()), (3 * MyPaper::maxRepeat - 1) / c.partSize + 1) << what;
        const PrintPages pages = print(c.paper, keys).pages;
        EXPECT_EQ(pages.items(PrintItem::Kind::Frame).size(), c.partSize) << what;
        EXPECT_EQ(pages.pages.size(), c.pages) << what;
        for (const PrintPage& page : pages.pages) {
            EXPECT_LE(page.size.width(), c.most.width() * mm + 1e-6) << what;
            EXPECT_LE(page.size.height(), c.most.height() * mm + 1e-6) << what;
        }
    }
}

TEST_F(LablePrintTest, PartsFollowEachOtherInKeyOrderAndACountPastAnyRangeStillEnds)
{
    MyPaper paper = bare(QStringLiteral("A4"), 60, 35);
    paper.show_name = true;
    paper.repeat = 1000;
    const QStringList keys = products(3);
    // 2,400 cells a part: the first holds all of 1 and 2 and 400 of 3, the second the rest of 3.
    const auto part = [&](qint64 index) {
        return texts(PrintJob::make(LablePrint::getPdf(paper, keys, QStringLiteral("تومان"), index)).pages);
    };
    // Part 0 ends in the middle of a product: 1000 + 1000 + 400 makes 2,400.
    const QStringList first = part(0);
    ASSERT_EQ(first.size(), 2400);
    EXPECT_EQ(first.count(QStringLiteral("1")), 1000);
    EXPECT_EQ(first.count(QStringLiteral("3")), 400);
    EXPECT_EQ(first.last(), QStringLiteral("3"));
    // Picks up where the first part stopped, with the remaining 600 copies of the third key, so no
    // label is lost or printed twice.
    const QStringList second = part(1);
    EXPECT_EQ(second, QStringList(600, QStringLiteral("3")));
    // An index outside the range is moved to the nearest part: 7 gives the second and -1 the
    // first.
    EXPECT_EQ(part(7), second) << "past the last part, the last";
    EXPECT_EQ(part(-1), first);

    // A template that never went through the reader: the cells are counted, never made.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // Three keys times this count would overflow 64 bits, so the total has to stop at the largest
    // value. The first key alone uses that up, which is why both parts below show nothing but 1.
    paper.repeat = most;
    EXPECT_EQ(LablePrint::parts(paper, keys.size()), most / 2400 + 1) << "the count stops at the 64-bit range";
    EXPECT_EQ(part(0), QStringList(2400, QStringLiteral("1")));
    // The index is far past the last part and is brought back to it. That part holds what is left
    // after the full ones, 607 labels.
    EXPECT_EQ(part(most), QStringList(int(most % 2400), QStringLiteral("1")));
}
