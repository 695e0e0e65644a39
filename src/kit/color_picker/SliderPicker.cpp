/*
 * Shows a number as a thumb on a gradient track and turns drags into new numbers. dragTo makes a
 * ratio of the pointer's x and setRatio scales it for the callback; value_ and the thumb wait for
 * the owner's setValue.
 */
#include "kit/color_picker/SliderPicker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kit/color_picker/PickerPainter.h"

namespace {
// More than half the track's height, so Qt limits it and the ends come out as half circles.
constexpr double kTrackRadius = 20;
} // namespace

SliderPicker::SliderPicker(double value, std::function<void(double)> onChanged, double min, double max,
                           const QList<QColor>& colors, QWidget* parent)
    : DragPicker(parent)
    , value_(value)
    , onChanged_(std::move(onChanged))
    , min_(min)
    , max_(max)
    , colors_(colors)
{
    setFixedHeight(kHeight);
    // Leaves the thumb's path at least 1 wide, so it cannot run backwards.
    setMinimumWidth(2 * kThumbInset + 1);
    setCursor(Qt::PointingHandCursor);
}

QSize SliderPicker::sizeHint() const
{
    return {280, kHeight};
}

void SliderPicker::setValue(double value)
{
    value_ = value;
    update();
}

void SliderPicker::setColors(const QList<QColor>& colors)
{
    colors_ = colors;
    update();
}

double SliderPicker::getRatio() const
{
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void SliderPicker::setRatio(double ratio)
{
    if (onChanged_)
        onChanged_(std::clamp(min_ + ratio * (max_ - min_), min_, max_));
}

QPointF SliderPicker::thumbCentre() const
{
    // At a width of 280 the path is 252 long, so ratio 0.25 puts the centre at 14 + 63 = 77. A
    // pointer at 70 gives that same ratio, so the thumb can stand slightly off the pointer.
    return {kThumbInset + (width() - 2 * kThumbInset) * getRatio(), height() / 2.0};
}

void SliderPicker::dragTo(QPointF pointer)
{
    // The whole width counts, not the inset path of the thumb.
    setRatio(std::clamp(pointer.x() / width(), 0.0, 1.0));
}

void SliderPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the whole outline inside the track's 28 pixels.
    const QRectF track(0.5, height() / 2.0 - kTrackHeight / 2.0 + 0.5, width() - 1.0, kTrackHeight - 1.0);
    painter.setBrush(PickerPainter::linear(track.topLeft(), track.topRight(), colors_));
    painter.setPen(QPen(PickerPainter::grey(), 1));
    painter.drawRoundedRect(track, kTrackRadius, kTrackRadius);
    PickerPainter::thumb(painter, thumbCentre());
}
