#pragma once

#include "kit/Activity.h"
#include "kit/location/GeoPosition.h"

class QToolButton;
class TileMapView;

// One stored position as a dot on a map, with a way back to it and a link to an outside
// map service.
class LocationDisplay : public Activity {
    Q_OBJECT
public:
    LocationDisplay(const GeoPosition& position, const QString& title, int zoom = 15, QWidget* parent = nullptr);

    TileMapView* map() const { return map_; }
    int currentZoom() const { return zoom_; }
    QToolButton* shareButton() const { return share_; }
    QToolButton* centerButton() const { return center_; }

protected:
    QWidget* frame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMap();
    void layoutButtons();

    GeoPosition position_;
    QString title_;
    int zoom_;
    TileMapView* map_;
    QToolButton* share_ = nullptr;
    QToolButton* center_ = nullptr;
};
