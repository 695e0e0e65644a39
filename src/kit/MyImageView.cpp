/*
 * Draws a square picture view and, in edit mode, replaces its picture from a chosen or dropped
 * file. Painting tries its sources in order: the bytes held in memory, the bare frame for an empty
 * path, the file at the path, and last a placeholder, which also asks save_img for a fetch. Once
 * an answer is kept, the view repaints and finds the file or the recorded stamp. Picked and
 * dropped files both go through takeFile and _loadToCrop to the crop page, whose result becomes
 * the new bytes or path. Framed pictures are shared between views through the global QPixmapCache.
 */
#include "kit/MyImageView.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/G.h"
#include "data/utils/LogoUtils.h"
#include "kit/ActivityViewImageFullScreen.h"
#include "kit/DisplayPrefs.h"
#include "kit/FileDialogs.h"
#include "kit/MyColors.h"
#include "kit/MyCrop2.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/PictureDecoder.h"
#include "kit/TintedIcon.h"
#include "net/CustomHttpClient.h"

namespace {

// Picture names whose fetch is under way: each drawing of a missing picture asks, and
// only the first may reach the server.
QSet<QString>& fetching()
{
    static QSet<QString> names;
    return names;
}

QPixmap cachedPicture(const QString& path)
{
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    picture.load(path);
    // A failed load is not cached, so the next call reads the file again.
    if (!picture.isNull())
        QPixmapCache::insert(path, picture);
    return picture;
}

// The picture scaled to cover the box, centred.
void drawCovering(QPainter& painter, const QRectF& box, const QPixmap& picture)
{
    // The longer side spills over the box: a 400x200 picture in a 50x50 box becomes 100x50, with
    // 25 cut from the left and right. The cutting is left to the caller's clip path.
    const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.drawPixmap(target, picture, picture.rect());
}

} // namespace

