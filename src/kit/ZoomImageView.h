#pragma once

#include <QImage>
#include <QWidget>

// A picture that starts whole inside the view; the wheel doubles or halves the zoom
// (from 0.1 to 10 times that) and a drag moves it.
class ZoomImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal minZoom = 0.1;
    static constexpr qreal maxZoom = 10;

    explicit ZoomImageView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    qreal zoom() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage image_;
    qreal zoom_ = 1;
    QPointF offset_;
    QPointF last_;
};
