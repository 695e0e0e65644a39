#include "kit/ProgressCircle.h"

#include <QPainter>

#include "kit/MyColors.h"

ProgressCircle::ProgressCircle(int side, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 12) % 360;
        update();
    });
    timer_.start(30);
}

void ProgressCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MyColors::color_attention(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -angle_ * 16, 270 * 16);
}
