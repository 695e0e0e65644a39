/*
 * Builds the widget for one entry of an item search list, laid out from right to left with
 * picture, name and an optional button. The picture is loaded from the image folder by the entry's
 * type and id, with a box icon in its place when there is none. The row handles no click itself:
 * it only lets clicks on the name through.
 */
#include "pages/list_maker/ItemSuggestions.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "pages/list_maker/ListMakerState.h"

namespace {

constexpr int kPicture = 30;

QLabel* picture(const AllStruct& entry)
{
    const QString prefix = entry.type == u"sku" ? SKU::preImageName : Product::preImageName;
    // The file name is the type's prefix followed by the id, so an entry with id 42 ends in
    // "42.jpg".
    const QString file = G::imgDir() + prefix + QString::number(entry.id) + QStringLiteral(".jpg");
    auto* label = new QLabel;
    label->setFixedSize(kPicture, kPicture);
    const QPixmap stored = QFileInfo::exists(file) ? QPixmap(file) : QPixmap();
    // A null pixmap stands for a missing file as well as for one that cannot be decoded. Both show
    // the icon at 30 - 6 = 24 pixels.
    label->setPixmap(stored.isNull() ? MyIcons::box(MyColors::hint(), kPicture - 6).pixmap(kPicture - 6)
                                     : stored.scaled(kPicture, kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QWidget* ItemSuggestions::row(const AllStruct& entry, std::function<void()> onMore)
{
    auto* row = new QWidget;
    row->setLayoutDirection(Qt::RightToLeft);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 2, 8, 2);
    line->setSpacing(8);
    line->addWidget(picture(entry));
    auto* name = new MyText(entry.name, {.height = 1.2, .size = 14});
    // Clicks on the name fall through to the row beneath it, so that the text does not swallow
    // them.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    if (onMore) {
        auto* more = new MyIconButtonSmall(std::move(onMore));
        more->setObjectName(QStringLiteral("itemMore"));
        line->addWidget(more);
    }
    return row;
}
