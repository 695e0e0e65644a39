/*
 * Drives the app's login, staff rights, profile picture and error reports against a RefServer that
 * each fixture test starts for itself. Accounts are made on the server and signed in on the app's
 * side, then Login or ErrorReporter does its work while qWaitFor keeps the event loop turning
 * until a callback or flag reports the end. Results are read from the app's stored state, or from
 * the server's hooks and database. The last test needs no running server and compares the rights
 * known to both sides.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "net/ErrorReporter.h"
#include "data/G.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DBHelper.h"
#include "ServerContext.h"
#include "StaffRights.h"
#include "TestHooks.h"
#include "data/Access.h"
#include "core/Common.h"
#include "net/CustomHttpClient.h"
#include "support/AccountFixture.h"
#include "support/RefServer.h"

namespace {

const QString kLoginPath = QStringLiteral("/app/velmora/login/action.php");

// ASSERT leaves just this helper, not the test that called it, so after a timeout the caller's own
// checks still run and fail as well.
void refreshAndWait()
{
    bool done = false;
    Login::refreshAccountStatus([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15000));
}

// Returns nothing when no reply comes within 15 seconds. The ASSERT macros need a void function,
// so the check is left to the caller.
std::optional<HttpReply> postAndWait(const QString& path, const FormFields& fields)
{
    std::optional<HttpReply> answer;
    CustomHttpClient::createCustomClient()->post(path, fields, [&](const HttpReply& reply) { answer = reply; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 15000))
        return std::nullopt;
    return answer;
}

// A real JPEG of noise, well over the app's 400-byte floor.
QByteArray noiseJpeg()
{
    QImage image(64, 64, QImage::Format_RGB32);
    // Random pixels hardly compress, which keeps the file large although the picture measures just
    // 64 by 64.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

using RefServerLoginTest = AccountFixture;

} // namespace

TEST_F(RefServerLoginTest, StaffRightsArriveWithTheAccountStatus)
{
    RefServer server;
    const RefServer::Account shop = server.owner(QStringLiteral("rights_owner"));
    const RefServer::Account member =
        server.staff(shop, QStringLiteral("rights_staff"), QStringLiteral(R"({"view_sell":1,"edit_person":2,"sms":1})"));
    RefServer::logIn(member, true);
    // Starts from no rights at all, so the values 1 and 2 checked below can only have come with
    // the refresh.
    Access::setAllPermitonsDeny();

    refreshAndWait();
    EXPECT_TRUE(Login::isLogAsMarketer());
    EXPECT_EQ(Access::getValue(QStringLiteral("view_sell")), 1);
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_person")), 2);
    EXPECT_EQ(Access::getValue(QStringLiteral("sms")), 1);
    // Not named in the staff member's JSON, so it stays denied.
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_sell")), 0);
    EXPECT_EQ(Login::getLoginUserName(), member.userName);
}

TEST_F(RefServerLoginTest, AnEndedSessionLogsTheDeviceOut)
{
    RefServer server;
    const RefServer::Account shop = server.owner(QStringLiteral("ended_owner"));
    // Starts from an empty list, so the check at the end speaks of this account alone.
    Login::setAccountsArray({});
    RefServer::logIn(shop);

    // A first refresh with the session still alive shows that refreshing by itself does not log
    // out; the second differs just in the ended session.
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), shop.userName);   // a live session stays

    ASSERT_TRUE(server.hooks().endSession(shop.token.toStdString()));
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), QString());
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
}

TEST_F(RefServerLoginTest, ARemovedStaffMemberIsLoggedOut)
{
    RefServer server;
    const RefServer::Account shop = server.owner(QStringLiteral("removing_owner"));
    const RefServer::Account member = server.staff(shop, QStringLiteral("removed_member"), QStringLiteral("{}"));
    Login::setAccountsArray({});
    RefServer::logIn(member, true);
    refreshAndWait();
    ASSERT_EQ(Login::getLoginUserName(), member.userName);

    // The owner removes the staff member from another device.
    FormFields fields = Common::params();
    fields.set(QStringLiteral("shop_code"), shop.shopCode);
    fields.set(QStringLiteral("token"), shop.token);
    fields.set(QStringLiteral("action"), QStringLiteral("removeMarketer"));
    fields.set(QStringLiteral("marketer_id"), QString::number(member.id));
    fields.set(QStringLiteral("userName"), shop.userName);
    fields.set(QStringLiteral("password"), shop.password);
    const std::optional<HttpReply> removed = postAndWait(QStringLiteral("/app/velmora/actions.php"), fields);
    ASSERT_TRUE(removed);
    EXPECT_EQ(QJsonDocument::fromJson(removed->body).object().value(QStringLiteral("result")).toString(), u"ok");

    // The removal happened on the server; the member's device learns of it through this refresh.
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), QString());
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
}

TEST_F(RefServerLoginTest, ProfilePictureOfTheSignUpComesBack)
{
    RefServer server;
    const QByteArray picture = noiseJpeg();
    ASSERT_GT(picture.size(), 400);
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("add_user"));
    fields.set(QStringLiteral("name"), QStringLiteral("فروشگاه تصویر"));
    fields.set(QStringLiteral("userName"), QStringLiteral("picture_user"));
    fields.set(QStringLiteral("pass"), QStringLiteral("12345"));
    fields.set(QStringLiteral("mobile"), QStringLiteral("09120000000"));
    fields.set(QStringLiteral("email"), QString());
    fields.set(QStringLiteral("base64string"), QString::fromLatin1(picture.toBase64()));
    const std::optional<HttpReply> reply = postAndWait(kLoginPath, fields);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->statusCode, 200);
    const QJsonObject json = QJsonDocument::fromJson(reply->body).object();
    // Status 200 does not yet mean the account was made; the reply's text does. The key is spelled
    // "massage" in the reply and has to be read that way.
    ASSERT_EQ(json.value(QStringLiteral("massage")).toString(), u"signInSuccessful");

    // The account was made by the form rather than by server.owner(), so its shop code and token
    // are taken from the reply.
    RefServer::logIn({.userName = QStringLiteral("picture_user"),
                      .password = QStringLiteral("12345"),
                      .storeName = QStringLiteral("فروشگاه تصویر"),
                      .shopCode = json.value(QStringLiteral("shop_code")).toString(),
                      .token = json.value(QStringLiteral("token")).toString()});
    ASSERT_TRUE(DBHelper::createFoldersAndDB());   // as the sign-up page does
    bool done = false;
    Login::save_img([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    QFile file(G::PROFILE());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the picture must come back as it was sent, not encoded anew.
    EXPECT_EQ(file.readAll(), picture);
}

TEST_F(RefServerLoginTest, ErrorReportIsClearedOnceTheServerKeepsIt)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("report_owner")));
    ErrorReporter::report(QStringLiteral("خطای نمایش صفحه"), QStringLiteral("#0 paint"));
    // isSending() turns false whether the report was accepted or refused, so the outcome is read
    // from the stored "exeption" text: empty once the server has it.
    ASSERT_TRUE(QTest::qWaitFor([] { return !ErrorReporter::isSending(); }, 10000));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("exeption")), QString());

    // Held to the end of the scope. The statement is declared after the lock and so is destroyed
    // before the lock is released.
    const auto lock = server.context().db.lock();
    refserver::Statement stored = server.context().db.prepare("SELECT report FROM error_report");
    ASSERT_TRUE(stored.step());
    // The doubled backslashes stand for a backslash and an n as two characters; the stored report
    // holds no real line breaks there.
    EXPECT_EQ(QString::fromStdString(stored.text(0)), QStringLiteral("خطای نمایش صفحه\\n\\n and stack = #0 paint"));
}

TEST_F(RefServerLoginTest, AReportOfAnAccountTheServerRefusesStaysStored)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("refused_owner")));
    // Changes the password on the app's side alone, so it no longer matches the server's and the
    // report is refused.
    Login::setLoginPassword(QStringLiteral("changed-on-another-device"));
    ErrorReporter::report(QStringLiteral("bad"), {});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ErrorReporter::isSending(); }, 10000));
    EXPECT_FALSE(MyPreferences::getString(QStringLiteral("exeption")).isEmpty());
    // Shows that the report did reach the server, so it is still stored because of the refusal and
    // not because it was never sent.
    EXPECT_EQ(server.hooks().lastRequest("exeption")->path, "/app/velmora/actions.php");
}

TEST(RefServerRights, TheServerKeepsTheAppsRightsInTheirOrder)
{
    QStringList serverKeys;
    for (const std::string& key : refserver::StaffRights::keys())
        serverKeys.append(QString::fromStdString(key));
    // List equality covers order as well as content: a right added on one side alone, or moved,
    // fails here.
    EXPECT_EQ(serverKeys, Access::rights());
    // The editor's text is already the server's canonical form.
    const QString text = Access::permitionsJson({{QStringLiteral("view_sell"), 2}, {QStringLiteral("catalog"), 1}});
    EXPECT_EQ(refserver::StaffRights::normalize(text.toStdString()), text.toStdString());
}
