/*
 * Measures and paints a block of text centred on the origin; paint lays the text out in the box
 * from bounds, so both agree on its size.
 */
#include "kit/image_editor/EditorLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr int kFlags = Qt::TextWordWrap;
}

QRectF EditorLabel::bounds() const
{
    const QFontMetricsF metrics(font);
    // The huge rectangle means that lines in practice break only where the text itself does.
    QRectF box = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), int(align) | kFlags, text);
    const qreal pad = metrics.height() * 0.25;
    box.adjust(-pad, -pad, pad, pad);
    box.moveCenter(QPointF());
    return box;
}

void EditorLabel::paint(QPainter& painter) const
{
    if (text.isEmpty())
        return;
    const QRectF box = bounds();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (background) {
        const qreal radius = QFontMetricsF(font).height() * 0.3;
        painter.setPen(Qt::NoPen);
        // Contrasts with the text: lightness above 128 gets a dark box, 128 and below a light one.
        painter.setBrush(colour.lightness() > 128 ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 200));
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, int(align | Qt::AlignVCenter) | kFlags, text);
    painter.restore();
}
