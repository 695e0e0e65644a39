/*
 * Drives ErrorReporter against a local test server and checks how a report is escaped, scrubbed of
 * secrets, stored and posted. A report goes into one preference slot and travels as the error
 * field; a 200 reply empties the slot, while a failed post leaves the text there for a later send.
 * Posting needs the event loop, so the tests wait before they read the slot or the recorded
 * requests.
 */
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "net/ErrorReporter.h"
#include "core/login/Account.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "support/TestAccount.h"
#include "support/TestServer.h"

namespace {

// Must match the key under which the reporter stores its text, spelling included; the posted
// action has the same spelling.
const QString kPref = QStringLiteral("exeption");

QString stored()
{
    return MyPreferences::getString(kPref);
}

// Runs the event loop until no post is under way. It gives false after 5 seconds, so callers
// assert on it rather than read a half-finished state.
bool settled()
{
    return QTest::qWaitFor([] { return !ErrorReporter::isSending(); }, 5000);
}

using ErrorReporterTest = TestAccount;

} // namespace

TEST(ErrorReporterText, EscapesInTheServersOrder)
{
    // The two quotes differ: a single quote is doubled, a double quote gets a backslash. Tab,
    // carriage return and line feed each become a backslash and a letter.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("it's"), QStringLiteral("it''s")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \\\"hi\\\"")},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a\\tb\\r\\nc")},
        // A backslash already there is kept as it is; only the five listed characters change.
        {QStringLiteral("x\\ny"), QStringLiteral("x\\ny")},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ErrorReporter::escape(in), out) << in.toStdString();
    // An empty stack still leaves the separator in place, so later tests expect it after each
    // message.
    EXPECT_EQ(ErrorReporter::compose(QStringLiteral("bad"), QString()), QStringLiteral("bad\n\n and stack = "));
}

TEST_F(ErrorReporterTest, SecretsNeverLeaveInAReport)
{
    // 4321 is hidden because it is the stored intro_pass. hunter22 and abcd are set nowhere in
    // this test, so only the field name before them can give them away, once in a query and once
    // in JSON.
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("4321"));
    const QString text = ErrorReporter::scrub(
        QStringLiteral("login testpass failed, token test-token, pin 4321; url ?password=hunter22&x=1 {\"token\": \"abcd\"}"));
    for (const QString& secret : {QStringLiteral("testpass"), QStringLiteral("test-token"), QStringLiteral("4321"),
                                  QStringLiteral("hunter22"), QStringLiteral("abcd")})
        EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    // The hidden value has to end at the ampersand, or the harmless field after it would be lost
    // too.
    EXPECT_TRUE(text.contains(QStringLiteral("&x=1"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("login *** failed"))) << text.toStdString();
}

TEST_F(ErrorReporterTest, EveryFormOfASecretIsHidden)
{
    // The quote and the backslash make the JSON form, p\"a\\ss w, differ from the plain one, so a
    // search for the plain password alone would miss it.
    const QString password = QStringLiteral(R"(p"a\ss w)");
    // Slash, plus, equals sign, a non-ASCII letter and a blank all change when percent-encoded.
    const QString token = QStringLiteral("tok/en+=ü 1");
    TestAccount::logIn({.password = password, .token = token});
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("42"));
    // Gives tok%2Fen%2B%3D%C3%BC%201: upper-case hex, with the blank as %20. The lower-case form
    // with a plus for the blank is written out by hand below.
    const QString percent = QString::fromLatin1(QUrl::toPercentEncoding(token));
    const struct {
        QString text;
        QString scrubbed;
    } cases[] = {
        // A short secret where it stands alone; the same digits inside other numbers stay.
        {QStringLiteral("pin 42 entered, order 1422, 42kg"), QStringLiteral("pin *** entered, order 1422, 42kg")},
        // The password inside the saved accounts, with its quote and backslash escaped.
        {Account::encode({{.userName = "u", .pass = password, .token = token}}),
         QStringLiteral(R"([{"userName":"u","storeName":"","pass":***,"shop_code":"","token":***,"isMarketer":false}])")},
        {QStringLiteral(R"(body {"password": "p\"a\\ss w", "x": 1})"), QStringLiteral(R"(body {"password": ***, "x": 1})")},
        {QStringLiteral(R"(login p\"a\\ss w failed)"), QStringLiteral("login *** failed")},
        // A token percent-encoded, either hex case, a blank as "+".
        {QStringLiteral("sent ") + percent + QStringLiteral(" twice"), QStringLiteral("sent *** twice")},
        {QStringLiteral("sent tok%2fen%2b%3d%c3%bc+1 twice"), QStringLiteral("sent *** twice")},
        // An unknown secret in a quoted field, with escapes, and one cut short.
        {QStringLiteral(R"({"token":"ab\"cd", "pass": "xy)"), QStringLiteral(R"({"token":***, "pass": ***)")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReporter::scrub(c.text).toStdString(), c.scrubbed.toStdString());
}

