#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "support/ScopedEnv.h"

class ServerThread;
namespace refserver {
class ServerContext;
class TestHooks;
}

struct RefServerOptions {
    bool tls = false;
};

// The reference server in process, on 127.0.0.1 and a free port, with its test hooks,
// over a temporary data folder. While it lives, FENDREL_SERVER points the program at it.
// With `tls` it speaks https with a certificate of its own local CA (caFile()), which the
// program trusts only when FENDREL_EXTRA_CA names that file.
class RefServer {
public:
    // What a login leaves on a device: the server's shop code and a session's token.
    struct Account {
        qint64 id = 0;   // the user's id on the server (a staff member's `marketer_id`)
        QString userName;
        QString password;
        QString storeName;
        QString shopCode;
        QString token;
    };

    explicit RefServer(const RefServerOptions& options = {});
    ~RefServer();
    RefServer(const RefServer&) = delete;
    RefServer& operator=(const RefServer&) = delete;

    int port() const;
    QString url() const;
    QString caFile() const;

    refserver::TestHooks& hooks();
    refserver::ServerContext& context();

    // An owner (or a staff member of `owner`'s shop) on the server with one open session;
    // with `verifiedMobile` the owner's mobile number is that one, verified.
    Account owner(const QString& userName, const QString& storeName = QStringLiteral("فروشگاه آزمایشی"),
                  const QString& verifiedMobile = {});
    Account staff(const Account& owner, const QString& userName, const QString& permitions);
    // Makes `account` the logged-in account of the device, as the login page leaves it.
    static void logIn(const Account& account, bool isMarketer = false);

private:
    QTemporaryDir dir_;
    bool tls_ = false;
    std::unique_ptr<ServerThread> thread_;
    std::unique_ptr<ScopedEnv> serverSetting_;
};
