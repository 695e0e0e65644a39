/*
 * Paints an image fitted to the view, then scaled by zoom_ and shifted by offset_; the mouse
 * handlers change these two and ask for a repaint.
 */
#include "kit/ZoomImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ZoomImageView::ZoomImageView(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
}

void ZoomImageView::setImage(const QImage& image)
{
    image_ = image;
    zoom_ = 1;
    offset_ = {};
    update();
}

void ZoomImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    // The smaller ratio shows the whole picture: 400x200 in a 200x200 view gives min(0.5, 1) =
    // 0.5.
    const qreal fit = qMin(qreal(width()) / image_.width(), qreal(height()) / image_.height());
    QRectF box(QPointF(), QSizeF(image_.size()) * fit * zoom_);
    box.moveCenter(QRectF(rect()).center() + offset_);
    painter.drawImage(box, image_);
}

void ZoomImageView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // The bounds cut the last step short: 1, 2, 4, 8, then 10; halving from there gives 5.
    if (delta != 0)
        zoom_ = qBound(minZoom, delta < 0 ? zoom_ / 2 : zoom_ * 2, maxZoom);
    update();
    event->accept();
}

void ZoomImageView::mousePressEvent(QMouseEvent* event)
{
    last_ = event->position();
}

void ZoomImageView::mouseMoveEvent(QMouseEvent* event)
{
    // Adds the movement since the last event, in view pixels, so the picture keeps pace with the
    // pointer at every zoom.
    offset_ += event->position() - last_;
    last_ = event->position();
    update();
}
