#include "kit/PageBody.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "kit/BareColumn.h"

namespace {

QScrollBar* scrollBarOf(QWidget* drawing)
{
    auto* area = drawing != nullptr ? drawing->findChild<QAbstractScrollArea*>() : nullptr;
    return area != nullptr ? area->verticalScrollBar() : nullptr;
}

// Where a drawing's body is on its way to, and where it stood when the page began to
// draw anew.
constexpr char kFollowing[] = "followedPosition";
constexpr char kNoted[] = "notedPosition";

// Where `bar` stands, or is on its way to while its drawing is still being laid out.
int positionOf(const QScrollBar* bar)
{
    const QVariant following = bar->property(kFollowing);
    return following.isValid() ? following.toInt() : bar->value();
}

// The new drawing reaches its height over a few layout passes: `bar` goes to `position`
// again each time its range grows, until it gets there or the user scrolls it.
void followPosition(QScrollBar* bar, int position)
{
    bar->setValue(position);
    if (bar->value() == position)
        return;
    bar->setProperty(kFollowing, position);
    auto* follow = new QObject(bar);
    const auto stop = [bar, follow] {
        bar->setProperty(kFollowing, QVariant());
        follow->deleteLater();
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, follow, [bar, position, stop] {
        bar->setValue(position);
        if (bar->value() == position)
            stop();
    });
    QObject::connect(bar, &QScrollBar::actionTriggered, follow, stop);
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
    // Taken before the new drawing is built: moving the control with the keyboard out of
    // the old one makes Qt scroll the old one to its next control.
    if (QScrollBar* bar = scrollBarOf(current_))
        bar->setProperty(kNoted, positionOf(bar));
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
        position = before != nullptr ? before->property(kNoted).toInt() : 0;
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
    if (position > 0) {
        if (QScrollBar* after = scrollBarOf(drawing))
            followPosition(after, position);
    }
}
