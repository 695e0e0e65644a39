/*
 * Plays two devices of one account against a single server and checks what each holds after whole
 * sync runs. The fixture logs both data roots in before a test starts; use() on a DeviceHome picks
 * the root that the static data classes then work on. A change made on one device goes up with its
 * sync() and reaches the other with that one's next run, so the order of use() and sync() calls is
 * the scenario itself. The second test also edits a row in the middle of a download.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "TestHooks.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/utils/Img.h"
#include "kit/MyImageView.h"
#include "support/AccountFixture.h"
#include "support/DeviceHome.h"
#include "support/RefServer.h"
#include "support/SyncSeed.h"

namespace {

const QString kReceiving = QStringLiteral("دریافت اطلاعات");

// Two devices of one account, each with its own data root, taking turns against one server.
class SyncDevicesTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server_ = std::make_unique<RefServer>();
        const RefServer::Account account = server_->owner(userName());
        RefServer::logIn(account);

        // The second device logs in to the same account with a session of its own.
        second_.use();
        MyPreferences::loadPref();
        RefServer::Account again = account;
        // The two logins share the account's other fields and differ in the token, so each root
        // holds its own session for the same user.
        again.token = QString::fromStdString(server_->hooks().openSession(userName().toStdString(), "second device"));
        RefServer::logIn(again);
        ASSERT_TRUE(DBHelper::createFoldersAndDB()) << DB::lastError().toStdString();
        first().use();
    }
    void TearDown() override
    {
        // Checked while the server still exists. The first root is put back in use before the base
        // fixture cleans up, since that is the root the base set up, and the server goes last.
        EXPECT_TRUE(SyncSeed::idle());
        QTest::qWait(100);
        first().use();
        AccountFixture::TearDown();
        server_.reset();
    }

    DeviceHome first() const { return DeviceHome(home()); }
    // One whole run on the device in use.
    static void sync()
    {
        const SyncSeed::Call call;
        ASSERT_TRUE(call.ended());
        EXPECT_EQ(Sync::counters().unsendCount, Sync::counters().sentCount) << "every row went up";
    }
    static QString value(const QString& sql)
    {
        return DB::value(sql).toString();
    }
    // The record's picture fetched from the server, as its image view does when it shows.
    static QByteArray fetchPicture(const QString& table, qint64 id)
    {
        const QString path = Img::imagePath(table + u'_', id);
        bool stored = false;
        // save_img answers through its callback, hence the wait with the event loop running. A
        // file that cannot be opened comes back as an empty array, which no real picture equals.
        MyImageView::save_img(path, [&] { stored = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return stored; }, 10000));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<RefServer> server_;
    // Must be declared before second_, which takes its path: members are initialised in the order
    // of declaration.
    QTemporaryDir secondRoot_;
    const DeviceHome second_{secondRoot_.path()};
};

TEST_F(SyncDevicesTest, RowsRemovalsSettingsAndPicturesTravelBothWays)
{
    const QByteArray picture = SyncSeed::jpeg();
    ASSERT_NE(DB::insert("person", {{"person_id", 10}, {"name", "علی"}}, true), 0);
    SyncSeed::picture("person", 10, picture);
    Settings::setString("travel_key", "یک");
    sync();

    second_.use();
    ASSERT_EQ(Sync::getLastSync(), Sync::neverSynced);
    sync();
    EXPECT_EQ(value("SELECT name FROM person WHERE person_id = 10 AND remove = 0"), "علی");
    EXPECT_EQ(Settings::getString("travel_key", {}), "یک");
    EXPECT_EQ(fetchPicture("person", 10), picture);
    // The setting is this device's own row under the same key.
    const QString secondSettingId = value("SELECT setting_id FROM setting WHERE setting_key = 'travel_key'");

    ASSERT_TRUE(DB::delete_("person", {{"person_id", 10}}, true));
    Settings::setString("travel_key", "دو");
    const QByteArray other = SyncSeed::jpeg(Qt::darkMagenta);
    ASSERT_NE(DB::insert("product", {{"product_id", 30}, {"name", "کالای دوم"}}, true), 0);
    SyncSeed::picture("product", 30, other);
    sync();

    first().use();
    sync();
    EXPECT_EQ(value("SELECT remove FROM person WHERE person_id = 10"), "1") << "removed, not deleted";
    EXPECT_EQ(Settings::getString("travel_key", {}), "دو");
    // An identifier other than the second device's, and a single row: the value was matched by key
    // and written into the row already here.
    EXPECT_NE(value("SELECT setting_id FROM setting WHERE setting_key = 'travel_key'"), secondSettingId);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM setting WHERE setting_key = 'travel_key'").toInt(), 1);
    EXPECT_EQ(value("SELECT name FROM product WHERE product_id = 30"), "کالای دوم");
    EXPECT_EQ(fetchPicture("product", 30), other);
}

TEST_F(SyncDevicesTest, AnEditMadeWhileARunDownloadsSurvivesAndTravelsOnTheNextRun)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 10}, {"name", "اول"}}, true), 0);
    sync();
    second_.use();
    sync();
    ASSERT_TRUE(DB::update("person", {{"name", "از دستگاه دوم"}}, {{"person_id", 10}}, true));
    sync();

    first().use();
    QObject page;
    bool edited = false;
    Sync::setStatusReceiver(&page, [&](const QString& text) {
        // std::exchange is reached only when the text matches; it lets the first such text through
        // and turns later ones away, so the edit is made once.
        if (text != kReceiving || std::exchange(edited, true))
            return;
        // The page with the other device's change is on its way.
        EXPECT_TRUE(DB::update("person", {{"name", "از دستگاه اول"}}, {{"person_id", 10}}, true));
    });
    // Started directly because the test acts while the run is going, whereas sync() returns after
    // its end.
    Sync::start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited; }, 10000));
    ASSERT_TRUE(SyncSeed::idle());
    // The second device's name came down in this run, but the edit had already marked the row
    // unsent (send_to_server 0), and the apply leaves such a row alone.
    EXPECT_EQ(value("SELECT name FROM person WHERE person_id = 10"), "از دستگاه اول");
    EXPECT_EQ(value("SELECT send_to_server FROM person WHERE person_id = 10"), "0") << "waits for the next run";

    sync();
    EXPECT_EQ(value("SELECT send_to_server FROM person WHERE person_id = 10"), "1");
    second_.use();
    sync();
    EXPECT_EQ(value("SELECT name FROM person WHERE person_id = 10"), "از دستگاه اول");
}

} // namespace
