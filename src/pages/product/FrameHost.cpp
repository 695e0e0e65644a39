#include "pages/product/FrameHost.h"

#include "kit/BareColumn.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

FrameHost::FrameHost(QWidget* page)
    : QObject(page)
    , page_(page)
    , layout_(BareColumn::fill(page))
{
}

void FrameHost::keep(QWidget* control)
{
    if (control != nullptr && !kept_.contains(control))
        kept_.append(control);
}

void FrameHost::draw(const std::function<QWidget*()>& build)
{
    // Taken before the build moves the field away from the frame it is typed in.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused != nullptr && focused != page_ && !page_->isAncestorOf(focused))
        focused = nullptr;
    auto* line = qobject_cast<QLineEdit*>(focused.data());
    const int cursor = line != nullptr ? line->cursorPosition() : -1;

    QWidget* next = build();
    // Whoever hands the page the keyboard (the stack, a closing dialog) reaches the
    // frame of the moment, so its keys work.
    page_->setFocusProxy(next);
    QWidget* old = frame_;
    if (old != nullptr) {
        for (const QPointer<QWidget>& control : std::as_const(kept_)) {
            if (control != nullptr && old->isAncestorOf(control))
                control->setParent(page_);
        }
        layout_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    frame_ = next;
    layout_->addWidget(next);
    next->show();
    if (focused != nullptr && next->isAncestorOf(focused)) {
        focused->setFocus(Qt::OtherFocusReason);
        if (line != nullptr)
            line->setCursorPosition(cursor);
    } else if (focused != nullptr) {
        // It was on the old frame itself or on a control that is gone.
        next->setFocus(Qt::OtherFocusReason);
    }
}
