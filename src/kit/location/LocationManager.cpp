/*
 * Turns the signals of a positioning source into one callback per request. The source is made at
 * the first request and shared by later ones; each request connects its own pair of slots, and
 * whichever fires first disconnects both. A position is stored and handed on, while an error or a
 * missing source shows a dialog and then yields none.
 */
#include "kit/location/LocationManager.h"

#include <QGeoPositionInfoSource>

#include <memory>

#include "kit/MyPopup.h"
#include "kit/location/TileMapView.h"

namespace {

LocationManager::SourceFactory& factory()
{
    // Made at first use and shared by all managers; an empty function may be set and leads to the
    // service-off failure.
    static LocationManager::SourceFactory make = [](QObject* parent) {
        return QGeoPositionInfoSource::createDefaultSource(parent);
    };
    return make;
}

constexpr int kJumpZoom = 15;
// This is 15 seconds; it is read at each request, so a change counts from the next one, for every
// manager.
int answerWithinMs = 15000;

} // namespace

void LocationManager::setSourceFactory(SourceFactory make)
{
    factory() = std::move(make);
}

void LocationManager::setAnswerTimeout(int milliseconds)
{
    answerWithinMs = milliseconds;
}

LocationManager::LocationManager(QObject* parent)
    : QObject(parent)
{
}

void LocationManager::fail(const QString& reason, const std::function<void(std::optional<GeoPosition>)>& done)
{
    MyPopup::message(QStringLiteral("خطا"), {.desc = QStringLiteral("خطا در دریافت موقعیت: ") + reason});
    if (done)
        done(std::nullopt);
}

void LocationManager::getCurrentLocation(std::function<void(std::optional<GeoPosition>)> done)
{
    // The flag, not the pointer, tells whether the factory was asked: after a null source it is
    // not asked again, and later requests fail at once.
    if (!sourceMade_) {
        sourceMade_ = true;
        source_ = factory() ? factory()(this) : nullptr;
        if (source_ != nullptr)
            source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    }
    // Here done runs before this method returns, so callers must be ready for an immediate answer.
    if (source_ == nullptr) {
        fail(QStringLiteral("Exception: ") + serviceOff, done);
        return;
    }
    // One answer per request: the first of a position or an error, the other one ignored.
    auto answered = std::make_shared<bool>(false);
    // Shared because finish is copied into the slots while the list is still being filled, and
    // must see connections added later.
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    const auto finish = [answered, connections] {
        *answered = true;
        for (const auto& connection : *connections)
            QObject::disconnect(connection);
    };
    *connections << connect(source_, &QGeoPositionInfoSource::positionUpdated, this,
                            [this, done, answered, finish](const QGeoPositionInfo& info) {
                                if (*answered)
                                    return;
                                finish();
                                last_ = GeoPosition{info.coordinate().latitude(), info.coordinate().longitude()};
                                if (done)
                                    done(last_);
                            });
    *connections << connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
                            [this, done, answered, finish](QGeoPositionInfoSource::Error error) {
                                if (*answered)
                                    return;
                                finish();
                                switch (error) {
                                case QGeoPositionInfoSource::AccessError:
                                    fail(QStringLiteral("Exception: ") + accessDenied, done);
                                    return;
                                case QGeoPositionInfoSource::ClosedError:
                                    fail(QStringLiteral("Exception: ") + serviceOff, done);
                                    return;
                                case QGeoPositionInfoSource::UpdateTimeoutError:
                                    fail(QStringLiteral("TimeoutException: موقعیت در زمان مقرر دریافت نشد"), done);
                                    return;
                                default:
                                    fail(QStringLiteral("Exception: خطای نامشخص سرویس موقعیتیابی"), done);
                                    return;
                                }
                            });
    // Asked last, so that an answer given during the call already finds both slots connected.
    source_->requestUpdate(answerWithinMs);
}

void LocationManager::goToCurrentLocation(std::function<void()> done)
{
    getCurrentLocation([this, done = std::move(done)](std::optional<GeoPosition> position) {
        if (position)
            moveToLocation(*position);
        // Runs after a failure too: it says that the request ended, not that a position came.
        if (done)
            done();
    });
}

void LocationManager::moveToLocation(const GeoPosition& position)
{
    // A move asked for too early is dropped, not stored; the caller has to ask again once the map
    // is ready.
    if (mapReady_ && map_ != nullptr)
        map_->moveTo(position, kJumpZoom);
}

void LocationManager::dispose()
{
    map_ = nullptr;
    mapReady_ = false;
    if (source_ != nullptr) {
        source_->stopUpdates();
        source_->deleteLater();
        // Cleared at once, since deleteLater destroys the source only later. sourceMade_ stays
        // set, so no new source replaces it.
        source_ = nullptr;
    }
}
