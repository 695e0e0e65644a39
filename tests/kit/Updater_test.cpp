/*
 * Drives the update check from request to dialog, then the download and the rules for its link and
 * folder. One loopback server answers the version check and a second one serves the installer's
 * bytes, so both halves run over real HTTP. The fixture supplies a login and its own temp folder,
 * and its check() turns the asynchronous call into a step that returns once the callback has come.
 * Tests then read the outcome from the open dialog, the stored preference, the request counter and
 * the installer's path. Dialogs stay open between checks, so a test that checks again closes them
 * first where they would blur the next result.
 */
#include <httplib.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"
#include "net/Updater.h"

using H = DialogHelpers;

namespace {

const QString kTitle = QStringLiteral("بروزرسانی");
const QString kOffer = QStringLiteral("بروزرسانی جدید ارائه شده است. آیا مایل به دریافت هستید؟");
const QString kUpToDate = QStringLiteral("شما از آخرین نسخه نرمافزار استفاده میکنید.");
const QString kDownloadFailed = QStringLiteral("خطا در دریافت فایل");

// Takes a JSON value, not an int, so a test can send the version as a number or as text.
QByteArray offer(const QJsonValue& lastVersion, const QString& link = QStringLiteral("https://example.com/x.exe"))
{
    return QJsonDocument(QJsonObject{{"exist", "yes"}, {"last_version", lastVersion}, {"update_link", link}}).toJson();
}

// Serves GET downloads on loopback: the installer's bytes, or the status set.
class FileServer {
public:
    FileServer()
    {
        // The handler runs on the server's threads while the test reads and sets the same fields,
        // which is why status and hits are atomic.
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.status = status;
            response.set_content(std::string(2048, 'x'), "application/octet-stream");
        });
        // Binding comes before the thread starts, so link() already knows the port. The loop below
        // then holds the constructor until the server is listening, so neither a first request nor
        // an early stop() can come ahead of it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer()
    {
        // stop() makes the listening call return, so join() can finish. Without the join,
        // destroying a running std::thread would end the program.
        server_.stop();
        thread_.join();
    }
    QString link() const { return QStringLiteral("http://127.0.0.1:%1/new.exe").arg(port_); }

    std::atomic<int> status{200};
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

class UpdaterTest : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The installer's folder lives under the system temp folder: keep it in ours.
        previousTmp_ = qgetenv("TMPDIR");
        // tmp_ was created with the fixture, before this change, so it lies in the usual temp
        // folder itself. It is removed when the fixture is destroyed, after TearDown has put the
        // variable back.
        qputenv("TMPDIR", tmp_.path().toUtf8());
        Login::setLoginUserName(QStringLiteral("shop1"));
        Login::setLoginPassword(QStringLiteral("secret"));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", previousTmp_);
        TempHome::TearDown();
    }

    // Runs one check and waits until it says it has finished.
    static void check(bool force)
    {
        bool finished = false;
        Updater::checkUpdate(MyNavi::navi(), {.force_show_result = force, .onFinished = [&] { finished = true; }});
        // The wait runs the event loop, which the reply needs in order to arrive. A timeout leaves
        // only this helper: the calling test goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 8000));
        TestWindow::settle();
    }

    static void closeDialogs()
    {
        // Dialogs can be stacked, so taps go on until none is left, with the events settled
        // between them so that a closed one is gone before the next look.
        while (H::openDialog() != nullptr) {
            H::tapOutside();
            TestWindow::settle();
        }
    }

    QTemporaryDir tmp_;
    QByteArray previousTmp_;
};

} // namespace

