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

void PageBody::noteFocus()
{
    focused_ = QApplication::focusWidget();
    if (focused_ != nullptr && focused_ != page_ && !page_->isAncestorOf(focused_))
        focused_ = nullptr;
    const auto* line = qobject_cast<QLineEdit*>(focused_.data());
    cursor_ = line != nullptr ? line->cursorPosition() : -1;
    noted_ = true;
}

void PageBody::show(QWidget* drawing)
{
    if (!noted_)
        noteFocus();
    noted_ = false;
    const QPointer<QWidget> focused = focused_;
    auto* line = qobject_cast<QLineEdit*>(focused.data());
    const int cursor = cursor_;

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
        // Its focus proxy may lead to a control of the new drawing, whose keyboard its
        // deletion would take along.
        old->setFocusProxy(nullptr);
        old->deleteLater();
    }
    layout_->addWidget(drawing);
    // Added last, it would cover what the page floats over its drawing (an add button).
    drawing->lower();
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