MyImageView::MyImageView(const QString& path, const MyImageViewOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , path_(path)
{
    setFixedSize(options_.size, options_.size);
    setAcceptDrops(options_.edit_mode);
    // The same conditions as in mouseReleaseEvent, so the hand appears where a click is acted on.
    setCursor(options_.edit_mode || options_.size >= 100 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (isLogoStamp(path_))
        _loadBase64FromLogo();
}

QSize MyImageView::sizeHint() const
{
    return {options_.size, options_.size};
}

bool MyImageView::isLogoStamp(const QString& path)
{
    return MyCrop2::isLogoStamp(path);
}

// Any path other than LOGO and STAMP is read as the signature, so isLogoStamp must have accepted
// it first. With nothing stored the bytes stay empty and painting goes on to the path.
void MyImageView::_loadBase64FromLogo()
{
    const std::optional<QByteArray> stored = path_ == LogoUtils::LOGO    ? LogoUtils::getLogo()
                                           : path_ == LogoUtils::STAMP ? LogoUtils::getStamp()
                                                                       : LogoUtils::getSign();
    bytes_ = stored.value_or(QByteArray());
    update();
}

QString MyImageView::imageName(const QString& path)
{
    // Either separator may come last. With none, both searches give -1 and the name starts at 0.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    return name.remove(QStringLiteral(".jpg"));
}

void MyImageView::save_img(const QString& path, std::function<void()> stored)
{
    if (path.isEmpty() || path == u"f")
        return;
    const QString name = imageName(path);
    if (fetching().contains(name))
        return;
    // Zero means there is no record version to ask for.
    const qint64 stamp = Img::recordUpdateTime(name);
    if (stamp == 0)
        return;
    // An equal stamp means this version was already answered, even if no file came of it. This is
    // what stops a repaint from asking again.
    const qint64 known = Img::getUpdateTime(name);
    if (known != 0 && known == stamp)
        return;
    // The account is fixed now: a reply after an account switch lands in its own folder.
    const QString userName = Login::getLoginUserName();
    const QString target = G::imgDir({.current_username = userName}) + name + QStringLiteral(".jpg");
    const QString route = QStringLiteral("/app/velmora/img/") + QString::fromLatin1(QUrl::toPercentEncoding(Login::getLoginShopCode()))
                        + u'/' + name + QStringLiteral(".jpg");
    // Entered before the post, so that paints during the wait turn back at the check above.
    fetching().insert(name);
    CustomHttpClient::createCustomClient()->post(
        route, FormFields{},
        [name, stamp, userName, target, stored = std::move(stored)](const HttpReply& reply) {
            fetching().remove(name);
            const bool picture = reply.statusCode == 200 && !reply.body.isEmpty();
            // Other failures leave the stamp alone, so a later paint can ask again. A 404 is a
            // final answer and is recorded like a picture.
            if (!picture && reply.statusCode != 404)
                return;
            if (picture) {
                // cachedPicture looks up by path and would go on serving the old pixmap.
                QPixmapCache::remove(target);
                // A body of minPictureBytes or less is not written, yet its stamp is kept. A
                // failed write returns before the stamp, which leaves the fetch open to another
                // try.
                if (reply.body.size() > Img::minPictureBytes && !Img::writePicture(target, reply.body))
                    return;
            }
            // The stamp belongs to the open account's database.
            if (Login::getLoginUserName() == userName)
                Img::setUpdateTime(name, stamp);
            if (stored)
                stored();
        },
        {.timeoutMs = HttpPostOptions::shortTimeout});
}

void MyImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    _buildImage(painter);
}

void MyImageView::_buildImage(QPainter& painter)
{
    const QRectF box = rect();
    // In a box 50 wide a circle gets 25, drawn as 24 after the reduction below; a square gets 11.
    const qreal radius = options_.circle_mode ? box.width() / 2 : 12;
    QPainterPath frame;
    frame.addRoundedRect(box, qMax<qreal>(0, radius - 1), qMax<qreal>(0, radius - 1));
    QColor ground = MyColors::color_primary();
    ground.setAlphaF(0.3f);
    if (dragOver_)
        ground = MyColors::color_attention();

    // Bytes win over the path, so a fresh crop shows before anything is stored. They are decoded
    // on each paint and bypass the pixmap cache.
    if (!bytes_.isEmpty()) {
        painter.setClipPath(frame);
        painter.fillRect(box, ground);
        QPixmap picture;
        picture.loadFromData(bytes_);
        drawCovering(painter, box, picture);
        return;
    }
    // A list draws the same framed picture or placeholder in row after row: it is made
    // once. Filling through a round clip hands every row's spans to the thread pool.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
    // The frame is the view's own size, which a page may set apart from options_.size.
    const QString frameKey = QStringLiteral("/%1x%2/%3/%4/%5/%6")
                                 .arg(box.width())
                                 .arg(box.height())
                                 .arg(options_.size)
                                 .arg(int(options_.circle_mode))
                                 .arg(ground.rgba())
                                 .arg(ratio);
    // Content runs on a cache miss alone, so whatever changes its look must be part of key or
    // frameKey. The pixmap is made in device pixels, 75x75 for a box of 50 at ratio 1.5, while
    // content still draws in the view's own coordinates.
    const auto framed = [&](const QString& key, const std::function<void(QPainter&)>& content) {
        QPixmap pixmap;
        if (!QPixmapCache::find(key + frameKey, &pixmap)) {
            pixmap = QPixmap((box.size() * ratio).toSize());
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter inside(&pixmap);
            inside.setRenderHints(painter.renderHints());
            inside.setClipPath(frame);
            inside.fillRect(box, ground);
            content(inside);
            // Painting must be over before the cache takes its copy.
            inside.end();
            QPixmapCache::insert(key + frameKey, pixmap);
        }
        painter.drawPixmap(box.topLeft(), pixmap);
    };
    if (path_.isEmpty()) {
        framed(QStringLiteral("frame"), [](QPainter&) {});
        return;
    }
    if (QFile::exists(path_)) {
        const QPixmap picture = cachedPicture(path_);
        // A picture read again (a new one stored) has a new key.
        framed(QStringLiteral("picture/%1").arg(picture.cacheKey()),
               [&](QPainter& inside) { drawCovering(inside, box, picture); });
        return;
    }
    // The reply can arrive after the view is gone.
    QPointer<MyImageView> self(this);
    save_img(path_, [self] {
        if (self)
            self->update();
    });
    // A third of the view, 16 for a size of 50, and at least 1 so that the glyph is never asked
    // for at zero size.
    const int side = qMax(1, options_.size / 3);
    const QIcon icon = options_.icon.isNull() ? MyIcons::add_photo(Qt::black, side) : options_.icon;
    framed(QStringLiteral("placeholder/%1").arg(icon.cacheKey()), [&](QPainter& inside) {
        const QPixmap glyph = TintedIcon::pixmap(icon, MyColors::text_always_white(), side);
        inside.drawPixmap(QRectF((box.width() - side) / 2, (box.height() - side) / 2, side, side), glyph, glyph.rect());
    });
    // Drawn outside the cached pixmap: frameKey does not hold edit_mode, so views with and without
    // the caption can share one placeholder.
    if (options_.edit_mode) {
        painter.setClipPath(frame);
        painter.setPen(MyColors::text_always_white());
        painter.setFont(DisplayPrefs::font(12, 700));
        painter.drawText(box.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("افزودن تصویر"));
    }
}

void MyImageView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the view cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (options_.edit_mode)
        _pickImage();
    else if (options_.size >= 100)
        openImageInPopup();
}

