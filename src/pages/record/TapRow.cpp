/*
 * Turns a mouse release inside the row into a callback: right button for the menu, left for the
 * tap. A release outside the row does nothing, so dragging off cancels a press.
 */
#include "pages/record/TapRow.h"

#include <QMouseEvent>

TapRow::TapRow(std::function<void()> onTap, std::function<void()> onMenu, QWidget* parent)
    : QWidget(parent)
    , onTap_(std::move(onTap))
    , onMenu_(std::move(onMenu))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
}

void TapRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::RightButton) {
        if (onMenu_)
            onMenu_();
        return;
    }
    if (event->button() == Qt::LeftButton && onTap_)
        onTap_();
}
