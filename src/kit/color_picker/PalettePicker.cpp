/*
 * Maps between a pair of values and a point in the contents rectangle, and paints the two
 * gradients that give the point its colour. A press inside the rectangle or a drag goes through
 * pick(), which turns the pointer into values and hands them to the callback without storing them.
 * The thumb is drawn from position_, so it moves when the owner calls setPosition.
 */
#include "kit/color_picker/PalettePicker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kit/color_picker/PickerPainter.h"

namespace {
constexpr double kRadius = 6;
} // namespace

PalettePicker::PalettePicker(QPointF position, std::function<void(QPointF)> onChanged, double leftValue,
                             double rightValue, const QList<QColor>& leftRightColors, double topValue,
                             double bottomValue, const QList<QColor>& topBottomColors, QWidget* parent)
    : DragPicker(parent)
    , position_(position)
    , onChanged_(std::move(onChanged))
    , leftValue_(leftValue)
    , rightValue_(rightValue)
    , leftRightColors_(leftRightColors)
    , topValue_(topValue)
    , bottomValue_(bottomValue)
    , topBottomColors_(topBottomColors)
{
    setCursor(Qt::CrossCursor);
}

QSize PalettePicker::sizeHint() const
{
    return {280, 240};
}

// Does not call onChanged_, so the owner can call it from inside that callback without starting a
// loop.
void PalettePicker::setPosition(QPointF position)
{
    position_ = position;
    update();
}

void PalettePicker::setLeftRightColors(const QList<QColor>& colors)
{
    leftRightColors_ = colors;
    update();
}

QPointF PalettePicker::positionToRatio() const
{
    const double rx = (position_.x() - leftValue_) / (rightValue_ - leftValue_);
    // Values grow upwards but widget y grows downwards, hence the 1 minus. With 1 at the top and 0
    // at the bottom, y = 0.75 gives 0.25, a quarter of the way down. The two ends of an axis must
    // differ, since their difference is the divisor.
    const double ry = 1 - (position_.y() - bottomValue_) / (topValue_ - bottomValue_);
    return {std::clamp(rx, 0.0, 1.0), std::clamp(ry, 0.0, 1.0)};
}

QPointF PalettePicker::ratioToPosition(QPointF pointer) const
{
    const QRectF box = contentsRect();
    const double bx = std::clamp((pointer.x() - box.left()) / box.width(), 0.0, 1.0);
    // Turned round to match positionToRatio: a pointer a quarter of the way down gives by = 0.75,
    // which on a scale of 1 to 0 is the value 0.75.
    const double by = 1 - std::clamp((pointer.y() - box.top()) / box.height(), 0.0, 1.0);
    return {leftValue_ + bx * (rightValue_ - leftValue_), bottomValue_ + by * (topValue_ - bottomValue_)};
}

QPointF PalettePicker::thumbCentre() const
{
    const QRectF box = contentsRect();
    const QPointF ratio = positionToRatio();
    return {box.left() + box.width() * ratio.x(), box.top() + box.height() * ratio.y()};
}

QLinearGradient PalettePicker::buildLeftRightColors() const
{
    const QRectF box = contentsRect();
    return PickerPainter::linear(box.topLeft(), box.topRight(), leftRightColors_);
}

QLinearGradient PalettePicker::buildTopBottomColors() const
{
    const QRectF box = contentsRect();
    return PickerPainter::linear(box.topLeft(), box.bottomLeft(), topBottomColors_);
}

void PalettePicker::pick(QPointF pointer)
{
    if (onChanged_)
        onChanged_(ratioToPosition(pointer));
}

bool PalettePicker::pressAt(QPointF pointer)
{
    // Only the palette itself takes a press; a drag from it may then leave it.
    if (!contentsRect().contains(pointer.toPoint()))
        return false;
    pick(pointer);
    return true;
}

void PalettePicker::dragTo(QPointF pointer)
{
    pick(pointer);
}

void PalettePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the outline, 1 wide, lies on whole pixels inside the
    // contents rectangle.
    const QRectF box = QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(PickerPainter::grey(), 1));
    painter.setBrush(buildLeftRightColors());
    painter.drawRoundedRect(box, kRadius, kRadius);
    // Must be painted second: its transparent start lets the left-right colours show, and its far
    // end covers them.
    painter.setBrush(buildTopBottomColors());
    painter.drawRoundedRect(box, kRadius, kRadius);
    PickerPainter::thumb(painter, thumbCentre());
}
