/*
 * Finds labels and line edits hidden beneath the floating buttons of a page by comparing
 * rectangles in page coordinates. One check gathers the buttons now showing and tests each visible
 * text or field against them. The wider check repeats this for several window widths and both
 * scroll ends, letting the layout settle after each change. The page must be on screen, since
 * hidden widgets are skipped.
 */
#include "support/CoveredByButton.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "kit/CircularButton.h"
#include "kit/list/MyList.h"
#include "support/TestWindow.h"

namespace {

// What of `widget` shows on `page`: its rectangle cut by every parent's up to the page.
QRect visiblePart(const QWidget* widget, const QWidget* page)
{
    // Scrolled content sits inside a viewport, whose rectangle does the cutting. A label 40 high
    // at y 580 in a viewport ending at 600 keeps a part 20 high; one scrolled fully out leaves an
    // empty rectangle.
    QRect part(widget->mapTo(page, QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != page;
         parent = parent->parentWidget())
        part &= QRect(parent->mapTo(page, QPoint(0, 0)), parent->size());
    return part;
}

QString nameOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && !label->text().isEmpty())
        return label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget); field != nullptr && !field->text().isEmpty())
        return field->text();
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

void scrollAll(QWidget* page, bool toEnd)
{
    for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(toEnd ? bar->maximum() : bar->minimum());
    }
    TestWindow::settle();
}

// The buttons shown over the page's content: its circular button and the go-to-top button
// of each list scrolled down (one scrolled back up may still be fading out).
QList<const QWidget*> floatingButtons(QWidget* page)
{
    QList<const QWidget*> buttons;
    if (const auto* round = page->findChild<CircularButton*>(); round != nullptr && round->isVisible())
        buttons << round;
    for (const MyList* list : page->findChildren<MyList*>()) {
        if (list->isVisible() && list->scrolledDown())
            buttons << list->goTopButton();
    }
    return buttons;
}

} // namespace

QStringList coveredByButton(QWidget* page)
{
    QStringList covered;
    // A text under two buttons is listed once for each of them.
    for (const QWidget* button : floatingButtons(page)) {
        // The full rectangle counts, so a text touching only the corner outside the drawn circle
        // is reported as well.
        const QRect round = visiblePart(button, page);
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (!widget->isVisible() || (!qobject_cast<QLabel*>(widget) && !qobject_cast<QLineEdit*>(widget)))
                continue;
            // A label that belongs to the button itself does not count as covered.
            if (widget == button || button->isAncestorOf(widget))
                continue;
            const QRect part = visiblePart(widget, page);
            if (!part.isEmpty() && part.intersects(round))
                covered << nameOf(widget);
        }
    }
    return covered;
}

QStringList coveredByButtonAtWidths(QWidget* window, QWidget* page, int height)
{
    const QSize before = window->size();
    QStringList covered;
    for (const int width : {300, 700, 800, 1280, 1920}) {
        window->resize(width, height);
        TestWindow::settle();
        // Both ends matter: a list's go-to-top button joins the check only when the list is
        // scrolled down, while the circular button can cover texts at either end.
        for (const bool toEnd : {false, true}) {
            scrollAll(page, toEnd);
            // Passing the last two values in a single arg call fills them in one pass, so a label
            // text that itself contains "%2" or "%3" stays as it is.
            for (const QString& name : coveredByButton(page))
                covered << QStringLiteral("%1 %2: %3").arg(width).arg(toEnd ? u"end" : u"top", name);
        }
    }
    window->resize(before);
    TestWindow::settle();
    return covered;
}