void MyImageView::openImageInPopup()
{
    if (QFile::exists(path_) && MyNavi::navi() != nullptr)
        MyNavi::navi()->push(new ActivityViewImageFullScreen(path_));
}

void MyImageView::_pickImage()
{
    QPointer<MyImageView> self(this);
    FileDialogs::open(window(), {.filter = FileDialogs::imageFilter()}, [self](const QString& file) {
        if (self)
            self->takeFile(file);
    });
}

void MyImageView::takeFile(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return;
    _loadToCrop(source.readAll());
}

void MyImageView::_loadToCrop(const QByteArray& bytes)
{
    if (bytes.isEmpty() || MyNavi::navi() == nullptr)
        return;
    // Checked before the cache is cleared and the crop page opens, so a refused picture leaves the
    // view as it was.
    const QString problem = PictureDecoder::check(bytes);
    if (!problem.isEmpty()) {
        MyPopup::message(S::error(), {.desc = problem});
        return;
    }
    // A picture replaced under the same name must be read again.
    QPixmapCache::clear();
    QPointer<MyImageView> self(this);
    // The result holds either PNG bytes, kept in memory, or the path of a picture.
    MyNavi::navi()->push(new MyCrop2(path_, bytes, [self](const MyCrop2::Result& result) {
        if (self == nullptr)
            return;
        if (const auto* png = std::get_if<QByteArray>(&result))
            self->bytes_ = *png;
        else
            self->path_ = std::get<QString>(result);
        // Set before finishWorkAfterCrop runs, so a callback that reads pick() already sees the
        // change.
        self->changed_ = true;
        self->update();
        if (self->options_.finishWorkAfterCrop)
            self->options_.finishWorkAfterCrop();
    }, largestSide));
}

void MyImageView::setDragOver(bool over)
{
    dragOver_ = over;
    update();
}

void MyImageView::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here Qt delivers no drop to the view.
    if (!options_.edit_mode || !event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragOver(true);
}

void MyImageView::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragOver(false);
}

void MyImageView::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight is cleared here, ahead of the checks
    // that may refuse the file.
    setDragOver(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!options_.edit_mode || urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    takeFile(urls.first().toLocalFile());
}
