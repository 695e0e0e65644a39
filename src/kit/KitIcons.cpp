/*
 * Draws each icon by code when asked, with no image files and no cache. Every public function
 * passes a small drawing routine to a shared helper, which prepares the transparent picture, the
 * scale and the pen, so the routines hold nothing but shapes in 24-unit coordinates.
 */
#include "kit/KitIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int kSide = 48;

// Draws on a 24-unit grid, scaled to a 48-pixel picture.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSide / 24.0, kSide / 24.0);
    painter.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return QIcon(picture);
}

} // namespace

QIcon KitIcons::check()
{
    return drawn([](QPainter& p) { p.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}})); });
}

QIcon KitIcons::login()
{
    return drawn([](QPainter& p) {
        p.drawPolyline(QPolygonF({{14, 4}, {19, 4}, {19, 20}, {14, 20}}));
        p.drawLine(QPointF(4, 12), QPointF(14, 12));
        p.drawPolyline(QPolygonF({{10, 8}, {14, 12}, {10, 16}}));
    });
}

QIcon KitIcons::badge()
{
    return drawn([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawEllipse(QPointF(9, 11), 2, 2);
        p.drawLine(QPointF(6, 16), QPointF(12, 16));
        p.drawLine(QPointF(14, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
    });
}

QIcon KitIcons::close()
{
    return drawn([](QPainter& p) {
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon KitIcons::signalOff()
{
    return drawn([](QPainter& p) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 45 and spanning 90 gives the top quarter, and both rectangles are centred on
        // (12, 16), so the arcs are concentric.
        p.drawArc(QRectF(2, 6, 20, 20), 45 * 16, 90 * 16);
        p.drawArc(QRectF(6, 10, 12, 12), 45 * 16, 90 * 16);
        p.drawPoint(QPointF(12, 18));
        p.drawLine(QPointF(4, 3), QPointF(20, 21));
    });
}

QIcon KitIcons::errorOutline()
{
    return drawn([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
    });
}

QIcon KitIcons::refresh()
{
    return drawn([](QPainter& p) {
        // Runs from 60 degrees round to 360, leaving a gap at the upper right. The arc starts near
        // (16, 5), where the arrow head is drawn.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({{15, 3}, {16, 6.5}, {12.5, 7.5}}));
    });
}
