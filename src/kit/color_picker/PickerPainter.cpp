/*
 * Gives the pickers a shared outline colour, thumb ring and evenly spaced gradient.
 */
#include "kit/color_picker/PickerPainter.h"

#include <QPainter>

const QColor& PickerPainter::grey()
{
    static const QColor grey(0x9E, 0x9E, 0x9E);
    return grey;
}

void PickerPainter::thumb(QPainter& painter, QPointF centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
    // Same circle with a thinner pen: black covers radii 9 to 15 and white 10 to 14, leaving a
    // black edge 1 wide on both sides.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
    painter.restore();
}

QLinearGradient PickerPainter::linear(QPointF start, QPointF end, const QList<QColor>& colors)
{
    QLinearGradient gradient(start, end);
    // Three colours fall at 0, 0.5 and 1; a single one goes to 0, which avoids dividing by zero.
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0, colors[i]);
    return gradient;
}
