#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "kit/excel/PdfText.h"
#include "kit/excel/PdfTextRuns.h"

namespace {

struct Cell {
    QRectF box;
    QString text;
    bool regular = false;
};

// The cells drawn at four times the size, so a shift of a quarter point shows.
QImage drawn(const QList<Cell>& cells, const std::function<void(QPainter&, const Cell&, const QFont&)>& draw)
{
    QImage image(QSize(240, 120) * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    const QFont light = PdfText::light();
    const QFont regular = PdfText::regular();
    for (const Cell& cell : cells)
        draw(painter, cell, cell.regular ? regular : light);
    return image;
}

} // namespace

TEST(PdfTextRunsTest, RecurringTextsAreDrawnAsTheirOwnDrawingDrawsThem)
{
    ASSERT_TRUE(PdfText::fontsReady());
    const QString wrapped = QStringLiteral("توضیحی بلند که در ستون خود به چند سطر شکسته میشود تا ارتفاع بیشتر شود");
    const QList<Cell> cells = {
        {{160, 0, 80, 20}, QStringLiteral(" ۱٬۵۰۰ ")},
        {{80, 0, 80, 20}, QStringLiteral(" 1403/05/12 "), true},
        {{0, 0, 80, 20}, QStringLiteral("  ")},
        // Lines of its own, a tab and a return among them.
        {{160, 20, 80, 40}, QStringLiteral("پیچ 2\nمیخ\t1.5\r")},
        // Wrapped at words, then anywhere in a word longer than its box.
        {{80, 20, 80, 60}, wrapped},
        {{0, 20, 30, 60}, QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
        // Taller than its box: clipped to it.
        {{160, 80, 80, 20}, wrapped},
        {{0, 80, 160, 20}, QString()},
        // Runs of either direction with blanks between them.
        {{0, 100, 240, 20}, QStringLiteral(" 10:30:00 - 1404/05/12 کالای ۲ ")},
    };
    const QImage expected = drawn(cells, [](QPainter& painter, const Cell& cell, const QFont& font) {
        PdfText::mText(painter, cell.box, cell.text, font);
    });
    PdfTextRuns runs;
    // Twice over: the second pass draws the runs kept from the first.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage image = drawn(cells, [&runs](QPainter& painter, const Cell& cell, const QFont& font) {
            runs.drawCentred(painter, cell.box, cell.text, font);
        });
        EXPECT_EQ(image, expected) << pass;
    }
    // The same text in another box is laid out for that box.
    const QList<Cell> moved = {{{10, 5, 200, 30}, wrapped}, {{100, 60, 40, 50}, wrapped}};
    EXPECT_EQ(drawn(moved, [&runs](QPainter& painter, const Cell& cell, const QFont& font) {
                  runs.drawCentred(painter, cell.box, cell.text, font);
              }),
              drawn(moved, [](QPainter& painter, const Cell& cell, const QFont& font) {
                  PdfText::mText(painter, cell.box, cell.text, font);
              }));
}
