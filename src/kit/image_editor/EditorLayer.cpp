/*
 * Places a label or sticker on the picture. The content is centred on the origin, and transform
 * alone carries it to picture coordinates, so painting, outline and hit test stay in step.
 */
#include "kit/image_editor/EditorLayer.h"

#include <QPainter>
#include <QtMath>

bool EditorLayer::isEmpty() const
{
    return kind == Kind::Sticker ? sticker.isNull() : label.text.isEmpty();
}

QRectF EditorLayer::box() const
{
    if (kind != Kind::Sticker)
        return label.bounds();
    QRectF box(QPointF(), QSizeF(sticker.size()));
    box.moveCenter(QPointF());
    return box;
}

QTransform EditorLayer::transform() const
{
    // Points go through these in reverse order: scaled, then turned about their own centre, then
    // moved to the layer's place.
    return QTransform().translate(centre.x(), centre.y()).rotate(angle).scale(scale, scale);
}

QPolygonF EditorLayer::outline() const
{
    return transform().map(QPolygonF(box()));
}

bool EditorLayer::contains(const QPointF& point) const
{
    return outline().containsPoint(point, Qt::OddEvenFill);
}

void EditorLayer::paint(QPainter& painter) const
{
    if (isEmpty())
        return;
    painter.save();
    painter.setTransform(transform(), true);
    painter.setOpacity(painter.opacity() * opacity);
    if (kind == Kind::Sticker) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box(), sticker);
    } else {
        label.paint(painter);
    }
    painter.restore();
}

EditorLayer EditorLayer::mapped(const QTransform& geometry) const
{
    EditorLayer out = *this;
    out.centre = geometry.map(centre);
    // Maps a point one unit along the layer's direction, to read the new angle from where it
    // lands.
    const QPointF along = geometry.map(centre + QPointF(qCos(qDegreesToRadians(angle)), qSin(qDegreesToRadians(angle))))
                        - out.centre;
    const bool mirrored = geometry.determinant() < 0;
    // Flipping a layer of angle 0 left to right gives 180 degrees here; the added 180 makes 360,
    // so it stays upright.
    out.angle = qRadiansToDegrees(qAtan2(along.y(), along.x())) + (mirrored ? 180 : 0);
    out.scale = scale * qSqrt(qAbs(geometry.determinant()));
    return out;
}

QImage EditorLayer::flatten(const QImage& picture, const QList<EditorLayer>& layers)
{
    // The painter works on out, so the caller's picture keeps its pixels and can stay in the
    // history.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const EditorLayer& layer : layers)
        layer.paint(painter);
    return out;
}
