/*
 * Builds the widgets that stand for a stored record: a round picture, the picture with a name
 * beside it, the information block and the change popup. The picture comes from an image file
 * named after the table and id, and circlePixmap() turns it into a 24 pixel circle or falls back
 * to an icon. getCircleImageByName() builds on getCircleImage() and fixes the size again for its
 * own margins.
 */
#include "data/Tables.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/login/Login.h"
#include "data/G.h"
#include "kit/ChangePopup.h"
#include "kit/DocInformation.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

constexpr int kCircleRadius = 12;

// A table other than the two named here gets the person icon, so an unknown name still shows
// something.
QIcon iconOf(const QString& table, const QColor& color, int size)
{
    if (table == u"product")
        return MyIcons::shopping_cart(color, size);
    if (table == u"fund_acc")
        return MyIcons::bank(color, size);
    return MyIcons::person(color, size);
}

// The circle: the picture scaled to cover it, else the kind's icon on a plain ground.
QPixmap circlePixmap(const QString& table, const QString& file)
{
    constexpr int diameter = 2 * kCircleRadius;
    // Kept apart from the decoded picture: a file that exists but cannot be read gets a different
    // ground and icon colour than no file at all.
    const bool hasFile = QFileInfo::exists(file);
    const QImage picture = hasFile ? QImage(file) : QImage();
    QPixmap pixmap(diameter, diameter);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, diameter, diameter);
    // Clipping keeps the fill and the picture inside the circle; the corners stay transparent from
    // the first fill.
    painter.setClipPath(circle);
    painter.fillRect(pixmap.rect(), hasFile ? MyColors::color_attention() : MyColors::bg_white());
    if (!picture.isNull()) {
        // Expanding keeps the proportions and leaves no gap. A 200x100 picture becomes 48x24 and
        // is drawn at x = (24 - 48) / 2 = -12, so 12 pixels are cut off on each side.
        const QImage cover = picture.scaled(diameter, diameter, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint((diameter - cover.width()) / 2, (diameter - cover.height()) / 2), cover);
        return pixmap;
    }
    // A file that cannot be decoded shows the icon on the picture's ground.
    const QColor iconColor = hasFile ? MyColors::text_always_white() : MyColors::green();
    constexpr int iconSize = 16;
    const QIcon icon = iconOf(table, iconColor, iconSize);
    const int offset = (diameter - iconSize) / 2;
    icon.paint(&painter, QRect(offset, offset, iconSize, iconSize));
    return pixmap;
}

} // namespace

QLabel* Tables::getCircleImage(const QString& table, qint64 id, const CircleImageOptions& options, QWidget* parent)
{
    // Id -1 stands for the program's own profile and has a file of its own; id 7 of person reads
    // person_7.jpg in the image folder.
    const QString file = id == -1 ? G::PROFILE() : G::imgDir() + table + u'_' + QString::number(id) + QStringLiteral(".jpg");
    auto* label = new QLabel(parent);
    label->setPixmap(circlePixmap(table, file));
    label->setContentsMargins(options.padding, options.padding, options.padding, options.padding);
    // Comes after the margins because the size hint includes them: a padding of 4 gives 24 + 2 * 4
    // = 32 pixels a side.
    label->setFixedSize(label->sizeHint());
    return label;
}

QWidget* Tables::getCircleImageByName(qint64 id, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* picture = getCircleImage(QStringLiteral("person"), id, {.padding = 0}, row);
    picture->setContentsMargins(0, 2, 0, 2);
    // The label was already fixed at 24x24, so the new margins need a new fixed size, 24x28;
    // without it they would eat into the picture.
    picture->setFixedSize(picture->sizeHint());
    layout->addWidget(picture);
    const QString name = id == -1 ? Login::getLoginStoreName() : getStringValue(QStringLiteral("person"), QStringLiteral("name"), id);
    layout->addWidget(new MyText(name, {.bold = true}, row));
    // Maximum stops the row from growing past its content, which keeps the name next to the
    // picture.
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return row;
}

QWidget* Tables::createDocInformation(const QString& table, qint64 id)
{
    return new DocInformation(table, id);
}

void Tables::showChangePopup(const QString& table, qint64 id)
{
    ChangePopup::show(table, id);
}
