/*
 * Drives a shown map widget against a local tile server and judges it from outside: by the pixel
 * at its centre, by the centre it reports and by the requests the server received. Each test sets
 * FENDREL_TILE_HOST through a scoped variable before it makes the map, then moves and shows the
 * map and lets the event loop run until tiles are drawn or a fixed pause is over.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "kit/location/TileMapView.h"
#include "net/MapHosts.h"
#include "support/ScopedEnv.h"
#include "support/TestServer.h"
#include "support/TestTiles.h"

namespace {

QColor middle(TileMapView& map)
{
    return map.grab().toImage().pixelColor(map.width() / 2, map.height() / 2);
}

const QColor kGround(0xE0, 0xE0, 0xE0);

} // namespace

TEST(TileMapViewTest, AsksForTheVisibleTilesWithItsUserAgentAndDrawsThem)
{
    TestServer tiles;
    tiles.setReply({.body = testTilePng(Qt::darkGreen)});
    ScopedEnv host("FENDREL_TILE_HOST", tiles.url().toUtf8());
    TileMapView map;
    map.resize(400, 300);
    // Tile 2/1/1 spans longitudes -90..0 and latitudes 0..66.5 at zoom 2: the view sits inside it.
    map.moveTo({30, -45}, 2);
    map.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return middle(map) == QColor(Qt::darkGreen); }, 5000));

    // At zoom 2 the world is 4 tiles of 256 pixels, 1024 across. The centre falls near x 384, y
    // 422, so a 400 x 300 view reaches columns 0 to 2 and rows 1 to 2: six tiles.
    const double world = 256 * 4;
    const double cx = (-45.0 + 180.0) / 360.0 * world;
    const double lat = 30 * M_PI / 180;
    const double cy = (1 - std::asinh(std::tan(lat)) / M_PI) / 2 * world;
    QSet<QString> expected;
    for (int x = int(std::floor((cx - 200) / 256)); x <= int(std::floor((cx + 200) / 256)); ++x)
        for (int y = int(std::floor((cy - 150) / 256)); y <= int(std::floor((cy + 150) / 256)); ++y)
            expected.insert(QStringLiteral("/2/%1/%2.png").arg((x + 4) % 4).arg(y));
    // A set forgives repeated requests, but the comparison still fails on a missing tile or on one
    // outside the view.
    QSet<QString> asked;
    for (const TestServer::Request& request : tiles.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.userAgent.toUtf8(), MapHosts::tileUserAgent());
        asked.insert(request.path);
    }
    EXPECT_EQ(asked, expected);
}

TEST(TileMapViewTest, AFailingHostOrANonPictureLeavesTheGroundAndAUsableMap)
{
    TestServer notPictures;  // answers "ok" to everything
    const QList<QByteArray> hosts{notPictures.url().toUtf8(),
                                  QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    for (const QByteArray& tileHost : hosts) {
        ScopedEnv host("FENDREL_TILE_HOST", tileHost);
        TileMapView map;
        map.resize(300, 200);
        map.moveTo({35.6892, 51.389}, 13);
        map.show();
        // The ground is expected to stay as it is, so there is no change to wait for; the fixed
        // pause gives the replies time to arrive.
        QTest::qWait(400);
        EXPECT_EQ(middle(map), kGround) << tileHost.toStdString();

        const GeoPosition before = map.center();
        QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(150, 100));
        QTest::mouseMove(&map, QPoint(100, 60));
        QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(100, 60));
        EXPECT_GT(map.center().longitude, before.longitude) << "dragging left shows what lies east";
        EXPECT_LT(map.center().latitude, before.latitude) << "dragging up shows what lies south";
    }
}

TEST(TileMapViewTest, ZoomsBeyondNineteenEnlargeLevelNineteenTiles)
{
    TestServer tiles;
    tiles.setReply({.body = testTilePng(Qt::darkBlue)});
    ScopedEnv host("FENDREL_TILE_HOST", tiles.url().toUtf8());
    TileMapView map;
    map.resize(200, 200);
    // Two levels past 19 a tile is enlarged 2^2 = 4 times along each side, so 256 pixels cover
    // 1024.
    map.moveTo({35.6892, 51.389}, 21);
    map.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return middle(map) == QColor(Qt::darkBlue); }, 5000));
    for (const TestServer::Request& request : tiles.requests())
        EXPECT_TRUE(request.path.startsWith("/19/")) << request.path.toStdString();
}
