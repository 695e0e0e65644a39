/*
 * Makes a clickable card of fixed width, with a picture, a bold title and smaller grey lines, over
 * a background it paints itself. The constructor's order matters: the column is filled before its
 * height is measured, and the children exist before the mouse is made to pass through them.
 */
#include "pages/print/PrintCentreTile.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {

constexpr int kWidth = 150;
constexpr qreal kRadius = 12;

} // namespace

PrintCentreTile::PrintCentreTile(const QIcon& icon, const QString& title, const QStringList& lines,
                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
{
    // Not drawn, as paintEvent() paints only the card; the visible title is a label below.
    setText(title);
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 14, 10, 14);
    column->setSpacing(6);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(40, 40));
    picture->setAlignment(Qt::AlignHCenter);
    column->addWidget(picture);
    column->addWidget(new MyText(title, {.align = Qt::AlignHCenter, .bold = true}));
    for (const QString& line : lines)
        column->addWidget(new MyText(line, {.align = Qt::AlignHCenter, .color = MyColors::text_gray(), .size = 12}));
    // Its width is fixed: it is as tall as its wrapped lines at that width, whatever the row
    // beside it asks.
    setMinimumHeight(column->totalHeightForWidth(kWidth));
    // The card takes the tap wherever it lands.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // onTap must hold a function: calling an empty one throws.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void PrintCentreTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Drawn in by 1 on each side, so the outline, centred on the path, is not cut at the widget's
    // edge.
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    painter.fillPath(card, underMouse() ? MyColors::bg_light() : MyColors::bg_white());
    painter.setPen(QPen(MyColors::hint(), 1));
    painter.drawPath(card);
}
