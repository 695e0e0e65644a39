/*
 * Shows one fixed position as a dot on a rotatable map. The constructor readies the map and its
 * two floating buttons before the first refresh, and frame puts that same map under a title bar.
 * An event filter sees each resize of the map and places the buttons again.
 */
#include "kit/location/LocationDisplay.h"

#include <QDesktopServices>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/location/MapButton.h"
#include "kit/location/TileMapView.h"
#include "net/MapHosts.h"

namespace {

constexpr int kMargin = 16;
constexpr int kButtonGap = 10;

} // namespace

LocationDisplay::LocationDisplay(const GeoPosition& position, const QString& title, int zoom, QWidget* parent)
    : Activity(parent)
    , position_(position)
    , title_(title)
    , zoom_(zoom)
    , map_(keep(new TileMapView))
{
    map_->setRotatable(true);
    map_->moveTo(position_, zoom_);
    map_->setDot(position_);

    const QColor white = MyColors::text_always_white();
    share_ = MapButton::make(MyIcons::share(white), MyColors::color_attention(), QStringLiteral("اشتراک گذاری"),
                             QStringLiteral("share_location"), map_);
    center_ = MapButton::make(MyIcons::centerFocus(white), MyColors::color_attention(), QStringLiteral("برگشت به مرکز"),
                              QStringLiteral("back_to_center"), map_);
    connect(share_, &QToolButton::clicked, this, [this] { openMap(); });
    // Uses the zoom_ kept current by viewChanged, so a user who zoomed from 15 to 12 returns to
    // the position at 12.
    connect(center_, &QToolButton::clicked, this, [this] { map_->moveTo(position_, zoom_); });
    connect(map_, &TileMapView::viewChanged, this, [this] { zoom_ = map_->zoom(); });
    // Comes after both buttons are made, because a resize leads to layoutButtons, which moves
    // them.
    map_->installEventFilter(this);
    refresh();
}

QWidget* LocationDisplay::frame()
{
    auto* drawing = new QWidget;
    QVBoxLayout* column = BareColumn::fill(drawing);
    column->addWidget(new MyAppBar({.desc = title_, .type = 1}));
    column->addWidget(map_, 1);
    return drawing;
}

void LocationDisplay::openMap()
{
    const QUrl search = MapHosts::searchLink(position_.latitude, position_.longitude);
    // openUrl returns false when the link could not be handed over; only then is the second
    // service tried, and the dialog follows when both fail.
    if (QDesktopServices::openUrl(search))
        return;
    if (QDesktopServices::openUrl(MapHosts::secondLink(position_.latitude, position_.longitude)))
        return;
    // No browser view lives inside the program: the user gets the link to copy.
    MyPopup::message(QStringLiteral("اشتراک گذاری"), {.desc = search.toString()});
}

bool LocationDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // The map is laid out inside the drawing, after the page has its size.
    if (watched == map_ && event->type() == QEvent::Resize)
        layoutButtons();
    return Activity::eventFilter(watched, event);
}

void LocationDisplay::layoutButtons()
{
    // A column at the end of the page: share above, back-to-centre below.
    const int x = layoutDirection() == Qt::RightToLeft ? kMargin : map_->width() - kMargin - MapButton::side;
    // With a map 600 high, bottom is 584: the centre button's top is at 584 - side and the share
    // button's at 574 - 2 * side.
    const int bottom = map_->height() - kMargin;
    center_->move(x, bottom - MapButton::side);
    share_->move(x, bottom - 2 * MapButton::side - kButtonGap);
}
