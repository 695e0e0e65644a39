/*
 * Checks what happens to the stored login, the staff rights, the database and the open pages when
 * an account logs out, when its profile picture is fetched and when its status is asked from the
 * server. The fixture swaps the program's main and start pages for blank named widgets, so a test
 * can read from the page names where the program went. A local test server plays the remote side:
 * a test sets a reply for a path, starts the request, waits for its callback and then compares the
 * stored state and the requests received.
 */
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "data/G.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyNavi.h"
#include "data/DB.h"
#include "data/Access.h"
#include "support/AccountFixture.h"
#include "support/TestPictures.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

namespace {

const QString kStatusPath = QStringLiteral("/app/velmora/login/action.php");

// Each field is derived from the name, so "alpha" gets the password "alpha-pass", the shop code
// "alpha-shop" and the token "alpha-token". A field taken from the wrong account then shows up in
// a comparison.
Account account(const QString& name, bool isMarketer = false)
{
    return {.userName = name,
            .storeName = QStringLiteral("فروشگاه ") + name,
            .pass = name + QStringLiteral("-pass"),
            .shop_code = name + QStringLiteral("-shop"),
            .token = name + QStringLiteral("-token"),
            .isMarketer = isMarketer};
}

// Writes the fields of the current login one by one. The list of saved accounts is separate, and a
// test that needs it sets it itself.
void logInAs(const Account& a)
{
    Login::setLoginUserName(a.userName);
    Login::setLoginPassword(a.pass);
    Login::setShopCode(a.shop_code);
    Login::setToken(a.token);
    Login::setStoreName(a.storeName);
    Login::setLogAsMarketer(a.isMarketer);
}

// A right counts as none only when 0 is really stored. One that is missing reads as -1 here and
// fails the check, so logging out has to write the zeros.
bool allRightsNone()
{
    for (const QString& right : Access::rights())
        if (MyPreferences::getPrefrences().getInt(right).value_or(-1) != 0)
            return false;
    return true;
}

// A window whose known pages are recognisable by name, restored afterwards.
class LoginAccountStatusTest : public AccountFixture {
protected:
    // The real page builders are copied before they are replaced, and the replacements are in
    // place before the window is made.
    void SetUp() override
    {
        AccountFixture::SetUp();
        saved_ = MyNavi::knownPages();
        MyNavi::knownPages().main = [](int) { return named(QStringLiteral("main")); };
        MyNavi::knownPages().mustLogin = [] { return named(QStringLiteral("start")); };
        window_ = std::make_unique<TestWindow>();
    }
    // Undoes the set-up in reverse: the window goes first, then the real page builders return, and
    // the account is cleared last.
    void TearDown() override
    {
        window_.reset();
        MyNavi::knownPages() = saved_;
        AccountFixture::TearDown();
    }

    static QWidget* named(const QString& name)
    {
        auto* page = new QWidget;
        page->setObjectName(name);
        return page;
    }
    // Lists the names of the open pages in the navigator's order. A page without a name gives an
    // empty string, which is how the root page appears.
    QStringList pageNames() const
    {
        QStringList names;
        for (QWidget* page : window_->navi()->pages())
            names.append(page->objectName());
        return names;
    }
    // Returns void because a failed ASSERT leaves the function it stands in. The calling test goes
    // on after such a failure.
    static void refreshAndWait()
    {
        bool done = false;
        Login::refreshAccountStatus([&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15000));
        TestWindow::settle();
    }

    std::unique_ptr<TestWindow> window_;

private:
    // A copy of the shared page builders as they were before this test, put back by TearDown.
    NaviPages saved_;
};

} // namespace

