/*
 * Gives each page test its own reference server with an owner logged in. Pages talk to that server
 * while the test reads back the recorded requests or forces replies through the server's hooks.
 * Waiting for an answer relies on the shared wait overlay, so a page that shows none is waited for
 * only briefly.
 */
#include "support/OnlineShopFixture.h"

#include "TestHooks.h"
#include "data/Access.h"
#include "kit/Waiting.h"
#include "net/ServerActions.h"

void OnlineShopFixture::SetUp()
{
    PageFixture::SetUp();
    server_ = std::make_unique<RefServer>();
    owner_ = server_->owner(QStringLiteral("shop_owner"));
    RefServer::logIn(owner_);
}

void OnlineShopFixture::TearDown()
{
    // The pages and their pool work end first, while the server they may still be calling exists.
    PageFixture::TearDown();
    server_.reset();
}

std::optional<QString> OnlineShopFixture::lastField(const char* action, const char* key)
{
    const std::optional<refserver::RecordedRequest> request = server_->hooks().lastRequest(action);
    if (!request)
        return std::nullopt;
    for (const auto& [name, value] : request->fields)
        if (name == key)
            return QString::fromStdString(value);
    // A request without the key gives the same result as no request; sawRequest() tells the two
    // apart.
    return std::nullopt;
}

bool OnlineShopFixture::sawRequest(const char* action)
{
    return server_->hooks().lastRequest(action).has_value();
}

void OnlineShopFixture::force(const char* action, int status, const QString& body, int times)
{
    server_->hooks().force({.path = ServerActions::onlineShopPath.toStdString(),
                            .action = action,
                            .status = status,
                            .body = body.toStdString(),
                            .times = times});
}

void OnlineShopFixture::waitAnswered()
{
    (void)QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 15000);
    QTest::qWait(100);
    TestWindow::settle();
}

void OnlineShopFixture::logInStaffWithoutRight()
{
    RefServer::logIn(server_->staff(owner_, QStringLiteral("shop_clerk"), QStringLiteral(R"({"online_shop":0})")), true);
    Access::setAllPermitonsDeny();
}
