/*
 * Holds the view as a centre in world pixels plus a zoom and a rotation, and paints the map tiles
 * around it. Painting drives the loading: drawTiles passes each tile absent from the cache to
 * request, and a good reply stores its image and calls update, which paints again. Moves, drags
 * and zooms go through setWorldCenter, which fits the centre into the world of the current zoom,
 * so zoom_ has to be set before it. toScreen and fromScreen turn by the same angle in opposite
 * directions.
 */
#include "kit/location/TileMapView.h"

#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "net/MapHosts.h"

namespace {

// About forty screenfuls of tiles (a quarter of a megabyte each).
constexpr int kCachedTiles = 160;
const QColor kGround(0xE0, 0xE0, 0xE0);
const QColor kDotBlue(0x21, 0x96, 0xF3);
// Web Mercator stops short of the poles.
constexpr double kMaxLatitude = 85.05112878;

// One key names a tile in the cache and in the pending and failed sets, so all three have to be
// asked with the wrapped column.
QString tileKey(int z, int x, int y)
{
    return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
}

// The position as a fraction of the world square (0..1 on both axes).
QPointF unitOf(const GeoPosition& position)
{
    const double latitude = std::clamp(position.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180;
    const double x = (position.longitude + 180.0) / 360.0;
    // Latitude 0 gives 0.5 and the two limits give 0 at the top and 1 at the bottom. Without the
    // clamp above, y would leave that range near the poles.
    const double y = (1.0 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2.0;
    return {x, y};
}

// The inverse of unitOf: y 0.5 makes sinh(0), so latitude 0, and x 0.5 gives longitude 0.
GeoPosition positionOf(const QPointF& unit)
{
    const double longitude = unit.x() * 360.0 - 180.0;
    const double latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * unit.y()))) * 180.0 / std::numbers::pi;
    return {latitude, longitude};
}

} // namespace

TileMapView::TileMapView(QWidget* parent)
    : QWidget(parent)
    , tiles_(kCachedTiles)
{
    setLayoutDirection(Qt::RightToLeft);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 60);
    moveTo({35.6892, 51.389}, zoom_);
}

double TileMapView::worldSize() const
{
    // The world is 2^zoom tiles wide: at zoom 13 that is 8192 * 256 = 2097152 pixels.
    return tileSize * std::pow(2.0, zoom_);
}

GeoPosition TileMapView::center() const
{
    return positionOf(worldCenter_ / worldSize());
}

void TileMapView::setWorldCenter(QPointF world)
{
    // fmod keeps the sign of its input, so x needs two passes: at zoom 2 the size is 1024, and -10
    // stays -10, becomes 1014 once the size is added, and the outer fmod keeps it below 1024.
    const double size = worldSize();
    // Across the date line the world repeats; above and below it ends.
    world.setX(std::fmod(std::fmod(world.x(), size) + size, size));
    world.setY(std::clamp(world.y(), 0.0, size));
    worldCenter_ = world;
}

void TileMapView::moveTo(const GeoPosition& center, int zoom)
{
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    setWorldCenter(unitOf(center) * worldSize());
    update();
    Q_EMIT viewChanged(false);
}

void TileMapView::setDot(const std::optional<GeoPosition>& dot)
{
    dot_ = dot;
    update();
}

QPointF TileMapView::toScreen(const GeoPosition& position) const
{
    // QTransform applies the operation added last first: the offset from the centre is turned,
    // then shifted to the middle of the widget.
    QTransform transform;
    transform.translate(width() / 2.0, height() / 2.0);
    transform.rotate(rotation_);
    return transform.map(unitOf(position) * worldSize() - worldCenter_);
}

GeoPosition TileMapView::fromScreen(const QPointF& point) const
{
    QTransform transform;
    transform.rotate(-rotation_);
    const QPointF world = worldCenter_ + transform.map(point - QPointF(width() / 2.0, height() / 2.0));
    return positionOf(world / worldSize());
}

void TileMapView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ready_)
        return;
    // The signal waits for the event loop, so it comes after the show event has been handled. The
    // flag is tested again inside because a hide and second show can queue another call before the
    // first has run.
    QTimer::singleShot(0, this, [this] {
        if (ready_ || !isVisible())
            return;
        ready_ = true;
        Q_EMIT ready();
    });
}

void TileMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawTiles(painter);
    drawDot(painter);
}

