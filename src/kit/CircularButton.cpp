/*
 * Draws a fixed-size round button by hand: the constructor takes the icon, tooltip and click
 * action, and paintEvent paints the disc and then the glyph over it.
 */
#include "kit/CircularButton.h"

#include <QPainter>

#include "kit/MyColors.h"

namespace {
constexpr int kIconSide = 24;
}

CircularButton::CircularButton(const QIcon& icon, const QString& toolTip, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
{
    setIcon(icon);
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kDiameter, kDiameter);
    // An empty action is left unconnected, so a click then calls nothing.
    if (action)
        connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QSize CircularButton::sizeHint() const
{
    return {kDiameter, kDiameter};
}

void CircularButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor ground = MyColors::color_attention();
    if (isDown())
        ground = ground.darker(115);
    painter.setBrush(ground);
    // The one-pixel inset keeps the smoothed edge inside the widget: a 56 side gives a 54 disc.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // Centres the glyph: (56 - 24) / 2 = 16 pixels in from each side.
    const QRect glyph((width() - kIconSide) / 2, (height() - kIconSide) / 2, kIconSide, kIconSide);
    icon().paint(&painter, glyph);
}
