/*
 * Runs the stored callback when the left button is released inside the tile, then hands the
 * release to QWidget's own handler.
 */
#include "pages/product/TapTile.h"

#include <QMouseEvent>

TapTile::TapTile(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , onTap_(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TapTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
    QWidget::mouseReleaseEvent(event);
}
