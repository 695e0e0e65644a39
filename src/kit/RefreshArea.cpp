/*
 * Starts a refresh from a drag or a wheel turn and shows a circle until it is done. Both gestures
 * need atTop and end in pull, which makes the indicator and hands onPull_ a callback leading to
 * finish. The indicator is also the refreshing state: while it is set, further pulls return at
 * once.
 */
#include "kit/RefreshArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "kit/ProgressCircle.h"

namespace {
constexpr int kIndicatorSide = 36;
constexpr int kIndicatorTop = 16;
}

RefreshArea::RefreshArea(Refresh onPull, QWidget* parent)
    : QScrollArea(parent)
    , onPull_(std::move(onPull))
{
}

bool RefreshArea::atTop() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->minimum();
}

void RefreshArea::pull()
{
    if (isRefreshing())
        return;
    indicator_ = new ProgressCircle(kIndicatorSide, viewport(), {.stroke = 2.5});
    indicator_->setObjectName(QStringLiteral("refreshIndicator"));
    placeIndicator();
    indicator_->show();
    indicator_->raise();
    // With nothing to run no callback would come, so the refresh ends here.
    if (!onPull_) {
        finish();
        return;
    }
    const QPointer<RefreshArea> self(this);
    // If pull 1's callback is called again during pull 2, it holds 1 against 2 and leaves the new
    // circle alone.
    const int pull = ++pulls_;
    onPull_([self, pull] {
        if (self != nullptr && self->pulls_ == pull)
            self->finish();
    });
}

void RefreshArea::finish()
{
    if (indicator_ != nullptr)
        indicator_->deleteLater();
    // deleteLater acts only later, so the pointer is cleared by hand to end the refreshing state
    // now.
    indicator_ = nullptr;
}

void RefreshArea::placeIndicator()
{
    if (indicator_ != nullptr)
        indicator_->move((viewport()->width() - kIndicatorSide) / 2, kIndicatorTop);
}

void RefreshArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && atTop())
        pullStart_ = event->position().toPoint().y();
    QScrollArea::mousePressEvent(event);
}

void RefreshArea::mouseMoveEvent(QMouseEvent* event)
{
    if (pullStart_ && event->position().toPoint().y() - *pullStart_ >= kPullDistance) {
        // Reset first, so one drag pulls once however far it goes on.
        pullStart_.reset();
        pull();
    }
    QScrollArea::mouseMoveEvent(event);
}

void RefreshArea::mouseReleaseEvent(QMouseEvent* event)
{
    pullStart_.reset();
    QScrollArea::mouseReleaseEvent(event);
}

void RefreshArea::wheelEvent(QWheelEvent* event)
{
    // Only a turn that starts at the top: scrolling up to the top does not refresh.
    if (event->angleDelta().y() > 0 && atTop()) {
        pull();
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void RefreshArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The circle lies on the viewport, not in the content, so a new width must centre it again.
    placeIndicator();
}