TEST_F(LoginAccountStatusTest, LogOutOfTheOnlyAccountShowsTheStartPage)
{
    // Marketer flag, a right and a sync time are set first, so that the checks below prove they
    // were reset and not merely never set.
    Login::setLogAsMarketer(true);
    Access::setValue(QStringLiteral("view_sell"), 2);
    MyPreferences::getPrefrences().setString(QStringLiteral("testuserLastSync"), QStringLiteral("2024-05-01 10:00:00"));
    // This opens the database for the account. The empty connection name checked below then shows
    // that the logout let go of it.
    ASSERT_NE(DB::db(), nullptr);

    bool done = false;
    Login::logOut(window_->root(), [&] { done = true; });
    TestWindow::settle();

    EXPECT_TRUE(done);
    // The sync time is kept under the user name followed by "LastSync", and the logout sets it
    // back to this early date instead of removing it.
    EXPECT_EQ(MyPreferences::getPrefrences().getString(QStringLiteral("testuserLastSync")), u"2022-01-01 00:00:00");
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
    EXPECT_EQ(Login::getLoginUserName(), QString());
    EXPECT_EQ(Login::getLoginPassword(), QString());
    EXPECT_EQ(Login::getToken(), QString());
    EXPECT_EQ(Login::getLoginShopCode(), QString());
    EXPECT_EQ(Login::getLoginStoreName(), QString());
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("log_as_marketer")), u"0");
    EXPECT_TRUE(allRightsNone());
    EXPECT_EQ(DB::connectionUserName(), QString());
    EXPECT_EQ(pageNames(), QStringList{QStringLiteral("start")});
}

TEST_F(LoginAccountStatusTest, LogOutFallsBackOnTheNewestSavedAccount)
{
    struct Case {
        const char* label;
        bool aIsStaff;
        const char* marketerAfter;
    };
    // The two cases differ in whether the account taking over is a staff account. The stored
    // marketer flag must follow that account, not the one that left, which is a marketer both
    // times.
    const Case cases[] = {{"owner next", false, "0"}, {"staff next", true, "1"}};
    for (const Case& c : cases) {
        const Account a = account(QStringLiteral("alpha"), c.aIsStaff);
        const Account b = account(QStringLiteral("bravo"), true);
        const Account c3 = account(QStringLiteral("charlie"));
        // The account that logs out stands in the middle. Falling back on the first one left gives
        // alpha, while taking the next in line would give charlie, so the checks can tell the two
        // apart.
        Login::setAccountsArray({a, b, c3});
        logInAs(b);
        Access::setValue(QStringLiteral("edit_sell"), 2);

        Login::logOut(window_->root());
        TestWindow::settle();

        EXPECT_EQ(Login::getAccountsArray(), (QList<Account>{a, c3})) << c.label;
        EXPECT_EQ(Login::getLoginUserName(), a.userName) << c.label;
        EXPECT_EQ(Login::getLoginPassword(), a.pass);
        EXPECT_EQ(Login::getToken(), a.token);
        EXPECT_EQ(Login::getLoginStoreName(), a.storeName);
        EXPECT_EQ(Login::getLoginShopCode(), a.shop_code);
        EXPECT_EQ(MyPreferences::getString(QStringLiteral("log_as_marketer")), QString::fromLatin1(c.marketerAfter)) << c.label;
        EXPECT_TRUE(allRightsNone()) << c.label;
        EXPECT_TRUE(QFile::exists(G::dbDir() + QStringLiteral("db.sqlite"))) << c.label;
        // In the second round a main page is already open from the first, so this also shows that
        // the old one is not left under the new one.
        EXPECT_EQ(pageNames(), QStringList{QStringLiteral("main")}) << c.label;
    }
}

