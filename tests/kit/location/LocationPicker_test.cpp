/*
 * Runs the location picker against a local tile server and a replaced position source, and checks
 * which position it hands back. The fixture starts with no source at all; useNmeaLog() swaps in a
 * recorded log and has to run before open(), which pushes the page and waits for its map. Tests
 * then drag the map or press buttons and compare selected(), the map's centre and the result given
 * to onClosed. The source factory and timeout are static, so TearDown() restores them.
 */
#include <QBuffer>
#include <QNmeaPositionInfoSource>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/location/LocationManager.h"
#include "kit/location/LocationPickerWidget.h"
#include "kit/location/TileMapView.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/ScopedEnv.h"
#include "support/TestServer.h"
#include "support/TestTiles.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Two fixes one second apart, at the position the tests expect.
const QByteArray kNmeaLog = "$GPRMC,120000.00,A,3541.3520,N,05123.3400,E,0.0,0.0,141226,,,A*5A\r\n"
                            "$GPRMC,120001.00,A,3541.3520,N,05123.3400,E,0.0,0.0,141226,,,A*5B\r\n";
// The log writes degrees and minutes together: 3541.3520 is 35 + 41.3520 / 60 = 35.6892, and
// 05123.3400 is 51 + 23.34 / 60 = 51.389.
const GeoPosition kFix{35.6892, 51.389};

class LocationPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tiles_.setReply({.body = testTilePng(QColor(0xC8, 0xE6, 0xC9), true)});
        // A null source plays a device without geolocation, so a test gets no real position unless
        // it asks for the log.
        LocationManager::setSourceFactory([](QObject*) { return nullptr; });
    }
    void TearDown() override
    {
        LocationManager::setSourceFactory([](QObject* parent) { return QGeoPositionInfoSource::createDefaultSource(parent); });
        LocationManager::setAnswerTimeout(15000);
    }

    static void useNmeaLog()
    {
        LocationManager::setSourceFactory([](QObject* parent) {
            auto* log = new QBuffer(parent);
            // The data goes in before open(), since QBuffer ignores setData() while it is open.
            log->setData(kNmeaLog);
            log->open(QIODevice::ReadOnly);
            // Simulation mode replays the log at the pace of its own timestamps, so the second fix
            // follows about a second after the first.
            auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
            source->setDevice(log);
            return source;
        });
        // Short enough for a request without an answer to fail inside the test's 6 second wait,
        // yet longer than the second between the two fixes.
        LocationManager::setAnswerTimeout(2500);
    }

    // Pushes the picker and waits until its map is ready; `result` gets what it hands back.
    LocationPickerWidget* open(TestWindow& w, std::optional<GeoPosition> initial, std::optional<std::optional<GeoPosition>>& result)
    {
        // The outer optional tells whether the picker has closed, the inner one whether it gave a
        // position; leaving without a choice is an outer value holding an empty one.
        auto* picker = new LocationPickerWidget({.initial = initial, .onClosed = [&result](std::optional<GeoPosition> p) {
                                                     result = p;
                                                 }});
        w.navi()->push(picker);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->map()->isReady(); }, 5000));
        return picker;
    }

    static void drag(TileMapView* map, QPoint by)
    {
        // Starting at the centre leaves room for the drag in every direction. The map follows the
        // pointer, so dragging left moves its centre east.
        const QPoint from = map->rect().center();
        QTest::mousePress(map, Qt::LeftButton, {}, from);
        QTest::mouseMove(map, from + by);
        QTest::mouseRelease(map, Qt::LeftButton, {}, from + by);
    }

    TestServer tiles_;
    // Declared after the server because its initializer needs the server's address.
    ScopedEnv tileHost_{"FENDREL_TILE_HOST", tiles_.url().toUtf8()};
};

} // namespace

