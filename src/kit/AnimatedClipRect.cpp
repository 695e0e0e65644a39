/*
 * Animates a child's visible height by letting one number between 0 and 1 drive both layout and
 * painting. setOpen() runs the animation, each step goes through setValue(), and that asks the
 * parent layout for a new height and places the child again. Size hints and placement share
 * childHeight(), so the box and its content stay in step.
 */
#include "kit/AnimatedClipRect.h"

#include <QEvent>
#include <QResizeEvent>
#include <QtMath>

AnimatedClipRect::AnimatedClipRect(QWidget* child, bool open, int duration, QWidget* parent)
    : QWidget(parent)
    , child_(child)
    , duration_(duration)
    , open_(open)
    , value_(open ? 1.0 : 0.0)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (child_ != nullptr) {
        child_->setParent(this);
        child_->setVisible(open_);
    }
    animation_.setEasingCurve(QEasingCurve::Linear);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setValue(v.toReal()); });
}

void AnimatedClipRect::setOpen(bool open)
{
    if (open == open_)
        return;
    open_ = open;
    animation_.stop();
    // Starting from the present value lets a reversal halfway continue without a jump.
    animation_.setStartValue(value_);
    animation_.setEndValue(open ? 1.0 : 0.0);
    animation_.setDuration(open ? duration_ : closeDuration);
    animation_.start();
}

int AnimatedClipRect::childHeight(int width) const
{
    if (child_ == nullptr)
        return 0;
    const int height = child_->hasHeightForWidth() ? child_->heightForWidth(width) : child_->sizeHint().height();
    // The hint is raised to the child's minimum, so the part is not laid out shorter than it
    // allows.
    return qMax(height, child_->minimumSizeHint().height());
}

QSize AnimatedClipRect::sizeHint() const
{
    const int width = child_ != nullptr ? child_->sizeHint().width() : 0;
    // Laid out, the height is the one its own width needs: a fixed height taken at another
    // width would cap a wrapping part that grew taller.
    return {width, heightForWidth(sized_ ? this->width() : width)};
}

QSize AnimatedClipRect::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

int AnimatedClipRect::heightForWidth(int width) const
{
    // Rounding up avoids losing a fraction of a pixel: 0.5 of 101 gives 51, while 0 stays 0.
    return qCeil(value_ * childHeight(width));
}

void AnimatedClipRect::setValue(qreal value)
{
    value_ = value;
    if (child_ != nullptr)
        child_->setVisible(value_ > 0);
    updateGeometry();
    placeChild();
}

void AnimatedClipRect::placeChild()
{
    if (child_ == nullptr)
        return;
    const int full = childHeight(width());
    // The offset is negative while clipped: a part 100 high in a box of 40 sits at -30, showing
    // its middle.
    child_->setGeometry(0, (height() - full) / 2, width(), full);
}

bool AnimatedClipRect::event(QEvent* event)
{
    // The part asked for another size: the clip follows it.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

void AnimatedClipRect::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sized_ = true;
    // Height changes come from the animation itself; a new width is what can change the height the
    // child needs.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
    placeChild();
}
