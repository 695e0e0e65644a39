#pragma once

#include <functional>
#include <optional>

#include "kit/Activity.h"
#include "kit/location/GeoPosition.h"

class LocationManager;
class MyBtn;
class QToolButton;
class TileMapView;

struct LocationPickerOptions {
    std::optional<GeoPosition> initial{};             // none: the device's position or the default centre
    QString confirmText = QStringLiteral("تایید موقعیت");
    // Runs once as the page goes: the chosen position after the confirm button, else none.
    std::function<void(std::optional<GeoPosition>)> onClosed{};
};

// The page where the user picks one position: the map moves under a fixed centre marker;
// the selection follows the user's gestures only, never the page's own jumps.
class LocationPickerWidget : public Activity {
    Q_OBJECT
public:
    static inline const GeoPosition defaultCenter{35.6892, 51.389};

    explicit LocationPickerWidget(LocationPickerOptions options, QWidget* parent = nullptr);
    ~LocationPickerWidget() override;

    bool isLoading() const { return loading_; }
    std::optional<GeoPosition> selected() const { return selected_; }
    TileMapView* map() const { return map_; }
    MyBtn* confirmButton() const { return confirm_; }
    QToolButton* currentPositionButton() const { return current_; }

protected:
    void load() override;
    QWidget* frame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* loadingView();
    void showMap();
    void onMapReady();
    void goToCurrentLocation();
    void confirmLocation();
    void layoutOverlays();
    void setSelected(std::optional<GeoPosition> position);

    LocationPickerOptions options_;
    LocationManager* manager_;
    bool loading_ = true;
    std::optional<GeoPosition> selected_;
    GeoPosition firstCentre_;
    bool reported_ = false;

    QWidget* mapArea_;  // the map with what floats over it
    TileMapView* map_ = nullptr;
    QWidget* marker_ = nullptr;
    QToolButton* current_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    MyBtn* confirm_ = nullptr;
};
