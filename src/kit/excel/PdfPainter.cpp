/*
 * Turns a finished layout into a PDF without measuring or paging anything itself: every rectangle
 * comes from the layout, in points. Each page gets its band first, then its rows, and a row hands
 * each cell to the text, image or nested table painter. One text run cache lives for the whole
 * document, so a text repeated on later pages can reuse its shaping. The document is built in
 * memory, its text maps are mended once the painter has ended, and only then does the caller's
 * device receive bytes.
 */
#include "kit/excel/PdfPainter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "kit/excel/PdfLayout.h"
#include "kit/excel/PdfText.h"
#include "kit/excel/PdfToUnicode.h"
#include "kit/excel/PdfTextRuns.h"

namespace {

const QColor kBand(0xdd, 0xdd, 0xdd);
const QColor kStripe(0xf1, 0xf1, 0xf1);

// The two faces of the table, made once for the whole document.
struct Faces {
    QFont light = PdfText::light();
    QFont regular = PdfText::regular();
};

void paintImage(QPainter& painter, const PdfCell& cell)
{
    if (cell.imagePath.isEmpty())
        return;
    // A path that can't be read as an image leaves the cell blank; paintRow still draws its
    // border.
    QImageReader reader(cell.imagePath);
    // Applies the rotation stored in the picture's metadata, which the reader ignores by default.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // Fits the longer side to 40 points, enlarging small pictures too: 200 by 100 pixels becomes
    // 40 by 20, centred in the cell.
    const QSizeF size = QSizeF(image.size()).scaled(PdfLayout::imageSide, PdfLayout::imageSide, Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(cell.rect.center());
    painter.drawImage(target, image);
}

void paintProducts(QPainter& painter, const PdfCell& cell, const QFont& font, PdfTextRuns& runs)
{
    // The clip keeps a nested table taller than its cell from running over its neighbours; without
    // the restore it would also cut off every later cell.
    painter.save();
    painter.setClipRect(cell.rect);
    qreal top = cell.rect.top();
    for (qsizetype k = 0; k < cell.productHeights.size(); ++k) {
        // Row k needs an entry in both productHeights and productRows, with three texts, and
        // productWidths needs three widths.
        const qreal height = cell.productHeights.at(k);
        const QStringList& texts = cell.productRows.at(k);
        // The heading and every second line are grey.
        painter.fillRect(QRectF(cell.rect.left(), top, cell.rect.width(), height), k % 2 == 0 ? kStripe : Qt::white);
        // Columns are placed from the right edge leftwards, so right always holds the right edge
        // of the next one.
        qreal right = cell.rect.right();
        const qreal nameWidth = PdfLayout::productNameWidth(cell.productWidths.at(0));
        PdfText::mText(painter, QRectF(right - PdfLayout::productNamePadding - nameWidth, top, nameWidth, height),
                       texts[0], font, Qt::AlignLeading | Qt::AlignVCenter);
        right -= cell.productWidths.at(0);
        for (int column = 1; column < 3; ++column) {
            const qreal width = cell.productWidths.at(column);
            runs.drawCentred(painter, QRectF(right - width, top, width, height), texts[column], font);
            right -= width;
        }
        top += height;
    }
    painter.restore();
}

void paintRow(QPainter& painter, const PdfRow& row, const Faces& faces, PdfTextRuns& runs)
{
    const QFont& font = row.heading ? faces.regular : faces.light;
    const QPen border(Qt::black, PdfLayout::border);
    for (const PdfCell& cell : row.cells) {
        switch (cell.kind) {
        case PdfCell::Kind::Text:
            runs.drawCentred(painter, cell.rect, cell.text, font);
            break;
        case PdfCell::Kind::Image:
            paintImage(painter, cell);
            break;
        case PdfCell::Kind::Products:
            paintProducts(painter, cell, faces.light, runs);
            break;
        }
        // The border comes after the content, so the nested table's grey and white fills can't
        // cover it. The empty brush keeps drawRect from filling over the content.
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.rect);
    }
}

void paintBand(QPainter& painter, const PdfPage& page, const QFont& font)
{
    painter.fillRect(page.band, kBand);
    const qreal pad = PdfLayout::bandPadding;
    const QRectF inner = page.band.adjusted(pad, pad, -pad, -pad);
    painter.setPen(Qt::black);
    PdfText::mText(painter, inner, page.bandStart, font, Qt::AlignLeading | Qt::AlignVCenter);
    PdfText::mText(painter, inner, page.bandEnd, font, Qt::AlignTrailing | Qt::AlignVCenter);
}

} // namespace

bool PdfPainter::paint(const PdfLayout& layout, QIODevice& device, const QString& title,
                       const std::function<void(int)>& progress)
{
    // Written whole first: the text maps are mended after the last page.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(layout.pageSize.width() > layout.pageSize.height() ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // One device unit is one point, the unit of the layout.
    writer.setResolution(72);
    // Declared after the writer and the buffer, so an early return destroys the painter before the
    // things it paints on.
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const Faces faces;
    PdfTextRuns runs;
    for (qsizetype i = 0; i < layout.pages.size(); ++i) {
        // The writer opens with a first page of its own; asking for one at i = 0 would leave a
        // blank page in front.
        if (i > 0 && !writer.newPage())
            return false;
        const PdfPage& page = layout.pages.at(i);
        paintBand(painter, page, faces.light);
        for (const PdfRow& row : page.rows)
            paintRow(painter, row, faces, runs);
        if (progress)
            progress(int((i + 1) * 100 / layout.pages.size()));
    }
    // Ending the painter completes the PDF, including the cross-reference table that the mending
    // reads, so it has to come before the bytes are used.
    if (!painter.end())
        return false;
    const QByteArray pdf = PdfToUnicode::mended(bytes);
    // A partial write counts as failure.
    return device.write(pdf) == pdf.size();
}
