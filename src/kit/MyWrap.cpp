/*
 * Lays items out line by line, starting a new line when the next item does not fit. Measuring and
 * placing share one pass, place(), so the height promised by heightForWidth follows the same
 * breaks that setGeometry applies. Positions are worked out from left to right; when a line is
 * complete it is centred if asked and mirrored for right-to-left parents.
 */
#include "kit/MyWrap.h"

#include <QGuiApplication>
#include <QWidget>

MyWrap::MyWrap(QWidget* parent, const MyWrapOptions& options)
    : QLayout(parent)
    , spacing_(options.spacing)
    , itemWidth_(options.itemWidth)
    , centered_(options.centered)
{
    setContentsMargins(options.margin, options.margin, options.margin, options.margin);
}

MyWrap::~MyWrap()
{
    // The layout owns the item objects; the widgets inside them belong to their parent widget.
    qDeleteAll(items_);
}

QWidget* MyWrap::row(const QList<QWidget*>& items, const MyWrapOptions& options)
{
    auto* holder = new QWidget;
    holder->setLayoutDirection(Qt::RightToLeft);
    auto* wrap = new MyWrap(holder, options);
    for (QWidget* item : items)
        wrap->addWidget(item);
    return holder;
}

void MyWrap::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int MyWrap::count() const
{
    return int(items_.size());
}

QLayoutItem* MyWrap::itemAt(int index) const
{
    // An index out of range must give null, since Qt walks a layout's items until it meets one.
    return items_.value(index, nullptr);
}

QLayoutItem* MyWrap::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations MyWrap::expandingDirections() const
{
    return {};
}

bool MyWrap::hasHeightForWidth() const
{
    return true;
}

int MyWrap::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize MyWrap::sizeHint() const
{
    // One line as wide as its items; the parent narrows it and heightForWidth adds lines.
    QSize size(0, 0);
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: widths 40 and 60 with spacing 3 give 103.
        size.setWidth(size.width() + hint.width() + (size.width() > 0 ? spacing_ : 0));
        size.setHeight(qMax(size.height(), hint.height()));
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize MyWrap::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void MyWrap::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int MyWrap::place(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rightToLeft = parentWidget() ? parentWidget()->layoutDirection() == Qt::RightToLeft
                                            : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    QList<std::pair<QLayoutItem*, QSize>> line;
    int x = area.left();
    int y = area.top();
    int lineHeight = 0;
    // Places one finished line, moved to the middle when centred.
    const auto flush = [&] {
        // x already stands one spacing past the last item. Items 30 and 40 wide with spacing 3
        // leave x at 76, so 73 is used, and in an area 100 wide the shift is 13.
        const int used = x - spacing_ - area.left();
        const int shift = centered_ ? qMax(0, (area.width() - used) / 2) : 0;
        for (const auto& [item, hint] : line) {
            QRect cell(item->geometry().topLeft(), hint);
            cell.translate(shift, 0);
            // Mirrors the cell within the area: in one spanning 0 to 99, a cell at 0 to 29 moves
            // to 70 to 99.
            if (rightToLeft)
                cell.moveLeft(area.left() + area.right() - cell.right());
            item->setGeometry(cell);
        }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = cellSize(item, area.width());
        // The first item of a line never wraps, which avoids an empty line above it. With width
        // 100 and x at 63, an item 37 wide still fits and one of 38 wraps.
        if (x > area.left() && x + hint.width() > area.left() + area.width()) {
            if (apply)
                flush();
            x = area.left();
            y += lineHeight + spacing_;
            lineHeight = 0;
        }
        if (apply) {
            item->setGeometry(QRect(QPoint(x, y), hint));
            line.append({item, hint});
        }
        x += hint.width() + spacing_;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // The loop flushes a line only when another follows, so the last one is placed here.
    if (apply)
        flush();
    const QMargins margins = contentsMargins();
    return y + lineHeight - area.top() + margins.top() + margins.bottom();
}

QSize MyWrap::cellSize(QLayoutItem* item, int lineWidth) const
{
    // At least 1, because qBound needs its upper limit not to fall below its lower one.
    const int line = qMax(lineWidth, 1);
    if (!itemWidth_)
        return item->sizeHint().boundedTo(QSize(line, QWIDGETSIZE_MAX));
    const int width = qBound(1, itemWidth_(line), line);
    return {width, item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height()};
}
