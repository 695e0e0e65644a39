/*
 * A widget stack that fills its page and, at each switch of view, discards the views that were not
 * kept.
 */
#include "pages/account/PageViews.h"

#include <QVBoxLayout>

PageViews::PageViews(QWidget* page)
    : QStackedWidget(page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
}

void PageViews::keep(QWidget* view)
{
    kept_.append(view);
    if (indexOf(view) < 0)
        addWidget(view);
}

void PageViews::display(QWidget* view)
{
    if (indexOf(view) < 0)
        addWidget(view);
    setCurrentWidget(view);
    // Runs backwards because removing a widget shifts the indexes after it.
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* other = widget(i);
        if (other == view || kept_.contains(other))
            continue;
        // removeWidget leaves the widget alive, so it is deleted separately.
        removeWidget(other);
        other->deleteLater();
    }
}
