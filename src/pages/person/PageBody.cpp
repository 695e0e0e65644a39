/*
 * Swaps a page's old drawing for a new one without losing kept controls or the scroll position.
 * The new drawing must be a fresh widget, already holding the controls it uses, because show
 * deletes the previous one.
 */
#include "pages/person/PageBody.h"

#include "kit/BareColumn.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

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
    QWidget* old = current_;
    current_ = drawing;
    layout_->addWidget(drawing);
    // Controls set aside earlier were hidden explicitly, so they need show() once a drawing uses
    // them again; after that they leave the list.
    for (const QPointer<QWidget>& control : std::as_const(aside_)) {
        if (control != nullptr && drawing->isAncestorOf(control))
            control->show();
    }
    aside_.removeIf([drawing](const QPointer<QWidget>& control) {
        return control == nullptr || drawing->isAncestorOf(control);
    });
    if (old == nullptr)
        return;
    // Whatever still sits in the old drawing was not taken over. It moves to the page before
    // deleteLater, which would otherwise destroy it with its parent.
    for (const QPointer<QWidget>& control : std::as_const(kept_)) {
        if (control != nullptr && old->isAncestorOf(control)) {
            control->hide();
            control->setParent(page_);
            aside_.append(control);
        }
    }
    const QScrollBar* before = scrollBarOf(old);
    const int position = before != nullptr ? before->value() : 0;
    layout_->removeWidget(old);
    old->hide();
    old->deleteLater();
    // The new drawing knows its height once it is laid out.
    if (position > 0) {
        QTimer::singleShot(0, drawing, [drawing, position] {
            if (QScrollBar* after = scrollBarOf(drawing))
                after->setValue(position);
        });
    }
}
