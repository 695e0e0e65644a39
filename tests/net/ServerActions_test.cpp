/*
 * Calls each listed server action against a local test server and checks the path, the order of
 * the fields and the login values that arrive. One table drives the test: each call runs to its
 * reply before the next starts, so the newest recorded request belongs to the case in hand.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "support/TempHome.h"
#include "support/TestServer.h"
#include "core/Common.h"
#include "net/ServerActions.h"

namespace {

class ServerActionsTest : public TempHome {};

} // namespace

TEST_F(ServerActionsTest, EachActionPostsItsFieldsToItsPath)
{
    using Call = std::function<void(CustomHttpClient::Done)>;
    // The calls are kept as functions that take only the callback, so actions with different
    // parameters fit in one table.
    struct Case {
        Call call;
        QString path;
        QString action;
        QStringList own;  // the fields after the common ones
    };
    // These follow the common fields in this order; getContactUs puts its key in front of them.
    const QStringList account = {"action", "username", "password"};
    const QList<Case> cases = {
        {[](auto done) { ServerActions::check_version(nullptr, done); }, ServerActions::actionsPath, "check_version", account},
        {[](auto done) { ServerActions::getContactUs("telegram", nullptr, done); }, ServerActions::actionsPath,
         "getContactUs", QStringList{"key"} + account},
        {[](auto done) { ServerActions::faq(nullptr, done); }, ServerActions::actionsPath, "faq", account},
        {[](auto done) { ServerActions::getEducationVideos(nullptr, done); }, ServerActions::actionsPath,
         "getEducationVideos", account},
        {[](auto done) { ServerActions::get_api_info(nullptr, done); }, ServerActions::apiPath, "get_api_info", account},
        {[](auto done) { ServerActions::reset_api_key(nullptr, done); }, ServerActions::apiPath, "reset_api_key", account},
        {[](auto done) { ServerActions::remove_all_data(nullptr, done); }, ServerActions::addToServerPath,
         "remove_all_data", account},
        {[](auto done) { ServerActions::remove_all_history(nullptr, done); }, ServerActions::addToServerPath,
         "remove_all_history", account},
    };
    TestServer server;
    // Every action gets the same plain body, which must reach the callback unchanged.
    server.setReply({.body = "successful"});
    Login::setLoginUserName(QStringLiteral("shop1"));
    Login::setLoginPassword(QStringLiteral("secret"));
    // Taken from Common at run time, so the test still holds when a common field is added there.
    const QStringList common = Common::params().keys();
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A fresh reply has status 0, which the wait below reads as not answered yet; it also has
        // to outlive the callback that writes to it by reference.
        HttpReply reply;
        cases[i].call([&](const HttpReply& r) { reply = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply.statusCode != 0; }, 5000)) << c.action.toStdString();
        EXPECT_EQ(reply.text(), QStringLiteral("successful"));
        // Exactly one more request per call: a repeated or an extra post would shift the count.
        ASSERT_EQ(server.requests().size(), i + 1);
        const TestServer::Request request = server.requests().last();
        EXPECT_EQ(request.path, c.path) << c.action.toStdString();
        EXPECT_EQ(request.keys(), common + c.own) << c.action.toStdString();
        EXPECT_EQ(request.field("action"), c.action);
        EXPECT_EQ(request.field("username"), QStringLiteral("shop1"));
        EXPECT_EQ(request.field("password"), QStringLiteral("secret"));
    }
    // Index 1 is the getContactUs row, so the order of the table matters here.
    EXPECT_EQ(server.requests()[1].field("key"), QStringLiteral("telegram"));
}
