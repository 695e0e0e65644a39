/*
 * Tests the HTTP client from the form fields it sends to the status it reports, mostly against
 * local servers. Common::params() gives the shared fields, the test adds its own, and
 * postAndWait() posts them and runs the event loop until the reply arrives. Failures that have no
 * server status come back as replies too, with a status and an error of their own. FENDREL_SERVER
 * and FENDREL_EXTRA_CA choose the address and the added trust for the whole process, so tests that
 * set them also unset them.
 */
#include <QSslCertificate>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "core/login/Login.h"
#include "core/Common.h"
#include "net/CustomHttpClient.h"
#include "net/DeviceModel.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/TestAccount.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

namespace {

const QString kPath = QStringLiteral("/app/velmora/login/action.php");
const QString kRetryLater = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");

// Posts and waits for the answer; nothing when none came in time.
std::optional<HttpReply> postAndWait(const QString& path, const FormFields& fields, const HttpPostOptions& options = {})
{
    // Stays empty if nothing arrives. The wait is 5 s longer than the request's own time-out, so a
    // time-out normally comes back as a reply and not as an empty result.
    std::optional<HttpReply> answer;
    CustomHttpClient::createCustomClient()->post(path, fields, [&](const HttpReply& reply) { answer = reply; }, options);
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, options.timeoutMs + 5000);
    return answer;
}

class CustomHttpClientTest : public TestAccount {};

} // namespace

TEST_F(CustomHttpClientTest, SendsTheCommonFieldsFirstThenTheCallersOnce)
{
    TestServer server;
    // Version and device model are set before params() is called, because the fields take their
    // values at that moment.
    Common::setVersion(42, QStringLiteral("4.2"));
    DeviceModel::load();
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("readMyAccount"));
    fields.set(QStringLiteral("token"), Login::getToken());   // already a common field: stays in place
    fields.set(QStringLiteral("userName"), QStringLiteral("testuser"));
    // Characters that mean something in a form body: a raw "&" would begin a new field, "=" would
    // end a name and "+" would be read as a blank. They survive only if the value is encoded.
    fields.set(QStringLiteral("password"), QStringLiteral("p+ss &=٪ رمز"));

    const auto reply = postAndWait(kPath, fields);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->text(), u"ok");

    const QList<TestServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    const TestServer::Request& sent = requests.first();
    EXPECT_EQ(sent.path, kPath);
    EXPECT_TRUE(sent.contentType.startsWith(u"application/x-www-form-urlencoded"));
    // The whole list in order, so it also shows that no key is sent twice. The token set again
    // above is still tenth and has not moved behind "action".
    EXPECT_EQ(sent.keys(), (QStringList{"charset", "contentType", "app", "language", "release_for", "platform", "version",
                                        "version_name", "shop_code", "token", "device_model", "action", "userName",
                                        "password"}));
    const QList<std::pair<QString, QString>> expected{
        {"charset", "utf8mb4"}, {"contentType", "text"}, {"app", "fendrel"},   {"language", "fa"},
        {"release_for", "ir"},  {"platform", "windows"}, {"version", "42"},    {"version_name", "4.2"},
        {"shop_code", "1001"},  {"token", "test-token"}, {"device_model", DeviceModel::text()},
    };
    // Compares only as many leading fields as there are common ones; the caller's own follow them.
    EXPECT_EQ(sent.fields.mid(0, expected.size()), expected);
    EXPECT_TRUE(sent.body.contains("app=fendrel&"));
    // Reserved characters and Persian text arrive exactly as given.
    EXPECT_EQ(sent.field("password"), QStringLiteral("p+ss &=٪ رمز"));
}

