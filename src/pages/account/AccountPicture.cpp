/*
 * Paints a picture file, or a grey disc with a glyph, into a round transparent pixmap and shows it
 * as the label's content. The constructor and reload() share this path, with cached() supplying
 * the file.
 */
#include "pages/account/AccountPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/TintedIcon.h"

namespace {

QPixmap cached(const QString& path)
{
    QPixmap picture;
    // An empty path gives a null pixmap, which reload() takes as no picture. A failed load is not
    // cached, so the next reload() tries the file again.
    if (path.isEmpty() || QPixmapCache::find(path, &picture))
        return picture;
    if (picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace

AccountPicture::AccountPicture(const QString& path, int size, QWidget* parent)
    : QLabel(parent)
    , path_(path)
    , size_(size)
{
    setFixedSize(size, size);
    reload();
}

void AccountPicture::reload()
{
    const QPixmap picture = cached(path_);
    hasPicture_ = !picture.isNull();
    QPixmap round(size_, size_);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, size_, size_));
    painter.setClipPath(circle);
    if (hasPicture_) {
        // Scaled to cover the circle, its middle kept.
        const QPixmap cover = picture.scaled(size_, size_, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // A 200x100 picture at size 50 becomes 100x50 and is drawn at x = -25, so both sides are
        // cut equally.
        painter.drawPixmap((size_ - cover.width()) / 2, (size_ - cover.height()) / 2, cover);
    } else {
        painter.fillPath(circle, MyColors::bg_gray());
        const int glyph = size_ / 2;
        painter.drawPixmap((size_ - glyph) / 2, (size_ - glyph) / 2,
                           TintedIcon::pixmap(MyIcons::person(Qt::black, glyph), MyColors::text_gray(), glyph));
    }
    painter.end();
    setPixmap(round);
}
