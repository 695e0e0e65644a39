#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>

#include "kit/color_picker/HSVColor.h"

// The wheel view: a hue ring around a saturation-by-value square, in a 240 × 240 box.
// A drag works on the part where it starts: from inside the square only saturation and
// value change, from anywhere else only the hue, wherever the pointer then goes.
class WheelPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 240;
    static constexpr int kTopInset = 12;

    WheelPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged, QWidget* parent = nullptr);

    void setHsvColor(const HSVColor& hsvColor);

    // The ring's radius for a drawing area.
    static double radio(QSizeF size);
    static QPointF hueToVector(QPointF centre, double radians, double radius);
    // Degrees 0…360, clockwise on the screen from the positive x axis.
    static double vectorToHue(QPointF offset);

    // The geometry in widget coordinates.
    QPointF centre() const;
    double ringRadius() const;
    double squareHalf() const;

    void onPanDown();
    void onPanStart(QPointF pointer);
    void onPanUpdate(QPointF pointer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF area() const;
    void apply(QPointF pointer);

    HSVColor color_;
    std::function<void(const HSVColor&)> onChanged_;
    QPointF pressAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool onRing_ = false;
    bool inSquare_ = false;
};
