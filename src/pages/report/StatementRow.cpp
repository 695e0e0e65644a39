/*
 * Paints one table line by hand and turns clicks on it into the two callbacks of its options.
 * Painting and hit testing both take their rectangles from column() and menuRect(), so a column
 * that moves takes its click area along. hasActions() gates a data row's pointer shape, its ⋮ mark
 * and both callbacks, while a header line answers only a tap on its time title.
 */
#include "pages/report/StatementRow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {

constexpr int kStripRight = 5;
constexpr int kStripLeft = 3;
constexpr int kMargin = 4;

void paintText(QPainter& painter, const QRect& box, const QString& text, int size)
{
    if (text.isEmpty())
        return;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setHtml(MyText::toHtml(text, {.align = Qt::AlignCenter, .height = 1.1, .size = size}));
    document.setTextWidth(box.width());
    // Centres the text vertically, but a text taller than the box starts at the box's top and is
    // cut at the bottom: 80 in a height of 65 gives max(0, -7) = 0.
    const int top = box.top() + std::max(0, (box.height() - int(document.size().height())) / 2);
    painter.save();
    painter.translate(box.left(), top);
    document.drawContents(&painter, QRectF(0, 0, box.width(), box.height()));
    painter.restore();
}

} // namespace

StatementRow::StatementRow(StatementCells::Row cells, Options options, QWidget* parent)
    : QWidget(parent), cells_(std::move(cells)), options_(std::move(options))
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedHeight(options_.header ? kHeaderHeight : kHeight);
    setObjectName(options_.header ? QStringLiteral("statementHeader") : QStringLiteral("statementRow"));
    if (options_.header || hasActions())
        setCursor(Qt::PointingHandCursor);
}

QSize StatementRow::sizeHint() const
{
    return {450, height()};
}

QRect StatementRow::column(int i) const
{
    const int inner = width() - kStripRight - kStripLeft - kMenuWidth;
    // At a width of 450, inner is 410 and the shared columns split 360: 90 each with five columns,
    // 120 each with four. Column 3 of five then starts at 395 - 270 = 125, and column 4 at 35,
    // right beside the menu's 3 to 34.
    const int shared = (inner - kTypeWidth) / (columnCount() - 1);
    const int right = width() - kStripRight;
    if (i == 0)
        return {right - kTypeWidth, 0, kTypeWidth, height()};
    return {right - kTypeWidth - i * shared, 0, shared, height()};
}

QRect StatementRow::timeRect() const
{
    return column(3);
}

QRect StatementRow::menuRect() const
{
    return {kStripLeft, 0, kMenuWidth, height()};
}

void StatementRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!options_.header) {
        const QRectF card = QRectF(rect()).adjusted(1, 2, -1, -2);
        QPainterPath shape;
        shape.addRoundedRect(card, 8, 8);
        painter.fillPath(shape, MyColors::bg_white());
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(card.right() - kStripRight, card.top(), kStripRight, card.height()), cells_.strip);
        painter.fillRect(QRectF(card.left(), card.top(), kStripLeft, card.height()), cells_.strip);
        painter.restore();
    }
    const int size = options_.header ? 12 : 13;
    const QStringList texts{cells_.type, cells_.amount, cells_.value, cells_.time, cells_.last};
    // The list holds five texts either way; with four columns the loop ends before cells_.last, so
    // that text is not drawn.
    for (int i = 0; i < columnCount(); ++i)
        paintText(painter, column(i).adjusted(kMargin, 0, -kMargin, 0), texts.at(i), i == 3 ? 11 : size);
    if (hasActions())
        paintText(painter, menuRect(), QStringLiteral("⋮"), 18);
}

void StatementRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (options_.header) {
        if (timeRect().contains(event->position().toPoint()) && options_.onTap)
            options_.onTap();
        return;
    }
    if (!hasActions())
        return;
    // Whatever lies outside the menu button counts as the row's tap.
    const auto& action = menuRect().contains(event->position().toPoint()) ? options_.onMenu : options_.onTap;
    if (action)
        action();
}

void StatementRow::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even when the row has no actions, so the right-click does not travel on to the
    // parent widget.
    event->accept();
    if (hasActions() && options_.onMenu)
        options_.onMenu();
}
