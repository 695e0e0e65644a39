/*
 * Starts a server on its own thread over a temporary folder and points the program at it through
 * an environment setting. Construction runs in a fixed order: certificates, then the thread, then
 * the setting, since the URL needs the port the running server got. Accounts are seeded through
 * the server's test hooks, which also open a session for each; the resulting Account can then be
 * handed to logIn to set up the device side.
 */
#include "support/RefServer.h"

#include "FendrelServer.h"
#include "LocalCertificates.h"
#include "TestHooks.h"
#include "support/ServerThread.h"
#include "support/TestAccount.h"

namespace {

std::string text(const QString& value)
{
    return value.toStdString();
}

} // namespace

RefServer::RefServer(const RefServerOptions& options)
    : tls_(options.tls)
{
    // The test hooks must be on, since hooks() dereferences them without a check.
    refserver::ServerConfig config{
        .dataDir = text(dir_.filePath(QStringLiteral("server"))), .testHooks = true, .passwordIterations = ServerThread::testIterations};
    // The certificate files have to exist before the thread starts with a config that names them.
    if (tls_) {
        std::string error;
        if (!refserver::LocalCertificates::make(text(dir_.filePath(QStringLiteral("certs"))), {}, error))
            qFatal("RefServer: %s", error.c_str());
        config.tlsCert = text(dir_.filePath(QStringLiteral("certs/server.pem")));
        config.tlsKey = text(dir_.filePath(QStringLiteral("certs/server.key")));
    }
    thread_ = std::make_unique<ServerThread>(config);
    if (port() == 0)
        qFatal("RefServer: no loopback port");
    serverSetting_ = std::make_unique<ScopedEnv>("FENDREL_SERVER", url().toUtf8());
}

// Defined here, where ServerThread is a complete type, as its unique_ptr needs. Members go in
// reverse order: the environment setting first, then the server, and its data folder last.
RefServer::~RefServer() = default;

int RefServer::port() const
{
    return thread_->port();
}

QString RefServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

QString RefServer::caFile() const
{
    // Only builds the path; without tls no certificates are made there.
    return dir_.filePath(QStringLiteral("certs/ca.pem"));
}

refserver::TestHooks& RefServer::hooks()
{
    return *thread_->server().hooks();
}

refserver::ServerContext& RefServer::context()
{
    return thread_->server().context();
}

RefServer::Account RefServer::owner(const QString& userName, const QString& storeName, const QString& verifiedMobile)
{
    const QString password = userName + QStringLiteral("-pass");
    // The last argument marks the mobile as verified, so an empty number is seeded as unverified.
    const refserver::TestHooks::SeededOwner seeded = hooks().seedOwner(
        {.userName = text(userName), .password = text(password), .storeName = text(storeName), .mobile = text(verifiedMobile)},
        !verifiedMobile.isEmpty());
    // The password follows from the name: user "ali" gets "ali-pass". The session is opened by
    // user name, so the seeding has to come first.
    return {.id = seeded.userId,
            .userName = userName,
            .password = password,
            .storeName = storeName,
            .shopCode = QString::fromStdString(seeded.shopCode),
            .token = QString::fromStdString(hooks().openSession(text(userName), "test device"))};
}

RefServer::Account RefServer::staff(const Account& owner, const QString& userName, const QString& permitions)
{
    const QString password = userName + QStringLiteral("-pass");
    // The owner's user name tells the server which shop the member joins, so that owner must
    // already be seeded on this server.
    const std::int64_t id = hooks().seedStaff(
        text(owner.userName), {.userName = text(userName), .password = text(password), .permitions = text(permitions)});
    return {.id = id,
            .userName = userName,
            .password = password,
            .storeName = owner.storeName,
            .shopCode = owner.shopCode,
            .token = QString::fromStdString(hooks().openSession(text(userName), "test device"))};
}

void RefServer::logIn(const Account& account, bool isMarketer)
{
    TestAccount::logIn({.userName = account.userName,
                        .password = account.password,
                        .storeName = account.storeName,
                        .shopCode = account.shopCode,
                        .token = account.token,
                        .isMarketer = isMarketer});
}
