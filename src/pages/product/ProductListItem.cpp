/*
 * Shows one product in the list, either as a flat row or as a rounded card. The constructor builds
 * the whole layout from the product and the options; afterwards only the options are kept, for the
 * mouse, menu and paint handlers. The product itself is not stored, so a changed product needs a
 * new widget.
 */
#include "pages/product/ProductListItem.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/SearchEngin.h"
#include "core/Test.h"
#include "data/product/ProductCategory.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"

namespace {

// TYPE 1 is labelled as a made product in green, and any other value as raw material in silver.
// Search matches are marked in the name before it is made bold.
QWidget* kindAndName(const Product_i& product, const QString& search)
{
    const bool made = product.TYPE == 1;
    auto* kind = new MyTag(made ? QStringLiteral("محصول") : QStringLiteral("مواد اولیه"),
                           {.type = 2, .bg_color = made ? MyColors::green() : MyColors::silver()});
    auto* name = new MyText(Test::bold(SearchEngin::markMatches(product.NAME, search)), {.height = 1.2});
    return MyWrap::row({kind, name}, {.spacing = 6});
}

} // namespace

ProductListItem::ProductListItem(const Product_i& product, const ProductListItemOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    // The identifier goes into the object name, so product 42 can be found as product_42.
    setObjectName(QStringLiteral("product_%1").arg(product.ID));
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(new MyImageView(Img::imagePath(Product::preImageName, product.ID),
                                   {.icon = MyIcons::box(MyColors::text_gray()), .size = options.card ? 64 : 50}),
                   0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    if (options.showCategory) {
        // Both builders return null for a product without a group or tags, and then nothing is
        // added to the column.
        if (QWidget* group = ProductCategory::getGroupWidget(product.MAIN_GROUP, product.SUB_GROUP, {.group_clickable = true}))
            texts->addWidget(group, 0, Qt::AlignLeading);
        if (QWidget* tags = ProductCategory::getTagsWidget(product.TAGS, {.clickable = true, .showCloseIcon = false}))
            texts->addWidget(tags);
    }
    texts->addWidget(kindAndName(product, options.search));
    for (const QString& line : options.lines)
        texts->addWidget(new MyText(line, {.height = 1.2, .size = 13}));
    // Takes up spare height, so the texts stay at the top beside the picture.
    texts->addStretch();
    row->addLayout(texts, 1);

    if (options.onMenu) {
        auto* menu = new MyIconButtonSmall(options.onMenu, MyIcons::more(MyColors::text_gray(), 20), this);
        menu->setObjectName(QStringLiteral("productMenu"));
        menu->setToolTip(QStringLiteral("بیشتر"));
        row->addWidget(menu, 0, Qt::AlignTop);
    }
}

void ProductListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the widget, so pressing, dragging off and letting go does
    // nothing. The base handler runs after onTap, so the callback must not delete this widget
    // directly.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && options_.onTap)
        options_.onTap();
    QWidget::mouseReleaseEvent(event);
}

void ProductListItem::contextMenuEvent(QContextMenuEvent* event)
{
    if (options_.onMenu) {
        options_.onMenu();
        event->accept();
    }
}

// The card is inset by 4 on each side, so a widget of 200 by 100 shows a card of 192 by 92. A row
// fills its whole area, and the pen is set only after the fill, so that just the bottom line is
// drawn.
void ProductListItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColors::bg_white());
    if (options_.card) {
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 12, 12);
        return;
    }
    painter.drawRect(rect());
    painter.setPen(MyColors::bg_gray());
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}
