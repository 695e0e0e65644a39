#pragma once

#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

#include "kit/image_editor/EditorLayer.h"

// The picture of the image editor with its layers over it, fitted into the widget and
// zoomed with the wheel.
// Pointer presses, drags and releases reach the open tool in picture coordinates; in
// pan mode a drag moves the zoomed picture instead.
class EditorCanvas : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(const QPointF&)> press{};
        std::function<void(const QPointF&)> move{};
        std::function<void(const QPointF&)> release{};
        std::function<void(QPainter&)> overlay{};  // drawn over the picture, in widget coordinates
    };

    explicit EditorCanvas(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // Shown while there is no picture yet.
    void setPlaceholder(const QString& text);
    const QImage& image() const { return image_; }
    // The layers over the picture, placed on a picture of that size (the shown image may
    // be a smaller preview of it).
    void setLayers(const QList<EditorLayer>& layers, const QSize& space);
    void setHandlers(const Handlers& handlers);
    void setPanMode(bool pan);
    void resetZoom();

    // Where the picture is drawn, and the mapping between widget and picture points.
    QRectF imageRect() const;
    QPointF toImage(const QPointF& point) const;
    QPointF toWidget(const QPointF& point) const;
    // Widget pixels per picture pixel.
    qreal scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage image_;
    QList<EditorLayer> layers_;
    QSize space_;
    QString placeholder_;
    Handlers handlers_;
    bool pan_ = false;
    bool dragging_ = false;
    QPointF panStart_;
    qreal zoom_ = 1;
    QPointF offset_;
};
