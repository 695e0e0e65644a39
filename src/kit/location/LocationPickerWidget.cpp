/*
 * Lets the user choose a position by moving a map under a fixed marker, and reports the outcome
 * through onClosed. A progress view shows while the device's position is asked for; the answer,
 * good or not, settles the first centre and swaps the map in. When the map reports ready, that
 * centre becomes the selection and unlocks the confirm button. From then on gestures and the
 * current-position button change the selection. Confirming reports it, and destroying the page
 * unconfirmed reports none.
 */
#include "kit/location/LocationPickerWidget.h"

#include <QEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Test.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/ProgressCircle.h"
#include "kit/location/LocationManager.h"
#include "kit/location/MapButton.h"
#include "kit/location/TileMapView.h"

namespace {

constexpr int kFirstZoom = 13;
constexpr int kZoomWithPosition = 15;
constexpr int kMarkerSide = 36;
// The marker stands under a gap this high, a little below the exact centre.
constexpr int kMarkerGap = 25;
constexpr int kBottomBar = 50;
const QColor kDotBlue(0x21, 0x96, 0xF3);

// A green ring with a small dot in its middle, over the centre of the map.
class CentreMarker : public QWidget {
public:
    explicit CentreMarker(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kMarkerSide, kMarkerSide);
        // Lets drags and clicks that start on the marker reach the map beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(MyColors::green(), 3));
        painter.setBrush(Qt::NoBrush);
        // The 36 pixel square shrinks to a 30 pixel ring; the 3 pixel pen reaches 1.5 pixels
        // beyond that, so the stroke is not cut off at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
        painter.setPen(Qt::NoPen);
        painter.setBrush(MyColors::green());
        painter.drawEllipse(QRectF(rect()).center(), 1, 1);
    }
};

} // namespace

LocationPickerWidget::LocationPickerWidget(LocationPickerOptions options, QWidget* parent)
    : Activity(parent)
    , options_(std::move(options))
    , manager_(new LocationManager(this))
    , mapArea_(keep(new QWidget(this)))
{
    // Waits on the page, unseen, while the position is asked for.
    mapArea_->hide();
    map_ = new TileMapView(mapArea_);
    manager_->setMap(map_);
    marker_ = new CentreMarker(mapArea_);
    current_ = MapButton::make(MyIcons::myLocation(kDotBlue), Qt::white, QString(), QStringLiteral("current_position"),
                               mapArea_);
    bottomBar_ = new QWidget(mapArea_);
    bottomBar_->setAttribute(Qt::WA_TranslucentBackground);
    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setContentsMargins(16, 0, 16, 6);
    confirm_ = new MyBtn([this] { confirmLocation(); }, ::Test::bold(options_.confirmText),
                         {.key = QStringLiteral("confirm_location"), .type = 3});
    // Stays off until setSelected receives a position.
    confirm_->setEnabled(false);
    bar->addWidget(confirm_);

    connect(map_, &TileMapView::ready, this, [this] { onMapReady(); });
    // A view change without byGesture leaves the selection alone, so code here that moves the map
    // sets the selection itself where it should change.
    connect(map_, &TileMapView::viewChanged, this, [this](bool byGesture) {
        if (byGesture)
            setSelected(map_->center());
    });
    connect(current_, &QToolButton::clicked, this, [this] { goToCurrentLocation(); });
    mapArea_->installEventFilter(this);
    refresh();
}

LocationPickerWidget::~LocationPickerWidget()
{
    manager_->dispose();
    // confirmLocation sets reported_ before closing, so a confirmed choice is not followed by a
    // second call with none.
    if (!reported_ && options_.onClosed)
        options_.onClosed(std::nullopt);
}

void LocationPickerWidget::load()
{
    // A failure shows its dialog and the map opens all the same.
    manager_->getCurrentLocation(guarded([this](std::optional<GeoPosition>) { showMap(); }));
}

