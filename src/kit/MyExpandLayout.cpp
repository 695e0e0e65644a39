#include "kit/MyExpandLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "kit/AnimatedClipRect.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"

namespace {
constexpr int kOuter = 8;        // the section's space to its surroundings
constexpr int kBarHeight = 48;   // a compact one-line bar
constexpr int kArrowInset = 12;
constexpr int kOpenDuration = 200;
constexpr int kArrowSize = 24;

// A plain ground in one colour for a child of a colour-managed section.
QWidget* onGround(QWidget* child, const QColor& color)
{
    auto* cell = new QWidget;
    MyColors::setBackground(cell, color);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return cell;
}
} // namespace

MyExpandLayout::MyExpandLayout(const QList<QWidget*>& children, const QString& title,
                               const MyExpandLayoutOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , bgColor_(options.bg_color.value_or(MyColors::bg_light()))
    , headColor_(options.head_color.value_or(MyColors::color_primary_dark()))
    , titleColor_(options.title_color.value_or(MyColors::color_attention()))
{
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kOuter, kOuter, kOuter, kOuter);
    column->setSpacing(0);
    column->addWidget(buildBar(title));
    clip_ = new AnimatedClipRect(buildContent(children), options_.initialStateOpen, kOpenDuration, this);
    column->addWidget(clip_);
    showArrow();
}

QWidget* MyExpandLayout::buildBar(const QString& title)
{
    bar_ = new QWidget(this);
    bar_->setMinimumHeight(kBarHeight);
    bar_->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(bar_);
    // Right to left: the arrow at the right edge, the title beside it, "more" at the far left.
    row->setContentsMargins(4, 0, kArrowInset, 0);
    row->setSpacing(8);
    arrow_ = new QLabel(bar_);
    row->addWidget(arrow_);
    // The font's own line height keeps the title centred on the bar.
    title_ = new MyText(title, {.bold = true, .color = titleColor_, .height = 0, .size = 13}, bar_);
    row->addWidget(title_, 1);
    if (options_.rightBtnWork) {
        more_ = new MyIconButtonSmall(options_.rightBtnWork, MyIcons::more(titleColor_), bar_);
        row->addWidget(more_);
    }
    return bar_;
}

QWidget* MyExpandLayout::buildContent(const QList<QWidget*>& children)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // 2 of space at the sides and 1 below the content's ground; 2 before the children, 10 after.
    column->setContentsMargins(2, 2, 2, 1 + 10);
    column->setSpacing(0);
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget* child = children.at(i);
        const qsizetype first = children.indexOf(child);
        if (child == nullptr || first != i)
            continue;
        if (!options_.manage_color) {
            column->addWidget(child);
            continue;
        }
        column->addWidget(onGround(child, first % 2 == 1 ? MyColors::bg_light() : MyColors::bg_white()));
    }
    return content;
}

bool MyExpandLayout::isOpen() const
{
    return clip_->isOpen();
}

void MyExpandLayout::toggle()
{
    const bool open = !isOpen();
    clip_->setOpen(open);
    showArrow();
    if (options_.onExpansionChanged)
        options_.onExpansionChanged(open);
}

void MyExpandLayout::showArrow()
{
    const QIcon arrow = isOpen() ? MyIcons::chevron_up(titleColor_, kArrowSize) : MyIcons::chevron_down(titleColor_, kArrowSize);
    arrow_->setPixmap(TintedIcon::pixmap(arrow, titleColor_, kArrowSize));
}

bool MyExpandLayout::onBar(const QMouseEvent* event) const
{
    return event->button() == Qt::LeftButton && bar_->geometry().contains(event->position().toPoint());
}

// The press is taken too, so that nothing around the section acts on a tap on its bar.
void MyExpandLayout::mousePressEvent(QMouseEvent* event)
{
    if (!onBar(event))
        QWidget::mousePressEvent(event);
}

void MyExpandLayout::mouseReleaseEvent(QMouseEvent* event)
{
    if (!onBar(event)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    toggle();
}

void MyExpandLayout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = options_.radios;
    QPainterPath section;
    section.addRoundedRect(QRectF(rect()).adjusted(kOuter, kOuter, -kOuter, -kOuter), radius, radius);
    painter.fillPath(section, headColor_);
    if (clip_->height() <= 0)
        return;

    // The content's ground: square at the top, its lower corners rounded inside the section's.
    const QRectF ground = QRectF(clip_->geometry()).adjusted(2, 0, -2, -1);
    const qreal inner = qMin(qMax<qreal>(radius - 1, 0), ground.height() / 2);
    QPainterPath content;
    content.setFillRule(Qt::WindingFill);
    content.addRoundedRect(ground, inner, inner);
    content.addRect(ground.adjusted(0, 0, 0, -inner));
    painter.fillPath(content.simplified(), bgColor_);
}
