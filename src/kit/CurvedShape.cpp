/*
 * Paints a band whose lower edge is made of two curves; the outline is rebuilt from the widget's
 * current size at each paint, so it follows the width.
 */
#include "kit/CurvedShape.h"

#include <QPainter>
#include <QtMath>

CurvedShape::CurvedShape(qreal height, const QColor& color, QWidget* parent) : QWidget(parent), color_(color)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rounds a fractional height up, so 100.2 gives 101 pixels.
    setFixedHeight(qCeil(height));
}

QPainterPath CurvedShape::outline(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, h / 2);
    // The control point lies at full height, so the curve arrives level at the middle and joins
    // the next one without a corner.
    path.quadTo(w / 4, h, w / 2, h);
    // Not the mirror of the left curve (0.75): the right half stays low longer.
    path.quadTo(0.8 * w, h, w, h / 2);
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}

void CurvedShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(size()), color_);
}
