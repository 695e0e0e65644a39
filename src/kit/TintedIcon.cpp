#include "kit/TintedIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSide = 48;

void drawGlyph(QPainter& painter, TintedIcon::Glyph glyph, const QColor& color)
{
    using Glyph = TintedIcon::Glyph;
    QPen pen(color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (glyph) {
    case Glyph::More:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const int y : {10, 24, 38})
            painter.drawEllipse(QPointF(kSide / 2.0, y), 4.5, 4.5);
        return;
    case Glyph::Clear:
        painter.drawEllipse(QRectF(6, 6, 36, 36));
        painter.drawLine(QPointF(17, 17), QPointF(31, 31));
        painter.drawLine(QPointF(31, 17), QPointF(17, 31));
        return;
    case Glyph::Calculator:
        painter.drawRoundedRect(QRectF(10, 5, 28, 38), 4, 4);
        painter.drawLine(QPointF(16, 14), QPointF(32, 14));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const int y : {24, 31, 38})
            for (const int x : {17, 24, 31})
                painter.drawEllipse(QPointF(x, y - 1), 2.2, 2.2);
        return;
    case Glyph::Backspace: {
        QPainterPath outline;
        outline.moveTo(4, 24);
        outline.lineTo(16, 10);
        outline.lineTo(44, 10);
        outline.lineTo(44, 38);
        outline.lineTo(16, 38);
        outline.closeSubpath();
        painter.drawPath(outline);
        painter.drawLine(QPointF(23, 18), QPointF(35, 30));
        painter.drawLine(QPointF(35, 18), QPointF(23, 30));
        return;
    }
    case Glyph::Cross:
        painter.drawLine(QPointF(12, 12), QPointF(36, 36));
        painter.drawLine(QPointF(36, 12), QPointF(12, 36));
        return;
    case Glyph::Dash:
        painter.drawLine(QPointF(10, 24), QPointF(38, 24));
        return;
    }
}
}  // namespace

QPixmap TintedIcon::pixmap(const QIcon& icon, const QColor& color, int size)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap result = icon.pixmap(QSize(size, size), ratio);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}

QIcon TintedIcon::glyph(Glyph glyph, const QColor& color)
{
    QPixmap canvas(kSide, kSide);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, glyph, color);
    return QIcon(canvas);
}
