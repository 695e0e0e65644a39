#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include "kit/image_editor/EditorLabel.h"

class QPainter;

// A text, emoji or sticker placed on the picture. It stays apart from the picture's
// pixels, so it can still be moved, edited, turned, sized, faded or removed, until the
// picture is saved and the layers are drawn into it.
struct EditorLayer {
    enum class Kind { Text, Emoji, Sticker };

    Kind kind = Kind::Text;
    EditorLabel label{};   // a text or an emoji
    QImage sticker{};      // a sticker, drawn at its own size times scale
    QPointF centre{};      // in picture pixels
    qreal angle = 0;       // degrees, clockwise
    qreal scale = 1;
    qreal opacity = 1;     // 0 to 1

    bool isEmpty() const;
    // The layer's box before it is placed, around the origin.
    QRectF box() const;
    // From the layer's own coordinates to the picture's.
    QTransform transform() const;
    QPolygonF outline() const;
    bool contains(const QPointF& point) const;
    void paint(QPainter& painter) const;
    // The layer where a change of the picture's shape (a turn, flip or crop, as the
    // mapping of its points) takes it; a flipped text still reads forwards.
    EditorLayer mapped(const QTransform& geometry) const;

    // The picture with the layers drawn into it, the last on top.
    static QImage flatten(const QImage& picture, const QList<EditorLayer>& layers);
};
