/*
 * Checks the large invoice layout at three depths: the built table, header and summary as data,
 * the laid-out pages as text items, and the rendered PDF as pixels. PrintedInvoice::sale()
 * supplies a document with a given number of lines, and options and selection are varied around
 * it. The structural tests call lineTable(), summary() and getHeader() directly, while the last
 * two run getLargeInvoice() through PrintJob and use both its items and its PDF. Items are placed
 * in points and images in pixels, so sampling a colour converts between them.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/print/PrintJob.h"
#include "kit/print/PrintRaster.h"
#include "pages/print/InvoiceLargeLayout.h"
#include "pages/print/PrintedInvoice.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"

namespace {

// The trailing space belongs to the title: the title lists are compared exactly, so trimming it
// here would fail the column cases.
const QString kTotal = QStringLiteral("جمع ردیف (تومان) ");

using PrintedInvoice::textsOf;

class InvoiceLargeLayoutTest : public AccountFixture {
protected:
    // Tax is a flag of the document and not a print option, so it is set here while the other
    // switches go in with the options.
    static InvoicePrintDocument sale(int lines, bool haveTax = false)
    {
        InvoicePrintDocument document = PrintedInvoice::sale(lines);
        document.haveTax = haveTax;
        return document;
    }

    // The table's first row holds the titles, and its cells run from the right edge of the sheet
    // to the left, the direction in which Persian is read.
    static QStringList titles(const PrintTable& table)
    {
        QStringList titles;
        for (const PrintNode& cell : table.rows.first().cells)
            titles << cell.content;
        return titles;
    }
};

TEST_F(InvoiceLargeLayoutTest, ColumnsByKindAndFlags)
{
    const QString row = QStringLiteral("ردیف"), name = QStringLiteral("نام کالا یا خدمات"), count = QStringLiteral("تعداد"),
                  unit = QStringLiteral("واحد"), fee = QStringLiteral("فی"), off = QStringLiteral("تخفیف");
    struct Case {
        const char* label;
        InvoicePrintOptions options;
        InvoicePrintSelection selection;
        bool haveTax;
        QStringList fromTheRight;
    };
    // Some flags yield to others. Tax brings the discount column in despite hide_off, a warehouse
    // note drops the prices, the tax and the description that show_product_info asks for, and a
    // return has no discount column although hide_off is unset.
    const Case cases[] = {
        {"untaxed, hide_off on", {.hide_off = true}, {.buySellId = 1}, false, {row, name, count, unit, fee, kTotal}},
        {"untaxed, hide_off off", {}, {.buySellId = 1}, false, {row, name, count, unit, fee, off, kTotal}},
        {"taxed", {.hide_off = true}, {.buySellId = 1}, true,
         {row, name, count, unit, fee, QStringLiteral("جمع"), off, QStringLiteral("جمع با کسر تخفیف"), QStringLiteral("مالیات"), kTotal}},
        {"warehouse note", {.show_product_info = true}, {.buySellId = 1, .warehouseNote = true}, true, {row, name, count, unit}},
        {"return", {}, {.backBuySellId = 1}, false, {row, name, count, unit, fee, kTotal}},
        {"code, image and description", {.show_product_info = true, .show_product_code = true, .show_product_image = true, .hide_off = true},
         {.buySellId = 1}, false,
         {row, QStringLiteral("تصویر"), QStringLiteral("کد"), name, count, unit, fee, kTotal, QStringLiteral("شرح")}},
    };
    for (const Case& c : cases) {
        const InvoiceLargeLayout layout(c.options, sale(1, c.haveTax), c.selection);
        const PrintTable table = layout.lineTable();
        EXPECT_EQ(titles(table), c.fromTheRight) << c.label;
        // One invoice line gives three rows: the titles, the line itself and a closing row that
        // starts with an asterisk. The count is asserted because the next checks index into the
        // rows.
        ASSERT_EQ(table.rows.size(), 3) << c.label;
        EXPECT_EQ(table.rows[1].cells.first().content, " 1 ") << c.label;
        EXPECT_EQ(table.rows[2].cells.first().content, "*") << c.label;
    }
}

TEST_F(InvoiceLargeLayoutTest, WidthsOfABuiltTable)
{
    const InvoiceLargeLayout layout({.show_product_code = true, .show_product_image = true}, sale(1, true), {.buySellId = 1});
    QList<std::pair<qreal, qreal>> widths;
    // Where a fixed width is set the share is recorded as 0, so its leftover value does not matter
    // to the comparison. Row number and image are fixed at 20 and 50; the other ten columns have
    // shares, the name 2 out of a sum of 8.2.
    for (const PrintColumn& column : layout.lineTable().columns)
        widths << std::pair{column.fixed, column.fixed > 0 ? 0 : column.share};
    // Row number, image, code, name, count, unit, fee, sum, discount, after discount, tax, total.
    const QList<std::pair<qreal, qreal>> expected{{20, 0},  {50, 0},  {0, 0.5}, {0, 2},   {0, 0.5}, {0, 0.5},
                                                  {0, 0.7}, {0, 1},   {0, 0.5}, {0, 1},   {0, 0.5}, {0, 1}};
    EXPECT_EQ(widths, expected);
}

TEST_F(InvoiceLargeLayoutTest, ContrastOfTheThemeColour)
{
    // The two greys bracket the switch: 0x99 is 153 and still takes white ink, 0xA0 is 160 and
    // takes black. A threshold moved out of that gap fails one of them.
    const struct {
        QColor theme;
        QColor ink;
    } cases[] = {
        {QColor("#000080"), Qt::white},  // navy
        {QColor("#FFFFE0"), Qt::black},  // light yellow
        {QColor("#38BFC3"), Qt::black},
        {QColor("#A0A0A0"), Qt::black},  // either side of the threshold
        {QColor("#999999"), Qt::white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceLargeLayout::contrast(c.theme, {}), c.ink) << c.theme.name().toStdString();
}

TEST_F(InvoiceLargeLayoutTest, SummaryLines)
{
    struct Case {
        const char* label;
        QString discount;
        QString previous;
        QString payable;
        bool warehouseNote;
        QStringList lines;
    };
    // The sign chooses the wording. A payable of -150 is printed as a credit of 150 without its
    // minus, while a previous balance of -50 gets a credit caption and keeps the minus. A discount
    // of 0 prints no line, yet a payment of 0 does.
    const Case cases[] = {
        {"a credit", "0", "-50", "-150", false,
         {"پرداخت: 0 تومان", "طلب قبلی: -50 تومان", "طلب شما: 150 تومان"}},
        {"a debt with a discount", "100", "200", "1,200", false,
         {"تخفیف: 100 تومان", "پرداخت: 0 تومان", "بدهی قبلی: 200 تومان", "مبلغ قابل پرداخت: 1,200 تومان"}},
        {"a warehouse note", "100", "200", "1,200", true, {"کالاها صحیح و سالم تحویل گرفته شد.", "امضای تحویل گیرنده: "}},
    };
    for (const Case& c : cases) {
        InvoicePrintDocument document = sale(1);
        document.discount = c.discount;
        document.previousBalance = c.previous;
        document.payable = c.payable;
        const InvoiceLargeLayout layout({.show_previos_debt = true}, document, {.buySellId = 1, .warehouseNote = c.warehouseNote});
        QStringList lines = textsOf({layout.summary()});
        // The signature captions come with the summary but are not among the lines compared here.
        // removeAll does nothing where a caption is absent.
        lines.removeAll(QStringLiteral("مهر و امضای فروشنده"));
        lines.removeAll(QStringLiteral("امضای خریدار"));
        EXPECT_EQ(lines, c.lines) << c.label;
        // The model keeps its sign; only the printed line drops it.
        EXPECT_EQ(document.payable, c.payable);
    }
}

TEST_F(InvoiceLargeLayoutTest, AWarehouseNoteHasNoBuyerBlock)
{
    for (const int theme : {0, 1, 2}) {
        const InvoiceLargeLayout layout({.theme = theme}, sale(1), {.buySellId = 1, .warehouseNote = true});
        // contains() on a list matches whole entries, so the leading space in a caption counts.
        // Finding the seller shows that a header was built at all, so the missing buyer is not
        // just the result of an empty one.
        const QStringList header = textsOf({layout.getHeader()});
        EXPECT_TRUE(header.contains(QStringLiteral(" فروشنده"))) << theme;
        EXPECT_FALSE(header.contains(QStringLiteral(" خریدار"))) << theme;
    }
}

TEST_F(InvoiceLargeLayoutTest, AThreePageInvoiceRepeatsItsTitleRow)
{
    InvoicePrintOptions options{.isFaNum = true};
    int lines = 40;
    PrintOutput output;
    // Begins with 50 lines and adds 10 until the invoice reaches three pages, so the test need not
    // know how many rows fit on a page.
    do {
        lines += 10;
        output = PrintJob::make(InvoiceLargeLayout(options, sale(lines), {.buySellId = 1}).getLargeInvoice());
    } while (output.pages.pages.size() < 3);
    // The loop can end at three pages or more. Exactly three are needed, as the lists below have
    // three places and a further page would index past them.
    ASSERT_EQ(output.pages.pages.size(), 3);
    QList<QStringList> perPage(3);
    for (const PrintItem& item : output.pages.items(PrintItem::Kind::Text))
        perPage[item.page - 1] << item.text;
    const QString latin = QStringLiteral("[0-9]");
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(perPage[page].contains(QStringLiteral("ردیف"))) << page;
        // With isFaNum set, no Latin digit may be left anywhere in the page's joined text, be it a
        // row number, an amount or a date.
        EXPECT_FALSE(perPage[page].join(u' ').contains(QRegularExpression(latin))) << page;
    }
    EXPECT_TRUE(perPage[0].contains(QStringLiteral("صفحه: ۱ از ۳ ")));
    const QList<QImage> images = PrintRaster::images(output.pdf, 50);
    ASSERT_EQ(images.size(), 3);
    Screenshots::save(images.first(), QStringLiteral("invoice_a4_theme0"));
}

// Each header style, rendered at 144 dpi (two pixels a point), sampled where the theme paints.
TEST_F(InvoiceLargeLayoutTest, ThemeLooksBySample)
{
    // Rendering may round a colour, so a difference of 3 out of 255 is allowed in a channel. The
    // grey 0xf5 is 245 and white is 255, 10 apart, so the two can still be told apart.
    const auto near = [](const QColor& seen, const QColor& want) {
        return std::abs(seen.red() - want.red()) <= 3 && std::abs(seen.green() - want.green()) <= 3
               && std::abs(seen.blue() - want.blue()) <= 3;
    };
    const auto pixel = [](const QImage& page, qreal x, qreal y) { return page.pixelColor(int(x * 2), int(y * 2)); };
    const QColor grey(0xf5, 0xf5, 0xf5);
    for (const int theme : {0, 1, 2}) {
        InvoicePrintOptions options{.theme = theme};
        // The colours are put into the options here, so the samples below are compared with the
        // very values the layout was given.
        options.themeColor1 = theme == 1 ? QColor("#38BFC3") : theme == 2 ? QColor("#FAAB1A") : QColor(Qt::white);
        options.themeColor2 = theme == 1 ? QColor("#F4F4F4") : theme == 2 ? QColor("#F2F0F1") : QColor(Qt::white);
        const PrintOutput output = PrintJob::make(InvoiceLargeLayout(options, sale(3), {.buySellId = 1}).getLargeInvoice());
        // value(0) gives a null image if rendering yields no page, which the assertion catches
        // before a pixel is read.
        const QImage page = PrintRaster::images(output.pdf, 144).value(0);
        ASSERT_FALSE(page.isNull()) << theme;
        Screenshots::save(page, QStringLiteral("invoice_a4_header%1").arg(theme));
        const QList<PrintItem> fills = output.pages.items(PrintItem::Kind::Fill);
        if (theme == 1) {
            // The title band of colour 1, seen in its top padding.
            const auto band = std::find_if(fills.begin(), fills.end(), [&](const PrintItem& item) {
                return item.colour == options.themeColor1 && item.rect.height() > 20;
            });
            ASSERT_NE(band, fills.end());
            EXPECT_TRUE(near(pixel(page, band->rect.center().x(), band->rect.top() + 3), options.themeColor1));
        } else if (theme == 2) {
            // The white wedge at the bottom-left corner, colour 1 at the top-right one.
            const auto box = std::find_if(fills.begin(), fills.end(), [](const PrintItem& item) { return item.fill.second.isValid(); });
            ASSERT_NE(box, fills.end());
            EXPECT_TRUE(near(pixel(page, box->rect.left() + 2, box->rect.bottom() - 2), Qt::white));
            EXPECT_TRUE(near(pixel(page, box->rect.right() - 2, box->rect.top() + 2), options.themeColor1));
        } else {
            // The line table's rows alternate grey and white from its title row on.
            const QList<PrintItem> texts = output.pages.items(PrintItem::Kind::Text);
            const auto title = std::find_if(texts.begin(), texts.end(), [](const PrintItem& item) { return item.text == "ردیف"; });
            ASSERT_NE(title, texts.end());
            // The grey fill beneath the title text belongs to the title row. first + row then
            // steps on through the list and relies on the fills of the rows following one another
            // in it: 0 is grey, 1 white, 2 grey.
            const auto first = std::find_if(fills.begin(), fills.end(), [&](const PrintItem& item) {
                return item.colour == grey && item.rect.contains(title->rect.center());
            });
            ASSERT_NE(first, fills.end());
            for (int row = 0; row < 3; ++row) {
                const QRectF rect = (first + row)->rect;
                EXPECT_TRUE(near(pixel(page, rect.left() + 3, rect.center().y()), row % 2 == 0 ? grey : QColor(Qt::white))) << row;
            }
        }
    }
}

} // namespace
