#include "kit/PageBody.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/BareColumn.h"

namespace {

QScrollBar* scrollBarOf(QWidget* drawing)
{
    auto* area = drawing != nullptr ? drawing->findChild<QAbstractScrollArea*>() : nullptr;
    return area != nullptr ? area->verticalScrollBar() : nullptr;
}

} // namespace

PageBody::PageBody(QWidget* page)
    : QObject(page)
    , page_(page)
    , layout_(BareColumn::fill(page))
{
}

void PageBody::show(QWidget* drawing)
{
    // Taken before the drawing moves the field away from the one it is typed in.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused != nullptr && focused != page_ && !page_->isAncestorOf(focused))
        focused = nullptr;
    auto* line = qobject_cast<QLineEdit*>(focused.data());
    const int cursor = line != nullptr ? line->cursorPosition() : -1;

    QWidget* old = current_;
    current_ = drawing;
    // Whoever hands the page the keyboard (the stack, a closing dialog) reaches the
    // drawing of the moment, so its keys work.
    page_->setFocusProxy(drawing);
    int position = 0;
    if (old != nullptr) {
        for (const QPointer<QWidget>& control : std::as_const(kept_)) {
            if (control != nullptr && old->isAncestorOf(control)) {
                control->hide();
                control->setParent(page_);
            }
        }
        const QScrollBar* before = scrollBarOf(old);
        position = before != nullptr ? before->value() : 0;
        layout_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    layout_->addWidget(drawing);
    for (const QPointer<QWidget>& control : std::as_const(kept_)) {
        if (control != nullptr && drawing->isAncestorOf(control))
            control->show();
    }
    drawing->show();
    if (focused != nullptr && drawing->isAncestorOf(focused)) {
        focused->setFocus(Qt::OtherFocusReason);
        if (line != nullptr)
            line->setCursorPosition(cursor);
    } else if (focused != nullptr) {
        // It was on the old drawing itself or on a control that is gone.
        drawing->setFocus(Qt::OtherFocusReason);
    }
    // The new drawing knows its height once it is laid out.
    if (position > 0) {
        QTimer::singleShot(0, drawing, [drawing, position] {
            if (QScrollBar* after = scrollBarOf(drawing))
                after->setValue(position);
        });
    }
}
