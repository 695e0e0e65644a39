/*
 * Shows a LocationDisplay page with map tiles from a local test server, moves its map by wheel and
 * drag, then checks that the centre button brings back the position without changing the zoom. The
 * share button's link is caught by a URL handler and its text compared.
 */
#include <QDesktopServices>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "kit/MyNavi.h"
#include "kit/location/LocationDisplay.h"
#include "kit/location/TileMapView.h"
#include "support/Screenshots.h"
#include "support/ScopedEnv.h"
#include "support/TestServer.h"
#include "support/TestTiles.h"
#include "support/TestWindow.h"

namespace {

// Stands for the outside applications: every link handed to them lands here.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> links;
    // Has to be invokable, because the handler is registered by name and called through Qt's
    // meta-object system.
    Q_INVOKABLE void open(const QUrl& link) { links << link; }
};

} // namespace

TEST(LocationDisplayTest, RecentresAtTheCurrentZoomAndSharesPlainNumbers)
{
    TestServer tiles;
    tiles.setReply({.body = testTilePng(QColor(0xC8, 0xE6, 0xC9), true)});
    // Set before the page exists, so its map asks the test server for tiles.
    ScopedEnv tileHost("FENDREL_TILE_HOST", tiles.url().toUtf8());
    TestWindow w;
    const GeoPosition shop{35.7, 51.42};
    auto* display = new LocationDisplay(shop, QStringLiteral("فروشگاه مرکزی"));
    w.navi()->push(display);
    EXPECT_EQ(display->map()->zoom(), 15);
    // Each event is one wheel notch of 120, which takes the zoom from 15 to 17.
    for (int i = 0; i < 2; ++i) {
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(display->map(), &wheel);
    }
    // Drags the map 90 left and 60 up, so the centre button has a distance to undo.
    QTest::mousePress(display->map(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(display->map(), QPoint(10, 40));
    QTest::mouseRelease(display->map(), Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_EQ(display->currentZoom(), 17);
    QTest::mouseClick(display->centerButton(), Qt::LeftButton);
    EXPECT_EQ(display->map()->zoom(), 17);
    EXPECT_NEAR(display->map()->center().latitude, shop.latitude, 1e-9);
    EXPECT_NEAR(display->map()->center().longitude, shop.longitude, 1e-9);
    QTest::qWait(300);
    Screenshots::save(w.window(), QStringLiteral("location_display"));

    // The first outside service takes the search link with the position as written.
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTest::mouseClick(display->shareButton(), Qt::LeftButton);
    // Taken out again before the catcher, a local object, is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.links.size(), 1);
    EXPECT_EQ(catcher.links.first().path(), "/maps/search/");
    // The numbers appear as 35.7 and 51.42, without padding zeros.
    EXPECT_EQ(catcher.links.first().query(), "api=1&query=35.7,51.42");
}

#include "LocationDisplay_test.moc"