TEST_F(CustomHttpClientTest, TheRunsFirstRequestsAllLeaveOnceTheTrustIsMade)
{
    // Each posted before the trust of the run is ready: every one waits for it, none for ever.
    TestServer server;
    // The posts go out in one go, with no event loop between them, so all three are pending
    // together. Each uses a client of its own.
    int answered = 0;
    for (int i = 0; i < 3; ++i)
        CustomHttpClient::createCustomClient()->post(kPath, Common::params(), [&](const HttpReply& reply) {
            EXPECT_EQ(reply.statusCode, 200);
            ++answered;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered == 3; }, 10000));
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(CustomHttpClientTest, ParamsAreIndependentAndEmptyWhenLoggedOut)
{
    // Each call gives a separate set: a field added to one must not turn up in the next request's.
    FormFields first = Common::params();
    const FormFields second = Common::params();
    first.set(QStringLiteral("action"), QStringLiteral("x"));
    EXPECT_TRUE(first.contains(QStringLiteral("action")));
    EXPECT_FALSE(second.contains(QStringLiteral("action")));

    Login::setShopCode({});
    Login::setToken({});
    const FormFields loggedOut = Common::params();
    // Logged out, the two keys are still sent, with empty values, so the order of the fields does
    // not change.
    EXPECT_TRUE(loggedOut.contains(QStringLiteral("shop_code")));
    EXPECT_EQ(loggedOut.value(QStringLiteral("shop_code")), QString());
    EXPECT_EQ(loggedOut.value(QStringLiteral("token")), QString());
    EXPECT_TRUE(loggedOut.encoded().contains("&shop_code=&token=&"));
}