TEST_F(ErrorReporterTest, ReportIsStoredPostedAndClearedOn200)
{
    TestServer server;
    ErrorReporter::report(QStringLiteral("it's \"bad\"\twith testpass"), QStringLiteral("#0 main\n#1 start"));
    // Read before the event loop has run again, so the report must be stored by the time report()
    // returns.
    EXPECT_FALSE(stored().isEmpty());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(stored().isEmpty());
    ASSERT_EQ(server.requests().size(), 1);
    const TestServer::Request request = server.requests()[0];
    EXPECT_EQ(request.path, QStringLiteral("/app/velmora/actions.php"));
    const QStringList keys = request.keys();
    // The common fields come before action and are cut off here, which leaves just the reporter's
    // own fields, in order.
    EXPECT_EQ(keys.mid(keys.indexOf(QStringLiteral("action"))),
              QStringList({QStringLiteral("action"), QStringLiteral("username"), QStringLiteral("password"),
                           QStringLiteral("error")}));
    EXPECT_EQ(request.field(QStringLiteral("action")), QStringLiteral("exeption"));
    EXPECT_EQ(request.field(QStringLiteral("username")), Login::getLoginUserName());
    // Shows all steps on one text: testpass turns into ***, the stack is joined on, and the line
    // feeds that compose() added are escaped along with those of the stack.
    EXPECT_EQ(request.field(QStringLiteral("error")),
              QStringLiteral("it''s \\\"bad\\\"\\twith ***\\n\\n and stack = #0 main\\n#1 start"));
}

TEST_F(ErrorReporterTest, FailedPostKeepsTheReport)
{
    // A fresh server for each status keeps the two rounds apart; both must leave the text
    // unescaped in the slot.
    for (const int status : {500, 404}) {
        TestServer server;
        server.setReply({.status = status});
        ErrorReporter::report(QStringLiteral("bad"), {});
        ASSERT_TRUE(settled());
        EXPECT_EQ(stored(), QStringLiteral("bad\n\n and stack = ")) << status;
    }
    // No server at all.
    qputenv("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    // Sends again what the last round left in the slot, this time to a port where nothing listens.
    ErrorReporter::sendExeption();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(stored().isEmpty());
    // The variable belongs to the whole process, so it must not stay pointed at the closed port
    // for later tests.
    qunsetenv("FENDREL_SERVER");
}

TEST_F(ErrorReporterTest, RepeatedErrorSendsTheLatestNotOneRequestEach)
{
    TestServer server;
    // The slow reply keeps the first post under way while the loop makes the other 49 reports.
    server.setReply({.delayMs = 200});
    for (int i = 0; i < 50; ++i)
        ErrorReporter::report(QStringLiteral("redraw failed %1").arg(i), {});
    // Each report overwrites the slot, so only the last of the 50 is still there.
    EXPECT_EQ(stored(), QStringLiteral("redraw failed 49\n\n and stack = "));
    ASSERT_TRUE(settled());
    // The first error went at once; the 49 that followed while it travelled went as one.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].field(QStringLiteral("error")), QStringLiteral("redraw failed 49\\n\\n and stack = "));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ErrorReporterTest, ReportStoredWhileAnotherTravelsIsNotClearedByItsReply)
{
    TestServer server;
    server.setReply({.delayMs = 200});
    ErrorReporter::report(QStringLiteral("first"), {});
    ErrorReporter::report(QStringLiteral("second"), {});
    // The first reply comes while "second" is stored: it must survive until its own post.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));
    // The second request leaves only after the first reply, and its own reply is held back for 200
    // ms, so the slot can be read here while the second post is still under way.
    EXPECT_EQ(stored(), QStringLiteral("second\n\n and stack = "));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(stored().isEmpty());
}
