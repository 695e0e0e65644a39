/*
 * Turns mouse releases inside the row into its two callbacks and paints its ground and bottom
 * rule.
 */
#include "kit/list/ListRow.h"

#include <QMouseEvent>
#include <QPainter>

#include "kit/MyColors.h"

ListRow::ListRow(std::function<void()> onTap, std::function<void()> onMenu, QWidget* parent)
    : QFrame(parent)
    , onTap_(std::move(onTap))
    , onMenu_(std::move(onMenu))
{
    setCursor(Qt::PointingHandCursor);
}

void ListRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the row and released outside it runs neither callback.
    if (!rect().contains(event->position().toPoint()))
        return QFrame::mouseReleaseEvent(event);
    // Either callback may be empty, and calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && onTap_)
        onTap_();
    else if (event->button() == Qt::RightButton && onMenu_)
        onMenu_();
}

void ListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MyColors::bg_white());
    // A thin rule under the row, as the other long lists draw theirs.
    painter.fillRect(QRect(0, height() - 1, width(), 1), MyColors::bg_light());
}
