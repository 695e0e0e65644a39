/*
 * Cross-fades between two icons by size rather than opacity. setShowsSecond() records the new
 * choice and starts a 0 to 1 animation, whose steps just request a repaint; paintEvent() derives
 * both icons' scales from its current value.
 */
#include "kit/AnimatedIconButton.h"

#include <QPainter>

AnimatedIconButton::AnimatedIconButton(const QIcon& first, const QIcon& second, int iconSize,
                                       const AnimatedIconOptions& options, QWidget* parent)
    : QAbstractButton(parent)
    , first_(first)
    , secondIcon_(second)
    , iconSize_(iconSize)
    , turns_(options.turns)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    swap_.setDuration(options.swapMs);
    swap_.setStartValue(0.0);
    swap_.setEndValue(1.0);
    swap_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&swap_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void AnimatedIconButton::setShowsSecond(bool second, bool animate)
{
    if (second == second_)
        return;
    second_ = second;
    // Stopping first also ends a swap under way when the new switch is not animated, so the icon
    // appears at full size.
    swap_.stop();
    if (animate)
        swap_.start();
    update();
}

QSize AnimatedIconButton::sizeHint() const
{
    return {iconSize_ * 2, iconSize_ * 2};
}

void AnimatedIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At rest the chosen icon counts as fully grown and the other gets scale 0, which paintAt
    // skips.
    const qreal grown = swap_.state() == QAbstractAnimation::Running ? swap_.currentValue().toReal() : 1.0;
    // Draws one icon centred on the button. With turns 0.5 and scale 0.5 the angle is 360 × 0.5 ×
    // -0.5 = -90 degrees.
    const auto paintAt = [&](const QIcon& icon, qreal scale) {
        const qreal side = iconSize_ * scale;
        if (side < 1)
            return;
        const QPixmap pixmap = icon.pixmap(iconSize_, iconSize_);
        painter.save();
        painter.translate(width() / 2.0, height() / 2.0);
        // Turning as it grows, upright once full size.
        painter.rotate(360 * turns_ * (scale - 1));
        painter.drawPixmap(QRectF(-side / 2, -side / 2, side, side), pixmap, QRectF(pixmap.rect()));
        painter.restore();
    };
    paintAt(second_ ? first_ : secondIcon_, 1.0 - grown);
    paintAt(second_ ? secondIcon_ : first_, grown);
}