TEST_F(UpdaterTest, CheckSendsTheAccountAndShowsWhatTheReplyCallsFor)
{
    struct Case {
        const char* name;
        TestServer::Reply reply;
        bool force;
        QString shown;  // the dialog's text, empty for none
    };
    const QString failed = QStringLiteral("بررسی بروزرسانی انجام نشد. لطفا دقایقی بعد دوباره تلاش کنید.");
    // The running version is 323 here, so 330 and the text "331" both count as newer. Without the
    // exist key there is no offer, even when last_version is 400. An unforced check speaks up only
    // for an offer; a forced one also reports "up to date" and errors.
    const QList<Case> cases = {
        {"newer offered", {.body = offer(330)}, false, kOffer},
        {"newer offered as text", {.body = offer("331")}, true, kOffer},
        {"same as running, automatic", {.body = offer(323)}, false, {}},
        {"same as running, forced", {.body = offer(323)}, true, kUpToDate},
        {"no exist key, automatic", {.body = "{}"}, false, {}},
        {"no exist key, forced", {.body = R"({"last_version": 400})"}, true, kUpToDate},
        {"server error, automatic", {.status = 500, .body = "x"}, false, {}},
        {"server error, forced", {.status = 500, .body = "x"}, true, failed},
        {"not json, forced", {.body = "<html>"}, true, failed},
    };
    TestWindow w;
    TestServer server;
    for (const Case& c : cases) {
        server.setReply(c.reply);
        check(c.force);
        EXPECT_EQ(H::openDialog() != nullptr, !c.shown.isEmpty()) << c.name;
        if (!c.shown.isEmpty()) {
            EXPECT_TRUE(H::hasText(c.shown)) << c.name << ": " << H::texts().join('|').toStdString();
            EXPECT_TRUE(H::hasText(kTitle)) << c.name;
        }
        // A dialog left open would be taken for the next case's result.
        closeDialogs();
    }
    const TestServer::Request request = server.requests().first();
    EXPECT_EQ(request.path, QStringLiteral("/app/velmora/actions.php"));
    EXPECT_EQ(request.field("action"), QStringLiteral("check_version"));
    EXPECT_EQ(request.field("username"), QStringLiteral("shop1"));
    EXPECT_EQ(request.field("password"), QStringLiteral("secret"));
}

TEST_F(UpdaterTest, DeclinedVersionIsAskedAgainOnlyWhenForcedOrNewer)
{
    TestWindow w;
    TestServer server;
    server.setReply({.body = offer(330)});
    check(false);
    EXPECT_EQ(H::buttons(), (QStringList{"بله", "خیر"}));
    Screenshots::save(w.window(), QStringLiteral("update_offer"));
    ASSERT_TRUE(H::press(QStringLiteral("خیر")));
    // Saying no stores the refused version. The unforced check for 330 below is therefore silent
    // and a forced one asks anyway, while 331 is above the stored number and is offered unforced.
    EXPECT_EQ(MyPreferences::getPrefrences().getInt(Updater::lastCheckVersionKey), 330);

    check(false);
    EXPECT_EQ(H::openDialog(), nullptr);
    check(true);
    EXPECT_TRUE(H::hasText(kOffer));
    closeDialogs();

    server.setReply({.body = offer(331)});
    check(false);
    EXPECT_TRUE(H::hasText(kOffer));
}

TEST_F(UpdaterTest, ForcedCheckWithoutConnectionSaysSo)
{
    TestWindow w;
    // Points the check at a local port with no listener, so the connection fails without depending
    // on the machine's network.
    qputenv("FENDREL_SERVER", QByteArray("http://127.0.0.1:") + QByteArray::number(TestServer::closedPort()));
    check(false);
    EXPECT_EQ(H::openDialog(), nullptr);
    check(true);
    EXPECT_TRUE(H::hasText(QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید.")));
    qunsetenv("FENDREL_SERVER");
}

TEST_F(UpdaterTest, AcceptedOfferDownloadsButRunsNothingUnverified)
{
    TestWindow w;
    TestServer server;
    FileServer files;
    // The file server has another port than the update server, but the same host, which is what
    // the link rule compares.
    server.setReply({.body = offer(330, files.link())});
    check(false);
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    ASSERT_TRUE(QTest::qWaitFor([] { return H::openDialog() != nullptr; }, 8000));
    // Shows that the bytes were really fetched, so the error below comes from the signature check
    // and not from a failed download. The body is 2048 letters x, which carry no signature.
    EXPECT_EQ(files.hits, 1);
    EXPECT_TRUE(H::hasText(QStringLiteral("خطا")));
    EXPECT_TRUE(H::texts().join(' ').contains(QStringLiteral("امضای دیجیتال فایل نصب")));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    // Nothing is left to be started.
    EXPECT_FALSE(QFileInfo::exists(Updater::installerPath()));
    // The program has not closed its window to make way for an installer.
    EXPECT_TRUE(w.window()->isVisible());
}

TEST_F(UpdaterTest, DownloadFailuresShowTheErrorAndLeaveNoFile)
{
    TestWindow w;
    TestServer server;
    FileServer files;
    files.status = 404;
    // Calls the download directly, without a check or an offer, so the 404 is the only thing that
    // can fail.
    Updater::downloadNewVersionWindows(w.root(), files.link());
    ASSERT_TRUE(QTest::qWaitFor([] { return H::openDialog() != nullptr; }, 8000));
    EXPECT_TRUE(H::hasText(kDownloadFailed));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(Updater::installerPath()));
    closeDialogs();

    // A link off the server host is never fetched.
    files.status = 200;
    // The refusal needs no network reply, so settling the events is enough to see the dialog. The
    // counter still stands at the one request that got the 404.
    Updater::downloadNewVersionWindows(w.root(), QStringLiteral("https://elsewhere.example/new.exe"));
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(kDownloadFailed));
    EXPECT_EQ(files.hits, 1);
}