TEST_F(LocationPickerTest, WithoutGeolocationTheDefaultCentreComesBackExactly)
{
    TestWindow w;
    std::optional<std::optional<GeoPosition>> result;
    LocationPickerWidget* picker = open(w, std::nullopt, result);
    ASSERT_TRUE(H::hasText(QStringLiteral("خطا")));
    EXPECT_TRUE(H::hasText(QStringLiteral("خطا در دریافت موقعیت: Exception: سرویس موقعیتیابی دستگاه غیرفعال است")));
    H::press(QStringLiteral("باشه"));
    // The default centre opens at zoom 13, while a given position or a fix opens at 15.
    EXPECT_EQ(picker->map()->zoom(), 13);
    EXPECT_NEAR(picker->map()->center().latitude, 35.6892, 1e-9);
    EXPECT_NEAR(picker->map()->center().longitude, 51.389, 1e-9);
    QTest::qWait(300);
    Screenshots::save(w.window(), QStringLiteral("location_picker"));
    ASSERT_TRUE(picker->confirmButton()->isEnabled());
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value());
    // The map's centre is compared within a tolerance, but the position handed back must equal the
    // default exactly and so cannot have been read off the map with rounding.
    EXPECT_EQ(**result, LocationPickerWidget::defaultCenter);
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST_F(LocationPickerTest, AnInitialPositionComesBackUnchangedUntilTheUserDrags)
{
    const GeoPosition home{36.2972, 59.6067};
    for (const bool dragFirst : {false, true}) {
        TestWindow w;
        std::optional<std::optional<GeoPosition>> result;
        LocationPickerWidget* picker = open(w, home, result);
        H::press(QStringLiteral("باشه"));
        EXPECT_EQ(picker->map()->zoom(), 15);
        if (dragFirst)
            drag(picker->map(), {-60, 40});
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(result && *result);
        if (dragFirst) {
            EXPECT_NE(**result, home);
            // The drag went 60 pixels left, which puts a point further east under the centre.
            EXPECT_GT((*result)->longitude, home.longitude);
        } else {
            EXPECT_EQ(**result, home);
        }
    }
}

TEST_F(LocationPickerTest, TheUsersDragMovesTheSelectionThePagesOwnJumpDoesNot)
{
    TestWindow w;
    std::optional<std::optional<GeoPosition>> result;
    LocationPickerWidget* picker = open(w, std::nullopt, result);
    H::press(QStringLiteral("باشه"));
    drag(picker->map(), {50, 30});
    const GeoPosition dragged = picker->map()->center();
    EXPECT_EQ(picker->selected(), dragged);
    // A jump made by code moves the map, but the selection stays where the user's drag left it.
    picker->map()->moveTo({30, 50}, 15);
    EXPECT_EQ(picker->selected(), dragged);
}

TEST_F(LocationPickerTest, BackHandsBackNothing)
{
    TestWindow w;
    std::optional<std::optional<GeoPosition>> result;
    open(w, std::nullopt, result);
    H::press(QStringLiteral("باشه"));
    w.navi()->pop();
    TestWindow::settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST_F(LocationPickerTest, TheCurrentPositionButtonSelectsTheFixAndALaterFailureKeepsIt)
{
    useNmeaLog();
    TestWindow w;
    std::optional<std::optional<GeoPosition>> result;
    LocationPickerWidget* picker = open(w, std::nullopt, result);
    EXPECT_EQ(H::openDialogCount(), 0) << "the log's first fix opens the map there";
    // The fix has the same coordinates as the default centre, so the zoom of 15 is what shows that
    // the fix was used.
    EXPECT_EQ(picker->map()->zoom(), 15);

    // Moves the selection away first; otherwise it would equal the fix before the button was
    // pressed.
    drag(picker->map(), {80, 0});
    ASSERT_NE(picker->selected(), kFix);
    QTest::mouseClick(picker->currentPositionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->selected() == kFix; }, 5000));
    EXPECT_NEAR(picker->map()->center().latitude, kFix.latitude, 1e-6);

    // The log is spent: the next request fails, the fix stays chosen and the map stays put.
    drag(picker->map(), {-40, 0});
    // Taken after the drag, so the map is now away from the fix and a failed request that
    // recentred it would show.
    const GeoPosition mapBefore = picker->map()->center();
    QTest::mouseClick(picker->currentPositionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return H::openDialogCount() == 1; }, 6000));
    EXPECT_TRUE(H::hasText(QStringLiteral("خطا")));
    H::press(QStringLiteral("باشه"));
    EXPECT_EQ(picker->selected(), kFix);
    EXPECT_EQ(picker->map()->center(), mapBefore);
}
