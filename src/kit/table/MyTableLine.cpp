/*
 * Tells a tap from a double tap with a single-shot timer: a left release starts it and its timeout
 * runs the action, while a double click stops it and copies the value instead.
 */
#include "kit/table/MyTableLine.h"

#include <QApplication>
#include <QMouseEvent>

#include <utility>

#include "core/Common.h"

MyTableLine::MyTableLine(std::function<void()> onTap, std::optional<QString> copyValue, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), copyValue_(std::move(copyValue))
{
    tapTimer_.setSingleShot(true);
    tapTimer_.setInterval(QApplication::doubleClickInterval());
    connect(&tapTimer_, &QTimer::timeout, this, [this] {
        if (onTap_)
            onTap_();
    });
    if (onTap_)
        setCursor(Qt::PointingHandCursor);
}

void MyTableLine::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends press, release, double click, release. The last release must be swallowed here, or
    // it would restart the timer and run the action too.
    if (std::exchange(doubleTapped_, false))
        return;
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !onTap_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    tapTimer_.start();
}

void MyTableLine::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    tapTimer_.stop();
    doubleTapped_ = true;
    if (copyValue_)
        Common::copyToClipboard(*copyValue_);
}
