#pragma once

#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPointF>
#include <QSet>
#include <QWidget>

#include <optional>

#include "kit/location/GeoPosition.h"

// A map of Web-Mercator tiles (256 px, "/{z}/{x}/{y}.png" from MapHosts::tileHost, with
// its User-Agent), drawn right where the user drags and zooms it. Tiles arrive without
// blocking and stay in a bounded memory cache; zoom levels above 19 enlarge level-19 tiles;
// where a tile is missing (not yet arrived, failed, or not a picture) the ground shows
// #E0E0E0, and the map stays usable. Rotation only where the owner allows it (Shift+wheel).
//
// Every change of the view is told by viewChanged, whose flag says whether the user's
// gesture made it; moveTo is the owner's own move. ready() comes once, when the map is
// first shown with a size.
class TileMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileSize = 256;
    static constexpr int maxTileZoom = 19;
    static constexpr int minZoom = 2;
    static constexpr int maxZoom = 22;

    explicit TileMapView(QWidget* parent = nullptr);

    GeoPosition center() const;
    int zoom() const { return zoom_; }
    qreal rotation() const { return rotation_; }
    bool isReady() const { return ready_; }

    // A move made by the owner, not by the user.
    void moveTo(const GeoPosition& center, int zoom);
    void setRotatable(bool rotatable) { rotatable_ = rotatable; }
    // The position drawn as a dot; none: no dot.
    void setDot(const std::optional<GeoPosition>& dot);

    // Where a position lies on the widget, and back.
    QPointF toScreen(const GeoPosition& position) const;
    GeoPosition fromScreen(const QPointF& point) const;

Q_SIGNALS:
    void ready();
    void viewChanged(bool byGesture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double worldSize() const;
    void setWorldCenter(QPointF world);
    void request(int z, int x, int y);
    void drawTiles(QPainter& painter);
    void drawDot(QPainter& painter);

    QNetworkAccessManager network_;
    QCache<QString, QImage> tiles_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    QPointF worldCenter_;  // in pixels of the world at the current zoom
    int zoom_ = 13;
    qreal rotation_ = 0;
    bool rotatable_ = false;
    bool ready_ = false;
    std::optional<GeoPosition> dot_;
    std::optional<QPoint> dragFrom_;
};
