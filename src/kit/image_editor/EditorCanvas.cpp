/*
 * Paints a picture fitted into the widget and turns left-button drags into handler calls in
 * picture pixels. The placement is worked out on demand from the widget's size, zoom_ and offset_,
 * so painting and pointer mapping agree without stored geometry. A press starts a drag, which
 * moves offset_ in pan mode and goes to the handlers otherwise.
 */
#include "kit/image_editor/EditorCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kMargin = 12;
constexpr qreal kMaxZoom = 8;
}

EditorCanvas::EditorCanvas(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(200, 200);
    setMouseTracking(false);
    setCursor(Qt::CrossCursor);
}

void EditorCanvas::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void EditorCanvas::setLayers(const QList<EditorLayer>& layers, const QSize& space)
{
    layers_ = layers;
    space_ = space;
    update();
}

void EditorCanvas::setPlaceholder(const QString& text)
{
    placeholder_ = text;
    update();
}

void EditorCanvas::setHandlers(const Handlers& handlers)
{
    handlers_ = handlers;
    update();
}

void EditorCanvas::setPanMode(bool pan)
{
    pan_ = pan;
    setCursor(pan ? Qt::OpenHandCursor : Qt::CrossCursor);
}

void EditorCanvas::resetZoom()
{
    zoom_ = 1;
    offset_ = {};
    update();
}

qreal EditorCanvas::scale() const
{
    if (image_.isNull())
        return 1;
    const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // The tighter side decides. A 1000x500 picture in a 624x424 widget has room for 600x400, so
    // fit is min(0.6, 0.8) = 0.6.
    const qreal fit = qMin(room.width() / image_.width(), room.height() / image_.height());
    // The floor keeps the scale positive when the widget is smaller than its margins; toImage
    // divides by it.
    return qMax<qreal>(fit, 0.01) * zoom_;
}

QRectF EditorCanvas::imageRect() const
{
    const QSizeF size = QSizeF(image_.size()) * scale();
    QRectF box(QPointF(), size);
    box.moveCenter(QRectF(rect()).center() + offset_);
    return box;
}

QPointF EditorCanvas::toImage(const QPointF& point) const
{
    // Points are not clamped: a drag beyond the picture gives negative coordinates or ones past
    // its size.
    return (point - imageRect().topLeft()) / scale();
}

QPointF EditorCanvas::toWidget(const QPointF& point) const
{
    return imageRect().topLeft() + point * scale();
}

void EditorCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x21, 0x21, 0x21));
    if (image_.isNull()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, placeholder_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), image_);
    if (!layers_.isEmpty() && !space_.isEmpty()) {
        painter.save();
        // Converts from layer space to widget pixels. With a 500 pixel wide preview of a 2000
        // pixel wide space at scale 1.2, k is 1.2 * 500 / 2000 = 0.3.
        const qreal k = scale() * image_.width() / space_.width();
        painter.translate(imageRect().topLeft());
        painter.scale(k, k);
        for (const EditorLayer& layer : layers_)
            layer.paint(painter);
        painter.restore();
    }
    if (handlers_.overlay) {
        painter.setRenderHint(QPainter::Antialiasing);
        handlers_.overlay(painter);
    }
}

void EditorCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    panStart_ = event->position();
    if (!pan_ && handlers_.press)
        handlers_.press(toImage(event->position()));
}

void EditorCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    if (pan_) {
        offset_ += event->position() - panStart_;
        // Moves the start along, so each event adds only the distance since the last one.
        panStart_ = event->position();
        update();
        return;
    }
    if (handlers_.move)
        handlers_.move(toImage(event->position()));
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (!pan_ && handlers_.release)
        handlers_.release(toImage(event->position()));
}

void EditorCanvas::wheelEvent(QWheelEvent* event)
{
    const qreal step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    zoom_ = qBound<qreal>(1, zoom_ * step, kMaxZoom);
    // qBound returns exactly 1 at the lower end, so the comparison holds, and a fully zoomed-out
    // picture is centred again.
    if (zoom_ == 1)
        offset_ = {};
    update();
    event->accept();
}
