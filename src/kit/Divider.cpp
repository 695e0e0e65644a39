/*
 * Sets a QFrame up as a flat horizontal line without shading.
 */
#include "kit/Divider.h"

Divider::Divider(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}
