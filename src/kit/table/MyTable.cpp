/*
 * Shows rows of strings as a grid of text labels and paints the coloured bands and the rounded
 * border behind them. The constructor creates the labels and keeps them by row in cells_;
 * paintEvent reads their laid-out geometry to find how high each band is. Both take a row's colour
 * from background(), so the text colour chosen at construction fits the band painted later.
 */
#include "kit/table/MyTable.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {
constexpr qreal kRadius = 6;
} // namespace

MyTable::MyTable(const QList<QStringList>& rows, QWidget* parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // Maximum makes the size hint the upper limit, so a layout with room to spare does not stretch
    // the table.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(this);
    // The hairline border sits in the margin, the cells meet without gaps.
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    for (int r = 0; r < rows.size(); ++r) {
        const QColor ground = background(r);
        const QColor text = MyColors::isColorDark(ground) ? MyColors::text_always_white() : MyColors::text_black();
        QList<MyText*> line;
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* cell = new MyText(rows.at(r).at(c), {.color = text, .height = 0}, this);
            cell->setWordWrap(false);
            cell->setContentsMargins(4, 1, 4, 1);
            grid->addWidget(cell, r, c);
            line << cell;
        }
        cells_ << line;
    }
}

QColor MyTable::background(int row)
{
    if (row == 0)
        return MyColors::green();
    return row % 2 == 1 ? MyColors::bg_light() : MyColors::bg_gray();
}

MyText* MyTable::cell(int row, int column) const
{
    return cells_.value(row).value(column);
}

void MyTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px pen on whole pixels: at a width of 100 the outline
    // runs from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, MyColors::bg_white());
    painter.save();
    painter.setClipPath(shape);
    for (int r = 0; r < cells_.size(); ++r) {
        // A row's ground runs across the whole table, short rows included.
        int top = height();
        int bottom = 0;
        for (const MyText* cell : cells_.at(r)) {
            top = std::min(top, cell->geometry().top());
            bottom = std::max(bottom, cell->geometry().bottom() + 1);
        }
        // QRect::bottom() is the last row inside, hence the 1 added above: a cell at top 1 with
        // height 20 gives bottom 21. A row without cells keeps bottom 0 and is skipped.
        if (bottom > top)
            painter.fillRect(QRectF(box.left(), top, box.width(), bottom - top), background(r));
    }
    // The clip has to be gone before the outline is drawn, or it would cut off the outer half of
    // the stroke.
    painter.restore();
    painter.setPen(QPen(MyColors::text_gray(), 1));
    painter.drawPath(shape);
}
