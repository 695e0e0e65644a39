#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <memory>
#include <thread>
#include <utility>

#include "support/ScopedEnv.h"

namespace httplib {
class Server;
}

// A plain-HTTP server on 127.0.0.1 and a free port, serving POSTs and GETs from its own thread.
// It records every request (path and form fields in the order sent) and answers with
// the reply set for its path, else the default one. While it lives, FENDREL_SERVER
// points the program at it.
class TestServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body = QByteArrayLiteral("ok");
        int delayMs = 0;
    };
    struct Request {
        QString path;
        QList<std::pair<QString, QString>> fields;
        QByteArray body;
        QString contentType;
        QString method;     // "POST" or "GET"
        QString userAgent;

        QStringList keys() const;
        QString field(const QString& key) const;
    };

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    QString url() const;

    void setReply(const Reply& reply);
    void setReply(const QString& path, const Reply& reply);
    QList<Request> requests() const;

    // A loopback port that nothing listens on (bound, then released).
    static int closedPort();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<ScopedEnv> serverSetting_;
    mutable QMutex mutex_;
    Reply defaultReply_;
    QMap<QString, Reply> replies_;
    QList<Request> requests_;
};
