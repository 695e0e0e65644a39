#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The picture of the image editor, fitted into the widget and zoomed with the wheel.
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
    QString placeholder_;
    Handlers handlers_;
    bool pan_ = false;
    bool dragging_ = false;
    QPointF panStart_;
    qreal zoom_ = 1;
    QPointF offset_;
};
