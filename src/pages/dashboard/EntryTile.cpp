/*
 * Paints a rounded, clickable tile: ground, optional edge bar, then a press tint, all cut to one
 * rounded shape. Its action runs from the button's clicked signal, and an empty onTap is skipped.
 */
#include "pages/dashboard/EntryTile.h"

#include <QPainter>
#include <QPainterPath>

#include "kit/MyColors.h"

namespace {
constexpr qreal kRadius = 8;
}

EntryTile::EntryTile(const EntryTileOptions& options, QWidget* parent)
    : QAbstractButton(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (options_.onTap)
            options_.onTap();
    });
}

void EntryTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(tile, kRadius, kRadius);
    painter.setClipPath(shape);
    painter.fillRect(tile, options_.fill);
    if (options_.edge)
        painter.fillRect(QRectF(tile.right() - kEdgeWidth, tile.top(), kEdgeWidth, tile.height()), *options_.edge);
    // A press outranks focus; in neither state the alpha is 0 and the fill leaves no trace.
    QColor press = MyColors::text_black();
    press.setAlphaF(isDown() ? 0.12 : hasFocus() ? 0.06 : 0);
    painter.fillRect(tile, press);
}
