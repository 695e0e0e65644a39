/*
 * Turns laid-out pages into QPainter calls, item by item in list order, so later items cover
 * earlier ones. pdf() opens a writer whose unit is the point, gives it the size of a page before
 * that page starts, and calls paint() for it. paint() clips to the page and passes its items to
 * the helper for their kind. The finished bytes go through PdfToUnicode before they are returned.
 */
#include "kit/print/PrintPainter.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "kit/excel/PdfText.h"
#include "kit/excel/PdfToUnicode.h"

namespace {

constexpr qreal kWatermarkAngle = 0.8;  // radian, rising from left to right
constexpr qreal kWatermarkOpacity = 0.12;
constexpr qreal kEdge = 1e-4;

QFont fontOf(const PrintTextStyle& style)
{
    return PdfText::face(style.size, style.weight);
}

// Without a valid second colour the fill is plain. Otherwise the gradient's ends are fractions of
// the rect: in a rect at (10, 20), 100 wide and 50 high, the default `from` (0, 1) becomes (10,
// 70) and `to` (1, 0) becomes (110, 20).
QBrush brushOf(const PrintItem& item)
{
    const PrintFill& fill = item.fill;
    if (!fill.second.isValid())
        return fill.colour;
    const QRectF& r = item.rect;
    const auto at = [&r](QPointF f) { return QPointF(r.left() + f.x() * r.width(), r.top() + f.y() * r.height()); };
    // Gradient positions must lie within 0 to 1. Two stops both at 0.5 end up at 0.5 and 0.5001.
    const qreal first = std::clamp<qreal>(fill.firstStop, 0, 1);
    // A gradient keeps one colour per position: stops at one place become a sharp edge just after it.
    const qreal second = std::clamp<qreal>(std::max(fill.secondStop, first + kEdge), 0, 1);
    QLinearGradient gradient(at(fill.from), at(fill.to));
    gradient.setColorAt(0, fill.colour);
    gradient.setColorAt(first, fill.colour);
    gradient.setColorAt(second, fill.second);
    gradient.setColorAt(1, fill.second);
    return gradient;
}

void paintFill(QPainter& painter, const PrintItem& item)
{
    // The painter keeps its pen from item to item; without this the fill would get an outline from
    // an earlier one.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brushOf(item));
    if (item.radius > 0)
        painter.drawRoundedRect(item.rect, item.radius, item.radius);
    else
        painter.drawRect(item.rect);
}

// The line lies inside the rect, so a frame never spills over its neighbours.
void paintFrame(QPainter& painter, const PrintItem& item)
{
    // A pen is centred on its path, so the path moves in by half the line: a 2-point frame on a
    // side from 0 to 100 runs at 1 and 99.
    const qreal half = item.lineWidth / 2;
    const QRectF r = item.rect.adjusted(half, half, -half, -half);
    painter.setPen(QPen(item.colour, item.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const Qt::Edges all = Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge | Qt::LeftEdge;
    // A radius draws all four sides, whatever `edges` says. With a radius of 0 the call draws a
    // plain rectangle.
    if (item.radius > 0 || item.edges == all) {
        painter.drawRoundedRect(r, item.radius, item.radius);
        return;
    }
    if (item.edges & Qt::TopEdge)
        painter.drawLine(QPointF(item.rect.left(), r.top()), QPointF(item.rect.right(), r.top()));
    if (item.edges & Qt::BottomEdge)
        painter.drawLine(QPointF(item.rect.left(), r.bottom()), QPointF(item.rect.right(), r.bottom()));
    if (item.edges & Qt::LeftEdge)
        painter.drawLine(QPointF(r.left(), item.rect.top()), QPointF(r.left(), item.rect.bottom()));
    if (item.edges & Qt::RightEdge)
        painter.drawLine(QPointF(r.right(), item.rect.top()), QPointF(r.right(), item.rect.bottom()));
}

void paintBars(QPainter& painter, const PrintItem& item)
{
    const QRectF& r = item.rect;
    // Bars are fractions of the rect: in one 200 wide, a bar at 0.1 with width 0.05 starts 20 from
    // the left and is 10 wide.
    for (const QRectF& bar : item.bars)
        painter.fillRect(QRectF(r.left() + bar.left() * r.width(), r.top() + bar.top() * r.height(),
                                bar.width() * r.width(), bar.height() * r.height()),
                         item.colour);
}

// The text turned about the middle of the rect and scaled until its turned box fills it.
void paintWatermark(QPainter& painter, const PrintItem& item)
{
    const QFont font = fontOf(item.style);
    const PdfTextOptions options{.inset = 0, .wrap = false, .colour = item.colour};
    const qreal width = PdfText::width(item.text, font, options);
    const qreal height = PdfText::height(item.text, font, width, options);
    // The upright box around the turned text. A text 100 wide and 20 high needs about 84 across
    // (69.7 + 14.3) and 85.7 down (71.7 + 13.9).
    const qreal across = width * std::cos(kWatermarkAngle) + height * std::sin(kWatermarkAngle);
    const qreal down = width * std::sin(kWatermarkAngle) + height * std::cos(kWatermarkAngle);
    // These sizes are divisors below. Returning before save() leaves no restore() owing.
    if (width <= 0 || across <= 0 || down <= 0)
        return;
    painter.save();
    painter.setOpacity(kWatermarkOpacity);
    // The origin moves to the middle first, so the turn and the scale both work about it. QPainter
    // turns clockwise for positive angles, hence the minus for a rising text.
    painter.translate(item.rect.center());
    painter.rotate(-qRadiansToDegrees(kWatermarkAngle));
    // The smaller ratio keeps the whole turned box inside: 84 by 85.7 on a page of 595 by 842
    // gives the smaller of 7.08 and 9.83.
    const qreal scale = std::min(item.rect.width() / across, item.rect.height() / down);
    painter.scale(scale, scale);
    PdfText::mText(painter, QRectF(-width / 2, -height / 2, width, height), item.text, font, Qt::AlignCenter, options);
    painter.restore();
}

void paintItem(QPainter& painter, const PrintItem& item)
{
    switch (item.kind) {
    case PrintItem::Kind::Fill:
        paintFill(painter, item);
        break;
    case PrintItem::Kind::Frame:
        paintFrame(painter, item);
        break;
    case PrintItem::Kind::Line:
        // A flat cap ends the line at the rect's corners instead of half a line width beyond them.
        painter.setPen(QPen(item.colour, item.lineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case PrintItem::Kind::Text:
        // AlignAbsolute stops Qt from swapping left and right for right-to-left text.
        PdfText::mText(painter, item.rect, item.text, fontOf(item.style),
                       item.style.align | Qt::AlignAbsolute | Qt::AlignTop,
                       {.inset = 0, .wrap = item.style.wrap, .colour = item.colour});
        break;
    case PrintItem::Kind::Image:
        // This stretches the image to the rect, so the rect must already have the image's
        // proportions.
        painter.drawImage(item.rect, item.image);
        break;
    case PrintItem::Kind::Bars:
        paintBars(painter, item);
        break;
    case PrintItem::Kind::Watermark:
        paintWatermark(painter, item);
        break;
    }
}

} // namespace

QPageLayout PrintPainter::pageLayout(QSizeF size)
{
    // The short side goes first and the orientation carries the turn: 842 by 595 becomes a 595 by
    // 842 page in landscape.
    const QPageSize pageSize(QSizeF(std::min(size.width(), size.height()), std::max(size.width(), size.height())),
                             QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
}

void PrintPainter::paint(QPainter& painter, const PrintPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(QPointF(), page.size));
    for (const PrintItem& item : page.items)
        paintItem(painter, item);
    painter.restore();
}

QByteArray PrintPainter::pdf(const PrintPages& pages, const QString& title)
{
    if (pages.pages.isEmpty())
        return {};
    // On an early return these are destroyed in reverse: the painter before its writer, the writer
    // before the buffer and the bytes it fills.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    // One device unit is one point, the unit of the layout.
    writer.setResolution(72);
    if (!writer.setPageLayout(pageLayout(pages.pages.first().size)))
        return {};
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    for (qsizetype i = 0; i < pages.pages.size(); ++i) {
        const PrintPage& page = pages.pages.at(i);
        // begin() has already started the first page, so newPage() is for the later ones. It takes
        // the layout set at that moment, so the size comes first.
        if (i > 0 && (!writer.setPageLayout(pageLayout(page.size)) || !writer.newPage()))
            return {};
        paint(painter, page);
    }
    // Ending the painter completes the document, so the bytes are not read before this.
    if (!painter.end())
        return {};
    return PdfToUnicode::mended(bytes);
}
