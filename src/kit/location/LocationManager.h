#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include "kit/location/GeoPosition.h"

class QGeoPositionInfoSource;
class TileMapView;

// The device's geolocation for the location picker, through Qt Positioning, and the
// picker's map controller. The last position found is kept after later failures. A
// failure shows "خطا" with "خطا در دریافت موقعیت: " and its reason; Qt 6.4 has no
// permission API, so a refusal is known only as the source's access error.
class LocationManager : public QObject {
    Q_OBJECT
public:
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;
    // Where positions come from: the platform's default source unless a test hands in
    // one of its own (a simulated NMEA log, or none at all).
    static void setSourceFactory(SourceFactory factory);
    // How long one request waits for the source before it counts as failed.
    static void setAnswerTimeout(int milliseconds);

    static inline const QString serviceOff = QStringLiteral("سرویس موقعیتیابی دستگاه غیرفعال است");
    static inline const QString accessDenied = QStringLiteral("مجوز دسترسی به موقعیت مکانی رد شد");

    explicit LocationManager(QObject* parent = nullptr);

    void setMap(TileMapView* map) { map_ = map; }
    // Asks the source once; `done` gets the position, or none after the error dialog.
    void getCurrentLocation(std::function<void(std::optional<GeoPosition>)> done);
    // Gets the current position and, when there is one, moves the map there.
    void goToCurrentLocation(std::function<void()> done = {});
    // Only once the map is ready: moves it to the position at zoom 15.
    void moveToLocation(const GeoPosition& position);
    void onMapReady() { mapReady_ = true; }
    // Lets go of the map and the source.
    void dispose();

    std::optional<GeoPosition> lastPosition() const { return last_; }
    bool isMapReady() const { return mapReady_; }

private:
    void fail(const QString& reason, const std::function<void(std::optional<GeoPosition>)>& done);

    QPointer<TileMapView> map_;
    QGeoPositionInfoSource* source_ = nullptr;
    bool sourceMade_ = false;
    std::optional<GeoPosition> last_;
    bool mapReady_ = false;
};
