/*
 * Draws three quarters of a circle and turns it by a timer: 12 degrees every 30 ms, a full turn in
 * about 0.9 seconds.
 */
#include "kit/ProgressCircle.h"

#include <QPainter>

#include "kit/MyColors.h"

ProgressCircle::ProgressCircle(int side, QWidget* parent, const ProgressCircleOptions& options)
    : QWidget(parent)
    , options_(options)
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
    painter.setPen(QPen(options_.color.value_or(MyColors::color_attention()), options_.stroke, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = options_.stroke;
    // Angles are in sixteenths of a degree and grow counterclockwise, so the minus turns the arc
    // clockwise.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -angle_ * 16, 270 * 16);
}
