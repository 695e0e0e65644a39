/*
 * Renders an icon at the screen's pixel ratio and recolours its shape.
 */
#include "kit/TintedIcon.h"

#include <QGuiApplication>
#include <QPainter>

QPixmap TintedIcon::pixmap(const QIcon& icon, const QColor& color, int size)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap result = icon.pixmap(QSize(size, size), ratio);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    // SourceIn keeps the alpha already in the pixmap and replaces only the colour, so soft edges
    // survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}
