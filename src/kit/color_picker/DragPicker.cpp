/*
 * Turns mouse events into a drag: moves reach dragTo only after pressAt has accepted a left press.
 */
#include "kit/color_picker/DragPicker.h"

#include <QMouseEvent>

void DragPicker::mousePressEvent(QMouseEvent* event)
{
    dragging_ = event->button() == Qt::LeftButton && pressAt(event->position());
}

void DragPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        dragTo(event->position());
}

void DragPicker::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}