QWidget* LocationPickerWidget::frame()
{
    auto* drawing = new QWidget;
    QVBoxLayout* column = BareColumn::fill(drawing);
    column->addWidget(new MyAppBar({.desc = QStringLiteral("انتخاب موقعیت مکانی"), .type = 1}));
    column->addWidget(loading_ ? loadingView() : mapArea_, 1);
    return drawing;
}

QWidget* LocationPickerWidget::loadingView()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(new ProgressCircle, 0, Qt::AlignHCenter);
    column->addWidget(new MyText(QStringLiteral("در حال بارگذاری نقشه..."), {.align = Qt::AlignHCenter}));
    column->addStretch(1);
    return view;
}

void LocationPickerWidget::showMap()
{
    // loading_ never goes back to true, so a repeated load does not pull the map away from where
    // the user left it.
    if (!loading_)
        return;
    loading_ = false;
    const std::optional<GeoPosition> last = manager_->lastPosition();
    firstCentre_ = options_.initial.value_or(last.value_or(defaultCenter));
    // Without an initial position the map starts at zoom 13; onMapReady then goes to 15 if the
    // device's position is known, so 13 remains for the default centre.
    map_->moveTo(firstCentre_, options_.initial ? kZoomWithPosition : kFirstZoom);
    map_->setDot(last);
    draw();
}

void LocationPickerWidget::onMapReady()
{
    // Must come before the moves below: the manager drops them until it is told that the map is
    // ready.
    manager_->onMapReady();
    // The first centre as given, not as read back from the map's pixels.
    setSelected(firstCentre_);
    if (options_.initial)
        manager_->moveToLocation(*options_.initial);
    else if (const auto last = manager_->lastPosition())
        manager_->moveToLocation(*last);
}

void LocationPickerWidget::goToCurrentLocation()
{
    manager_->goToCurrentLocation(guarded([this] {
        // After a failure the earlier position still counts, without moving the map.
        if (const auto last = manager_->lastPosition()) {
            map_->setDot(last);
            // The jump to the position is no gesture, so the selection is set here by hand.
            setSelected(last);
        }
    }));
}

void LocationPickerWidget::confirmLocation()
{
    if (!selected_)
        return;
    reported_ = true;
    // The callback and the position are copied before closing, so nothing after closePageOf
    // depends on the page still being alive.
    const auto onClosed = options_.onClosed;
    const GeoPosition chosen = *selected_;
    MyAppBar::closePageOf(this);
    if (onClosed)
        onClosed(chosen);
}

void LocationPickerWidget::setSelected(std::optional<GeoPosition> position)
{
    // Both change together, so the button is enabled exactly while there is a position to confirm.
    selected_ = position;
    confirm_->setEnabled(selected_.has_value());
}

bool LocationPickerWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The map's area is laid out inside the drawing, after the page has its size.
    if (watched == mapArea_ && event->type() == QEvent::Resize)
        layoutOverlays();
    return Activity::eventFilter(watched, event);
}

void LocationPickerWidget::layoutOverlays()
{
    const QSize area = mapArea_->size();
    map_->setGeometry(mapArea_->rect());
    // In an area of 400 by 700 the centre is (200, 362), as 25 / 2 gives 12 in whole numbers, and
    // the marker's corner lands at (182, 344).
    const QPoint centre(area.width() / 2, area.height() / 2 + kMarkerGap / 2);
    marker_->move(centre - QPoint(kMarkerSide / 2, kMarkerSide / 2));
    bottomBar_->setGeometry(0, area.height() - kBottomBar, area.width(), kBottomBar);
    // The floating button sits at the end of the page, above the bottom bar.
    const int x = layoutDirection() == Qt::RightToLeft ? 16 : area.width() - 16 - MapButton::side;
    // In the same 400 by 700 area the bar starts at 650 and the button's top is at 634 - side,
    // leaving 16 pixels between them.
    current_->move(x, area.height() - kBottomBar - 16 - MapButton::side);
}