void TileMapView::drawTiles(QPainter& painter)
{
    const int tileZoom = std::min(zoom_, maxTileZoom);
    // Up to zoom 19 this is 256. At zoom 21 the level-19 tiles are drawn at 256 * 4 = 1024.
    const double side = tileSize * std::pow(2.0, zoom_ - tileZoom);  // a tile's size on screen
    const int count = 1 << tileZoom;
    // Turned, the view reaches as far as its corners in every direction.
    const double reachX = rotation_ == 0 ? width() / 2.0 : std::hypot(width(), height()) / 2.0;
    const double reachY = rotation_ == 0 ? height() / 2.0 : reachX;
    // Columns may run below 0 or past count, since the world repeats sideways; rows are cut to the
    // existing ones.
    const int firstX = int(std::floor((worldCenter_.x() - reachX) / side));
    const int lastX = int(std::floor((worldCenter_.x() + reachX) / side));
    const int firstY = std::max(0, int(std::floor((worldCenter_.y() - reachY) / side)));
    const int lastY = std::min(count - 1, int(std::floor((worldCenter_.y() + reachY) / side)));

    painter.save();
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(rotation_);
    for (int ty = firstY; ty <= lastY; ++ty) {
        for (int tx = firstX; tx <= lastX; ++tx) {
            // The remainder of a negative number is negative in C++, so count is added: with 4
            // columns, tx -1 becomes 3.
            const int wrapped = ((tx % count) + count) % count;
            // The position uses the unwrapped tx, which puts a repeated column beside the world's
            // edge instead of on its far side.
            const QRectF target(tx * side - worldCenter_.x(), ty * side - worldCenter_.y(), side, side);
            if (const QImage* tile = tiles_.object(tileKey(tileZoom, wrapped, ty)))
                painter.drawImage(target, *tile);
            else
                request(tileZoom, wrapped, ty);
        }
    }
    painter.restore();
}

void TileMapView::drawDot(QPainter& painter)
{
    if (!dot_)
        return;
    // toScreen already includes the rotation, so the dot must be drawn after drawTiles has
    // restored the painter, or it would be turned twice.
    const QPointF at = toScreen(*dot_);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor halo = kDotBlue;
    halo.setAlphaF(0.2);
    painter.setPen(QPen(kDotBlue, 2));
    painter.setBrush(halo);
    painter.drawEllipse(at, 10, 10);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(kDotBlue);
    painter.drawEllipse(at, 4, 4);
}

void TileMapView::request(int z, int x, int y)
{
    const QString key = tileKey(z, x, y);
    // Repaints ask again for a tile still on its way; the pending set keeps that to one download.
    if (pending_.contains(key) || failed_.contains(key))
        return;
    const QUrl url = MapHosts::tileUrl(z, x, y);
    if (!url.isValid())
        return;
    pending_.insert(key);
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", MapHosts::tileUserAgent());
    // A transfer stalled for 15 seconds is aborted and finishes with an error, so its key still
    // leaves pending_.
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        pending_.remove(key);
        QImage tile;
        const bool ok = reply->error() == QNetworkReply::NoError && tile.loadFromData(reply->readAll()) && !tile.isNull();
        if (!ok) {
            // A failed tile is not asked for again while the map lives.
            failed_.insert(key);
            return;
        }
        // The cache owns the image and counts each as cost 1, so its limit is a number of tiles.
        // An evicted tile is simply requested again when next painted.
        tiles_.insert(key, new QImage(std::move(tile)));
        update();
    });
}

void TileMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragFrom_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void TileMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_)
        return;
    const QPoint now = event->position().toPoint();
    QTransform back;
    // The pointer moves along the screen's axes, the centre along the world's. At rotation 90 a
    // drag of (0, 10) becomes (10, 0), and subtracting it keeps the map under the pointer.
    back.rotate(-rotation_);
    setWorldCenter(worldCenter_ - back.map(QPointF(now - *dragFrom_)));
    dragFrom_ = now;
    update();
    Q_EMIT viewChanged(true);
}

void TileMapView::mouseReleaseEvent(QMouseEvent* event)
{
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

void TileMapView::wheelEvent(QWheelEvent* event)
{
    // Integer division: a delta of 240 is two steps, and one smaller than 120 either way is none.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (rotatable_ && (event->modifiers() & Qt::ShiftModifier)) {
        rotation_ = std::fmod(rotation_ + 15.0 * steps, 360.0);
    } else {
        // The centre is carried over as a geographic position because worldCenter_ counts pixels
        // of the old zoom, which double with each step in.
        const GeoPosition keep = center();
        const int zoom = std::clamp(zoom_ + steps, minZoom, maxZoom);
        if (zoom == zoom_)
            return;
        zoom_ = zoom;
        setWorldCenter(unitOf(keep) * worldSize());
    }
    update();
    event->accept();
    Q_EMIT viewChanged(true);
}
