/*
 * Builds one picker row from its options and paints its ground itself. The constructor creates
 * child widgets just for the parts the options ask for, and the pointers to the others stay null.
 * The tile keeps its own copy of the options, because painting reads the highlight and stripe, and
 * a tap reads its callback, long after construction.
 */
#include "pages/pickers/PickTile.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

namespace {
constexpr int kPictureSide = 45;
}

PickTile::PickTile(const PickTileOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    const QColor textColor = options_.highlight ? MyColors::red() : MyColors::text_black();

    // With an indent of 20 the right margin is 12 + 3 + 20 = 35, so the content clears the stripe.
    auto* row = new QHBoxLayout(this);
    // Layout margins are absolute: the stripe and the indent are on the right.
    row->setContentsMargins(12, 8, 12 + kStripeWidth + options_.indent, 8);
    row->setSpacing(10);
    auto* picture = new MyImageView(options_.imagePath, {.icon = options_.icon, .size = kPictureSide});
    // A tap on the picture is a tap on the row.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    if (options_.aboveTitle != nullptr)
        column->addWidget(options_.aboveTitle);
    title_ = new MyText(options_.title, {.bold = true, .color = textColor, .height = 1.3});
    column->addWidget(title_);
    if (!options_.details.isEmpty()) {
        details_ = new MyText(options_.details, {.color = textColor, .height = 1.3, .size = options_.detailsSize});
        column->addWidget(details_);
    }
    if (!options_.details2.isEmpty()) {
        details2_ = new MyText(options_.details2, {.color = textColor, .height = 1.3, .size = 13});
        column->addWidget(details2_);
    }
    row->addLayout(column, 1);

    if (options_.button != nullptr)
        row->addWidget(options_.button, 0, Qt::AlignVCenter);
    // An optional holding false still gets a box, unticked; an empty one means no box.
    if (options_.checked) {
        check_ = new MyCheckBox(*options_.checked, options_.onChecked);
        row->addWidget(check_, 0, Qt::AlignVCenter);
    }
}

void PickTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), options_.highlight ? MyColors::bg_gray() : MyColors::bg_white());
    // A thin rule under the row; the stripe along the right edge, whatever the direction.
    painter.fillRect(QRect(0, height() - 1, width(), 1), MyColors::bg_light());
    // Painted after the rule, so the stripe keeps its colour down to the last pixel line. On a
    // tile 300 wide it covers x 297 to 299.
    if (options_.stripe)
        painter.fillRect(QRect(width() - kStripeWidth, 0, kStripeWidth, height()), *options_.stripe);
}

void PickTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the tile, so dragging off it before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && options_.onTap) {
        options_.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
