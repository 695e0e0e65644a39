/*
 * Tests whether the server's host accepts a TCP connection, without sending any HTTP request.
 * isReachable() answers no early when no host is set or the platform reports no network; otherwise
 * a socket's success, error or time-out decides. ping() wraps the same check with a clock.
 */
#include "net/Connectivity.h"

#include <QElapsedTimer>
#include <QNetworkInformation>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include "net/CustomHttpClient.h"

namespace {

// Only a platform that positively reports no network stops the check; an unknown
// state, a missing backend or a loopback server goes on to the connection itself.
bool platformSaysOffline(const QString& host)
{
    // A server on this machine can be reached with no network at all, so the platform's state does
    // not matter for it.
    if (CustomHttpClient::isLoopbackHost(host))
        return false;
    if (QNetworkInformation::instance() == nullptr && !QNetworkInformation::loadDefaultBackend())
        return false;
    const QNetworkInformation* info = QNetworkInformation::instance();
    return info != nullptr && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

} // namespace

void Connectivity::isReachable(QObject* context, std::function<void(bool)> done)
{
    const QPointer<QObject> guard(context);
    // A null `guard` could mean that no context was given or that it has been destroyed; this flag
    // tells the two apart.
    const bool guarded = context != nullptr;
    auto answer = std::make_shared<std::function<void(bool)>>(
        [guard, guarded, done = std::move(done)](bool reachable) {
            if (done && (!guarded || !guard.isNull()))
                done(reachable);
        });

    const QUrl server = CustomHttpClient::serverUrl();
    if (server.host().isEmpty() || platformSaysOffline(server.host())) {
        // Answering from the event loop keeps `done` from running before isReachable() has
        // returned.
        QTimer::singleShot(0, [answer] { (*answer)(false); });
        return;
    }

    auto* socket = new QTcpSocket;
    // Whichever of connected, error or time-out comes first wins. The property is set before
    // abort(), so a later outcome finds it and returns without a second answer. deleteLater() is
    // needed because this can run inside one of the socket's own signals.
    const auto settle = [socket, answer](bool reachable) {
        if (socket->property("settled").toBool())
            return;
        socket->setProperty("settled", true);
        socket->abort();
        socket->deleteLater();
        (*answer)(reachable);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [settle] { settle(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [settle] { settle(false); });
    // With the socket as its context, the timer does nothing once the socket is gone.
    QTimer::singleShot(connectTimeout, socket, [settle] { settle(false); });
    socket->connectToHost(server.host(), static_cast<quint16>(server.port(80)));
}

void Connectivity::ping(QObject* context, std::function<void(qint64)> done)
{
    // Shared because the callback outlives this call. The time covers the whole check, including
    // the host name lookup.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    isReachable(context, [clock, done = std::move(done)](bool reachable) {
        if (done)
            done(reachable ? clock->elapsed() : -1);
    });
}
