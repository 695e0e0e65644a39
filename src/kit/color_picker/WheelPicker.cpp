/*
 * Turns mouse drags on a hue ring and the square inside it into new HSV colours, and paints both.
 * A press is only noted; the first move decides which part the drag belongs to, and each move then
 * goes through apply() to the callback. A pick leaves color_ as it is, so the thumbs move only
 * when the owner hands the colour back through setHsvColor(). Painting and picking take their
 * geometry from the same three methods, which keeps the thumbs under the pointer.
 */
#include "kit/color_picker/WheelPicker.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/color_picker/PickerPainter.h"

namespace {
constexpr double kRingWidth = 16;
constexpr double kSquareRadius = 4;
} // namespace

WheelPicker::WheelPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , color_(hsvColor)
    , onChanged_(std::move(onChanged))
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::CrossCursor);
}

void WheelPicker::setHsvColor(const HSVColor& hsvColor)
{
    color_ = hsvColor;
    update();
}

double WheelPicker::radio(QSizeF size)
{
    // The 8 is half of kRingWidth, so the ring's outer edge just touches the area: 240 × 228 gives
    // 114 - 8 = 106.
    return std::min(size.width(), size.height()) / 2 - 8;
}

QPointF WheelPicker::hueToVector(QPointF centre, double radians, double radius)
{
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

double WheelPicker::vectorToHue(QPointF offset)
{
    // atan2 gives -180 to 180; adding 360 before the fmod brings that into one positive turn. As y
    // grows downwards, a point straight above the centre gives -90, thus 270.
    return std::fmod(std::atan2(offset.y(), offset.x()) * 180 / std::numbers::pi + 360, 360);
}

QRectF WheelPicker::area() const
{
    return QRectF(0, kTopInset, width(), height() - kTopInset);
}

QPointF WheelPicker::centre() const
{
    return area().center();
}

double WheelPicker::ringRadius() const
{
    return radio(area().size());
}

double WheelPicker::squareHalf() const
{
    // The square is inscribed in the ring's inner edge.
    return (ringRadius() - kRingWidth / 2) / std::numbers::sqrt2;
}

void WheelPicker::onPanDown()
{
    // With both flags down apply() reports nothing, until onPanStart() picks a part.
    onRing_ = false;
    inSquare_ = false;
}

void WheelPicker::onPanStart(QPointF pointer)
{
    const QPointF d = pointer - centre();
    const double a = squareHalf();
    inSquare_ = std::abs(d.x()) < a && std::abs(d.y()) < a;
    onRing_ = !inSquare_;
    apply(pointer);
}

void WheelPicker::onPanUpdate(QPointF pointer)
{
    apply(pointer);
}

void WheelPicker::apply(QPointF pointer)
{
    const QPointF d = pointer - centre();
    HSVColor picked = color_;
    if (onRing_) {
        picked = color_.withHue(vectorToHue(d));
    } else if (inSquare_) {
        const double side = 2 * squareHalf();
        // The clamp holds the edge value once the pointer leaves the square. With a side of 140,
        // an offset of (35, 35) gives saturation 0.75 and value 0.25.
        picked = color_.withSaturation(std::clamp(d.x() / side + 0.5, 0.0, 1.0))
                     .withValue(std::clamp(0.5 - d.y() / side, 0.0, 1.0));
    } else {
        return;
    }
    if (onChanged_)
        onChanged_(picked);
}

void WheelPicker::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    dragging_ = false;
    pressAt_ = event->position();
    if (pressed_)
        onPanDown();
}

// A drag starts where the press was, whatever distance the first move covers.
void WheelPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    // A click without a move therefore picks nothing, while the first move reports twice: at the
    // press and at the pointer.
    if (!dragging_) {
        dragging_ = true;
        onPanStart(pressAt_);
    }
    onPanUpdate(event->position());
}

void WheelPicker::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = false;
    dragging_ = false;
}

void WheelPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double r = ringRadius();
    const double a = squareHalf();

    // Qt sweeps counter-clockwise on the screen; the hues run clockwise, as a pick reads them.
    QConicalGradient sweep(c, 0);
    // Stop 1/6 lies 60° counter-clockwise and gets hue 300, which is the same place read
    // clockwise. Hues 360 and 0 at the two ends close the ring without a seam.
    for (int step = 0; step <= 6; ++step)
        sweep.setColorAt(step / 6.0, HSVColor{1, (6 - step) * 60.0, 1, 1}.toColor());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(sweep), kRingWidth));
    painter.drawEllipse(c, r, r);
    painter.setPen(QPen(PickerPainter::grey(), 1));
    painter.drawEllipse(c, r - kRingWidth / 2, r - kRingWidth / 2);
    painter.drawEllipse(c, r + kRingWidth / 2, r + kRingWidth / 2);

    const QRectF square(c.x() - a, c.y() - a, 2 * a, 2 * a);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PickerPainter::linear(square.topLeft(), square.topRight(),
                                           {Qt::white, color_.withSaturation(1).withValue(1).withAlpha(1).toColor()}));
    painter.drawRoundedRect(square, kSquareRadius, kSquareRadius);
    // Black fading in downwards over the white-to-hue layer adds the value axis to the saturation
    // axis.
    painter.setBrush(PickerPainter::linear(square.topLeft(), square.bottomLeft(), {Qt::transparent, Qt::black}));
    painter.setPen(QPen(PickerPainter::grey(), 1));
    painter.drawRoundedRect(square, kSquareRadius, kSquareRadius);

    PickerPainter::thumb(painter, hueToVector(c, color_.hue * std::numbers::pi / 180, r));
    // The inverse of the reading in apply(): saturation 0.75 lies half of a to the right of the
    // centre.
    PickerPainter::thumb(painter, QPointF(c.x() + (color_.saturation - 0.5) * 2 * a, c.y() + (0.5 - color_.value) * 2 * a));
}
