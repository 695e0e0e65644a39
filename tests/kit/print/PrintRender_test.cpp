/*
 * Follows documents through layout, PDF painting and rasterizing, and judges the result by pixels,
 * by a barcode scan and by comparing two builds of the same document. Positions are given in
 * points and converted to pixels for sampling, so the checks are tied to the layout rather than to
 * one resolution. The last test builds a document on a worker and again on the test's own thread;
 * both must agree item by item and pixel by pixel. The scan needs the zbarimg program on the
 * machine.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include "data/Settings.h"
#include "kit/Waiting.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPainter.h"
#include "kit/print/PrintRaster.h"
#include "support/PageFixture.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"

namespace {

const QColor kTheme(0x1f, 0x3a, 0x93);
const QColor kBand(0xc0, 0x39, 0x2b);

// The pixel of a page image at a point of the page.
QColor sample(const QImage& page, QPointF point, int dpi)
{
    // A point is 1/72 inch: at 150 dpi the point (285, 14) is 593.75, 29.17 and so pixel (594,
    // 29).
    return page.pixelColor((point * dpi / 72.0).toPoint());
}

void expectColour(const QColor& actual, const QColor& expected, const char* what)
{
    // Three steps per channel absorb the rounding of colours on their way through the PDF and the
    // rasterizer.
    EXPECT_NEAR(actual.red(), expected.red(), 3) << what;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << what;
}

// A small invoice-like page: a header band, a gradient box, a table, a watermark.
PrintDocument specimen(const QString& seller)
{
    PrintDocument document{.title = QStringLiteral("نمونه"),
                           .format = {.width = 300, .height = 220, .margins = {10, 10, 10, 10}},
                           .footer = QStringLiteral("صفحه: %1 از %2 "),
                           .footerStyle = {.size = 9, .faDigits = true},
                           .watermark = QStringLiteral("پیش فاکتور"),
                           .watermarkStyle = {.colour = Qt::black}};
    // The vertical positions used by the samples follow from this list: the band runs from 10 to
    // 50, the space to 56, the gradient box to 96 and the second space to 102, where the table
    // starts. A changed height here moves the sampled points too.
    document.body = {
        PrintNode::boxed({.height = 40, .padding = {8, 8, 8, 8}, .fill = {.colour = kBand}},
                         PrintNode::text(seller, {.size = 14, .colour = Qt::white})),
        PrintNode::space(0, 6),
        PrintNode::boxed({.height = 40, .border = {1, kTheme}, .fill = {.colour = Qt::white, .second = kTheme,
                                                                         .firstStop = 0.11, .secondStop = 0.11}},
                         PrintNode::space(0, 0)),
        PrintNode::space(0, 6),
        PrintNode::tabled({.columns = {{.fixed = 30}, {}},
                           .rows = {{{PrintNode::text("۱"), PrintNode::text(QStringLiteral("کالا"))}, QColor(0xf5f5f5)}},
                           .outer = {0.5}}),
    };
    return document;
}

} // namespace

TEST(PrintRender, BoxesShowTheirColoursOnTheRenderedPage)
{
    PrintDocument document = specimen(QStringLiteral("فروشگاه نمونه"));
    // The faint watermark would shade the samples.
    document.watermark.clear();
    const PrintPages pages = PrintLayout::pages(document);
    const QByteArray pdf = PrintPainter::pdf(pages, document.title);
    // The font's name is looked for in the raw bytes of the PDF, where it stands as plain text.
    EXPECT_TRUE(pdf.contains("Vazirmatn")) << "the face is embedded";
    constexpr int dpi = 150;
    const QList<QImage> images = PrintRaster::images(pdf, dpi);
    ASSERT_EQ(images.size(), 1);
    const QImage& page = images.first();
    // Integer division, as the fraction is dropped: 300 * 150 / 72 is 625 and 220 * 150 / 72 is
    // 458.
    EXPECT_EQ(page.size(), QSize(300 * dpi / 72, 220 * dpi / 72));
    Screenshots::save(page, QStringLiteral("print_sample"));

    expectColour(sample(page, {3, 3}, dpi), Qt::white, "the margin is white");
    // The band spans x 10 to 290 and y 10 to 50, and its padding of 8 keeps text left of 282 and
    // below 18, so this point can only show the fill.
    expectColour(sample(page, {285, 14}, dpi), kBand, "inside the band, clear of its text");
    // The gradient box runs from y 56 to 96: white in its bottom-left corner, the theme colour elsewhere.
    expectColour(sample(page, {14, 93}, dpi), Qt::white, "the white wedge");
    expectColour(sample(page, {150, 76}, dpi), kTheme, "past the stop");
    const QList<PrintItem> bands = pages.items(PrintItem::Kind::Fill);
    ASSERT_EQ(bands.size(), 4);  // the page, the band, the gradient box, the table row
    EXPECT_EQ(bands.at(1).colour, kBand);
    // The width is the page's 300 less the two margins of 10, as the box sets only its height.
    EXPECT_EQ(bands.at(1).rect, QRectF(10, 10, 280, 40));
}

TEST(PrintRender, LabelBarcodeOf28MillimetresDecodesAt300Dpi)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing scanner fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbar-tools is installed by scripts/install-deps.sh";
    const QString code = QStringLiteral("6260123456789");
    PrintDocument document{.format = {.width = 60 * PageFormat::mm, .height = 40 * PageFormat::mm,
                                      .margins = {8, 8, 8, 8}}};
    document.body = {PrintNode::column(
        {PrintNode::text(QStringLiteral("قیمت: ۱۲۰٬۰۰۰ تومان"), {.align = Qt::AlignHCenter, .faDigits = true}),
         PrintNode::code128(code, {.width = 28 * PageFormat::mm, .height = 40, .digits = true})},
        {.align = Qt::AlignHCenter})};
    const PrintPages pages = PrintLayout::pages(document);
    const QList<PrintItem> bars = pages.items(PrintItem::Kind::Bars);
    ASSERT_EQ(bars.size(), 1);
    // The bars must keep the asked width of 28 mm, about 331 pixels at 300 dpi, and not be
    // stretched to the label or shrunk.
    EXPECT_NEAR(bars.first().rect.width(), 28 * PageFormat::mm, 1e-9);
    // Compared with the Latin digits of the code, as the faDigits of the price above must not
    // carry over to this line.
    EXPECT_EQ(pages.items(PrintItem::Kind::Text).last().text, code) << "the digit line under the bars";

    const QList<QImage> images = PrintRaster::images(PrintPainter::pdf(pages), 300);
    ASSERT_EQ(images.size(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.png"));
    // PNG is lossless, so the scanner sees the exact edges of the bars.
    ASSERT_TRUE(images.first().save(path));
    Screenshots::save(images.first(), QStringLiteral("print_label_barcode"));
    QProcess scan;
    // With --raw only the data is printed, without the name of the symbology in front, so the
    // output can be compared whole once the line end is trimmed.
    scan.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    // Also false when the program could not be started.
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(), code);
}

class PrintJobTest : public PageFixture {};

TEST_F(PrintJobTest, ADocumentBuiltOnAWorkerEqualsOneBuiltHere)
{
    // Stored before the job starts, since the builder reads it on the worker.
    ASSERT_TRUE(Settings::setString(QStringLiteral("seller_name"), QStringLiteral("فروشگاه مرکزی ۱۲")));
    // Captures nothing, so the same builder can run on either thread without sharing state of the
    // test.
    const auto build = [] { return specimen(Settings::getString(QStringLiteral("seller_name"), QString())); };
    // Empty until the callback has run, which is what the wait below looks for.
    std::optional<PrintOutput> fromWorker;
    PrintJob::run(window().root(), build, [&](PrintOutput output) { fromWorker = std::move(output); });
    // The overlay is checked right after run() returns, before the event loop gets a turn, so it
    // has to be put up by the call itself.
    EXPECT_NE(Waiting::shared().overlay(), nullptr) << "the wait overlay is up meanwhile";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromWorker.has_value(); }, 30000));
    TestWindow::settle();
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);

    const PrintOutput here = PrintJob::make(build());
    // Sizes are asserted first because first() and at() below need the elements to exist.
    ASSERT_EQ(fromWorker->pages.pages.size(), here.pages.pages.size());
    const QList<PrintItem> expected = here.pages.pages.first().items;
    const QList<PrintItem> actual = fromWorker->pages.pages.first().items;
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual.at(i).kind, expected.at(i).kind) << i;
        EXPECT_EQ(actual.at(i).page, expected.at(i).page) << i;
        EXPECT_EQ(actual.at(i).rect, expected.at(i).rect) << i;
        EXPECT_EQ(actual.at(i).text, expected.at(i).text) << i;
        EXPECT_EQ(actual.at(i).colour, expected.at(i).colour) << i;
    }
    // Equal builds could both have missed the setting and used the empty default; this shows that
    // the stored name reached the page.
    EXPECT_TRUE(std::any_of(actual.begin(), actual.end(), [](const PrintItem& item) { return item.text == "فروشگاه مرکزی ۱۲"; }));
    // Pixels are compared rather than PDF bytes, since a PDF can carry its creation time and
    // differ between two equal builds.
    const QList<QImage> workerPages = PrintRaster::images(fromWorker->pdf, 100);
    const QList<QImage> herePages = PrintRaster::images(here.pdf, 100);
    ASSERT_EQ(workerPages.size(), 1);
    ASSERT_EQ(herePages.size(), 1);
    EXPECT_TRUE(workerPages.first() == herePages.first()) << "the same pixels";
    Screenshots::save(workerPages.first(), QStringLiteral("print_from_worker"));
}