TEST_F(UpdaterTest, OnlyLinksOnTheServerHostAreAllowed)
{
    struct Case {
        const char* server;
        const char* link;
        bool allowed;
    };
    // The host must match in full, though letter case and port may differ. An https server accepts
    // only https links, while a plain http server also takes http. A user name in the link,
    // another scheme or a longer host that merely begins with the server's name is refused.
    const QList<Case> cases = {
        {"https://api.shop.example", "https://api.shop.example/dl/new.exe", true},
        {"https://api.shop.example", "https://API.shop.example:8443/new.exe", true},
        {"https://api.shop.example", "http://api.shop.example/new.exe", false},
        {"https://api.shop.example", "https://api.shop.example.evil.example/new.exe", false},
        {"https://api.shop.example", "https://user@api.shop.example/new.exe", false},
        {"https://api.shop.example", "file:///tmp/new.exe", false},
        {"https://api.shop.example", "not a link", false},
        {"http://127.0.0.1:9000", "http://127.0.0.1:9001/new.exe", true},
        {"http://127.0.0.1:9000", "ftp://127.0.0.1/new.exe", false},
    };
    for (const Case& c : cases) {
        // The server is read from the environment at each call, so a change between cases takes
        // effect at once.
        qputenv("FENDREL_SERVER", c.server);
        EXPECT_EQ(Updater::isAllowedLink(QUrl(QString::fromLatin1(c.link))), c.allowed) << c.link;
    }
    qunsetenv("FENDREL_SERVER");
}

TEST_F(UpdaterTest, InstallerFolderIsPrivateAndNeverALink)
{
    const QString folder = Updater::installerFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(Updater::installerPath()).fileName(), QStringLiteral("new_version.exe"));

    // The real folder has to go first, since a link cannot be made over an existing name. With a
    // link in its place, installerFolder() answers with an empty string instead of following it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_EQ(Updater::installerFolder(), QString());
}

TEST(Updater, ProgressTextIsAWholeClampedPercentage)
{
    struct Case {
        qint64 received;
        qint64 total;
        const char* percent;
    };
    // The percentage is cut, not rounded: 2 of 3 is 66.67 and shows 66. A total of 0 or -1 (Qt's
    // value for an unknown size) gives 0, and 9 of 3 would be 300 but stops at 100.
    const QList<Case> cases = {{0, 0, "0 %"}, {500, 0, "0 %"}, {500, -1, "0 %"}, {1, 3, "33 %"},
                               {2, 3, "66 %"}, {3, 3, "100 %"}, {9, 3, "100 %"}};
    for (const Case& c : cases)
        EXPECT_EQ(Updater::progressText(c.received, c.total),
                  QStringLiteral("درحال دریافت اطلاعات...\n") + QString::fromLatin1(c.percent))
            << c.received << "/" << c.total;
}
