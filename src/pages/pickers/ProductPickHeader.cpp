#include "pages/pickers/ProductPickHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"

namespace {
constexpr int kArrowSize = 20;
}

ProductPickHeader::ProductPickHeader(const ProductPickHeaderOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    const QColor text = options_.expanded ? MyColors::text_always_black() : options_.closedText;

    auto* row = new QHBoxLayout(this);
    // Layout margins are absolute: the stripe and the indent are on the right.
    row->setContentsMargins(12, 10, 12 + kStripeWidth + options_.indent, 10);
    row->setSpacing(8);
    auto* arrow = new QLabel;
    const QIcon icon = options_.expanded ? MyIcons::chevron_up(text, kArrowSize) : MyIcons::chevron_down(text, kArrowSize);
    arrow->setPixmap(TintedIcon::pixmap(icon, text, kArrowSize));
    row->addWidget(arrow);
    title_ = new MyText(options_.title, {.bold = true, .color = text, .height = 1.3, .size = 14});
    row->addWidget(title_, 1);
    if (options_.checkAll) {
        MyCheckBoxOptions box{.title = QStringLiteral("همه")};
        // On the filled ground the box is drawn in the title's colour, its tick in the ground's.
        if (!options_.expanded) {
            box.color = text;
            box.checkColor = options_.color;
        }
        check_ = new MyCheckBox(*options_.checkAll, options_.onCheckAll, box);
        row->addWidget(check_, 0, Qt::AlignVCenter);
    }
}

void ProductPickHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MyColors::bg_white());
    // The header starts after its indent and its stripe stands on its right, whatever the direction.
    const QRect header(0, 0, width() - options_.indent, height());
    if (!options_.expanded)
        painter.fillRect(header, options_.color);
    painter.fillRect(QRect(0, height() - 1, width(), 1), MyColors::bg_light());
    painter.fillRect(QRect(header.right() + 1 - kStripeWidth, 0, kStripeWidth, height()), options_.color);
}

void ProductPickHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && options_.onToggle) {
        options_.onToggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