TEST_F(CustomHttpClientTest, StatusesAndTheirMessages)
{
    TestWindow window;
    TestServer server;
    server.setReply({.status = 500, .body = QByteArrayLiteral("boom")});
    const auto failed = postAndWait(kPath, Common::params());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->statusCode, 500);
    EXPECT_EQ(failed->text(), u"boom");
    // A real server status opens the error dialog with the code in its text. It is pressed away
    // below, so that the later count of 0 speaks for the time-out alone.
    Common::handel_connection_error(*failed);
    TestWindow::settle();
    ASSERT_NE(DialogHelpers::openDialog(), nullptr);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خطا")));
    EXPECT_TRUE(DialogHelpers::hasText(kRetryLater + QStringLiteral(" .Code: 500")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("باشه")));
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);

    // A time-out answers 408 with "Error" well before the server would, and says nothing.
    server.setReply({.status = 200, .body = QByteArrayLiteral("late"), .delayMs = 1500});
    // The client gives up after 200 ms while the server holds its answer for 1500 ms, so the
    // status can only come from the client.
    const auto late = postAndWait(kPath, Common::params(), {.timeoutMs = 200});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->statusCode, HttpReply::timedOut);
    EXPECT_EQ(late->text(), u"Error");
    Common::handel_connection_error(*late);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(CustomHttpClientTest, RefusedConnectionIs600AndSilent)
{
    TestWindow window;
    qputenv("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    const auto reply = postAndWait(kPath, Common::params());
    // Unset before the ASSERT, which would leave the test at once and hand the dead address on to
    // the next one.
    qunsetenv("FENDREL_SERVER");
    ASSERT_TRUE(reply);
    // No server answered, so the status is the client's own value. The network error beside it
    // tells a refused connection from other failures.
    EXPECT_EQ(reply->statusCode, HttpReply::failed);
    EXPECT_EQ(reply->text(), u"Error");
    EXPECT_EQ(reply->error, QNetworkReply::ConnectionRefusedError) << "the reason is kept";
    Common::handel_connection_error(*reply);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(CustomHttpClientTest, ReplyIsDroppedWhenItsContextIsGone)
{
    TestServer server;
    // The delay keeps the answer away until the context object is long gone.
    server.setReply({.delayMs = 200});
    bool called = false;
    {
        // Destroyed at the end of this block, before the event loop has run again, so the reply
        // finds its context missing.
        QObject page;
        CustomHttpClient::createCustomClient()->post(kPath, Common::params(), [&](const HttpReply&) { called = true; },
                                                     {.context = &page});
    }
    // A run's first request leaves once the trust is made, then its answer takes 200 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    // Three times the server's delay: the answer has come by then, and a callback still attached
    // would have been called.
    QTest::qWait(600);
    EXPECT_FALSE(called);
    // Losing the context drops the callback, not the request, which was sent exactly once.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(CustomHttpClientUrl, PlainHttpOnlyForLoopbackHosts)
{
    struct Case {
        const char* setting;
        const char* url;
    };
    // Plain http is kept for the loopback names and addresses; any other scheme, or none, becomes
    // https. Host and port are kept, while the setting's own path and query give way to the
    // requested path, as in the last case.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/app/velmora/x.php"},
        {"http://localhost:81", "http://localhost:81/app/velmora/x.php"},
        {"http://[::1]:81", "http://[::1]:81/app/velmora/x.php"},
        {"http://server.example", "https://server.example/app/velmora/x.php"},
        {"ftp://server.example", "https://server.example/app/velmora/x.php"},
        {"server.example", "https://server.example/app/velmora/x.php"},
        {"https://server.example:8443/ignored?q=1", "https://server.example:8443/app/velmora/x.php"},
    };
    for (const Case& c : cases) {
        qputenv("FENDREL_SERVER", c.setting);
        EXPECT_EQ(CustomHttpClient::serverUrl(QStringLiteral("/app/velmora/x.php")).toString(), QString::fromLatin1(c.url))
            << c.setting;
    }
    qunsetenv("FENDREL_SERVER");
}

TEST(CustomHttpClientTrust, ShippedCertificatesAddToTheSystemRoots)
{
    const auto context = CustomHttpClient::trustedContext(CustomHttpClient::shippedCertificates());
    // The shipped certificates come on top of the system's, and peer checking stays on: more roots
    // are accepted, but a server must still prove itself.
    ASSERT_TRUE(context);
    EXPECT_EQ(context->peerVerifyMode(), QSslSocket::VerifyPeer);
    QStringList names;
    for (const QSslCertificate& certificate : context->caCertificates())
        names += certificate.subjectInfo(QSslCertificate::CommonName);
    EXPECT_TRUE(names.contains(u"ISRG Root X1"));
    EXPECT_TRUE(names.contains(u"R3"));
    EXPECT_GE(context->caCertificates().size(), QSslConfiguration::systemCaCertificates().size() + 2);

    // An unreadable file gives no context, so the caller falls back on the system roots.
    EXPECT_FALSE(CustomHttpClient::trustedContext({QStringLiteral(":/certs/isrgrootx1.pem"), QStringLiteral("/nonexistent.pem")}));
}

TEST(CustomHttpClientTrust, LocalServerIsTrustedOnlyThroughTheExtraCa)
{
    // Two servers, each with its own CA file. This one is made first because the later one takes
    // over FENDREL_SERVER; it is never called and only lends its CA as a wrong one.
    RefServer other({.tls = true});
    RefServer server({.tls = true});   // FENDREL_SERVER now names this one, over https
    ASSERT_TRUE(CustomHttpClient::serverUrl().toString().startsWith(u"https://127.0.0.1:"));
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("signIn"));

    struct Case {
        const char* label;
        QString extraCa;
        int status;
    };
    // Only the matching CA gives 200. It comes after three failures in the same process, so it
    // also shows that a changed setting takes effect on the next request.
    const Case cases[] = {
        {"none", QString(), HttpReply::failed},
        {"another local CA", other.caFile(), HttpReply::failed},
        {"unreadable file", QStringLiteral("/nonexistent/ca.pem"), HttpReply::failed},
        {"the server's CA", server.caFile(), 200},
    };
    for (const Case& c : cases) {
        // The first case needs the variable to be missing altogether, not set to an empty text.
        if (c.extraCa.isEmpty())
            qunsetenv("FENDREL_EXTRA_CA");
        else
            qputenv("FENDREL_EXTRA_CA", c.extraCa.toUtf8());
        const auto reply = postAndWait(kPath, fields);
        ASSERT_TRUE(reply) << c.label;
        EXPECT_EQ(reply->statusCode, c.status) << c.label;
        // The failures must be handshake errors. A refused connection would give the same status
        // without saying anything about trust.
        EXPECT_EQ(reply->error, c.status == 200 ? QNetworkReply::NoError : QNetworkReply::SslHandshakeFailedError)
            << c.label;
    }
    qunsetenv("FENDREL_EXTRA_CA");
}
