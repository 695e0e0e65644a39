/*
 * Shows hints as rows of icon and text on a rounded, tinted ground. The constructor builds the
 * rows through hintLine, and paintEvent fills the ground behind them; both use kOuter, so the
 * content stays inside the painted shape.
 */
#include "kit/MyHelpBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

namespace {
constexpr int kOuter = 6;

QWidget* hintLine(const QIcon& icon, const QString& text, Qt::Alignment iconAlign, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* glyph = new QLabel(line);
    glyph->setContentsMargins(8, 4, 8, 4);
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_black(), 14));
    row->addWidget(glyph, 0, iconAlign);
    row->addWidget(new MyText(text, {.size = 13}, line), 1);
    return line;
}
}  // namespace

MyHelpBox::MyHelpBox(const MyHelpBoxOptions& options, QWidget* parent) : QFrame(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kOuter + 8, kOuter + 8, kOuter + 8, kOuter + 8);
    column->setSpacing(4);
    // A list that is given but empty still counts: the box then has no rows and does not fall back
    // to text.
    if (options.lines) {
        for (const QString& line : *options.lines)
            column->addWidget(hintLine(options.icon, line, Qt::AlignVCenter, this));
        return;
    }
    // Aligned to the top, the icon stays by the start of a text taller than itself.
    column->addWidget(hintLine(options.icon, options.text, Qt::AlignTop, this));
}

// Replaces QFrame's own painting, so a frame style set on the box would not show.
void MyHelpBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = MyColors::green();
    tint.setAlphaF(0.1);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(kOuter, kOuter, -kOuter, -kOuter), 10, 10);
    painter.fillPath(shape, tint);
}