TEST_F(LoginAccountStatusTest, ProfilePictureIsWrittenOnlyForARealPicture)
{
    TestServer server;
    const QString picturePath = QStringLiteral("/app/velmora/login/userImages/testuser.jpg");
    // Runs one fetch to its end. The callback must come whether or not a picture was written,
    // since the rejected replies below wait for it too.
    const auto fetch = [] {
        bool done = false;
        Login::save_img([&] { done = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    };
    // Returns the bytes of the stored picture, or an empty array when the file cannot be opened.
    const auto profile = [] {
        QFile file(G::PROFILE());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    const QByteArray picture = TestPictures::encoded({40, 30}, "JPEG");
    // The picture has to be larger than the 400 byte reply that is refused below, or a refusal for
    // size could hit it as well.
    ASSERT_GT(picture.size(), 400);
    server.setReply(picturePath, {.status = 200, .body = picture});
    fetch();
    EXPECT_EQ(profile(), picture);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, picturePath);
    EXPECT_TRUE(server.requests().first().body.isEmpty());

    // An error text, a short body or a failed status leaves the old picture.
    server.setReply(picturePath, {.status = 200, .body = QByteArray(400, 'x')});
    fetch();
    server.setReply(picturePath, {.status = 404, .body = QByteArray(2000, 'x')});
    fetch();
    // Long enough and with a good status, so this reply can be refused only for what it contains.
    server.setReply(picturePath, {.status = 200, .body = "<html>" + QByteArray(2000, 'x') + "</html>"});
    fetch();
    EXPECT_EQ(profile(), picture);

    // A user name that cannot name a folder is not asked for at all.
    Login::setLoginUserName(QStringLiteral("../other"));
    fetch();
    // One request for the real picture and three for the refused replies make 4. The fetch for the
    // changed user name adds none.
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(LoginAccountStatusTest, AccountStatusSendsTheAccountAndAppliesStaffRights)
{
    TestServer server;
    // A start password is stored so that the empty field checked below means it was held back, not
    // that there was none.
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("1234"));
    // The rights arrive as JSON text inside a JSON string, hence the escaped quotes; they have to
    // be parsed a second time.
    server.setReply(kStatusPath, {.body = QByteArrayLiteral(R"({"result":"ok","sku":"Marketer","permitions":"{\"admin\":0,\"view_sell\":1}"})")});

    // Several pages ask at once: one request, every caller told.
    int finished = 0;
    Login::refreshAccountStatus([&] { ++finished; });
    Login::refreshAccountStatus([&] { ++finished; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 15000));
    ASSERT_EQ(server.requests().size(), 1);

    const TestServer::Request sent = server.requests().first();
    EXPECT_EQ(sent.path, kStatusPath);
    // The comparison covers the order of the fields as well as their names.
    EXPECT_EQ(sent.keys(), (QStringList{"charset", "contentType", "app", "language", "release_for", "platform", "version",
                                        "version_name", "shop_code", "token", "device_model", "action", "userName",
                                        "password", "intoPass"}));
    EXPECT_EQ(sent.field("token"), u"test-token");
    EXPECT_EQ(sent.field("shop_code"), u"1001");
    EXPECT_EQ(sent.field("userName"), u"testuser");
    EXPECT_EQ(sent.field("password"), u"testpass");
    EXPECT_EQ(sent.field("intoPass"), QString());   // the start password never leaves the device

    EXPECT_TRUE(Login::isLogAsMarketer());
    EXPECT_EQ(Access::getValue(QStringLiteral("view_sell")), 1);
    // The reply does not mention this right, so it must read as 0.
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_sell")), 0);
    EXPECT_EQ(pageNames(), QStringList{QString()});   // still the root page
}

TEST_F(LoginAccountStatusTest, FailedRequestsChangeNothing)
{
    TestServer server;
    Access::setValue(QStringLiteral("view_sell"), 2);
    // The first reply has a body that would end the session, but its status is 500, so the body
    // must not be acted on. The second has a good status and a body that cannot be parsed.
    for (const TestServer::Reply& reply :
         {TestServer::Reply{.status = 500, .body = QByteArrayLiteral(R"({"result":"session_expired"})")},
          TestServer::Reply{.status = 200, .body = QByteArrayLiteral("not json")}}) {
        server.setReply(kStatusPath, reply);
        refreshAndWait();
        EXPECT_EQ(Login::getLoginUserName(), u"testuser");
        EXPECT_FALSE(Login::isLogAsMarketer());
        EXPECT_EQ(MyPreferences::getPrefrences().getInt(QStringLiteral("view_sell")), 2);
    }
    // Points the program at a port where nothing listens, so the connection itself fails. The
    // callback must still come.
    qputenv("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), u"testuser");
}

TEST_F(LoginAccountStatusTest, ExpiredSessionAppliesRightsThenLogsOut)
{
    TestServer server;
    // The reply grants a right of 2, yet no right may be left at the end. So the rights have to be
    // applied before the logout clears them; the other order would leave the 2 behind.
    server.setReply(kStatusPath, {.body = QByteArrayLiteral(
                                      R"({"result":"session_expired","sku":"Marketer","permitions":"{\"view_sell\":2}"})")});
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), QString());
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
    EXPECT_TRUE(allRightsNone());
    EXPECT_EQ(pageNames(), QStringList{QStringLiteral("start")});

    // After the logout a new request may run again.
    TestAccount::logIn();
    // An unknown user ends the login in the same way as an expired session.
    server.setReply(kStatusPath, {.body = QByteArrayLiteral(R"({"result":"user_not_found"})")});
    refreshAndWait();
    EXPECT_EQ(Login::getLoginUserName(), QString());
}
