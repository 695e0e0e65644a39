/*
 * Runs an HTTP server on its own thread, so a test can wait in its event loop while requests are
 * answered. Handlers for both methods share one function that records the request and picks the
 * reply. The mutex guards the recorded requests and the replies, which the test's thread and the
 * server's threads both use. The constructor returns only once the server is running and
 * FENDREL_SERVER names it.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <QTcpServer>
#include <QUrl>

#include <chrono>

namespace {

QString formDecode(const std::string& text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    // Plus signs go before percent-decoding: "a%2Bb+c" becomes "a+b c", while the other order
    // would also turn the encoded plus into a space.
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

QList<std::pair<QString, QString>> parseForm(const std::string& body)
{
    QList<std::pair<QString, QString>> fields;
    for (const QByteArray& pair : QByteArray::fromStdString(body).split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first '=' separates, so "a=b=c" gives key "a" and value "b=c"; "a" alone gets
        // an empty value.
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.append({formDecode(key.toStdString()), formDecode(value.toStdString())});
    }
    return fields;
}

} // namespace

QStringList TestServer::Request::keys() const
{
    QStringList list;
    for (const auto& field : fields)
        list.append(field.first);
    return list;
}

// The first of repeated keys wins, and a missing key looks the same as an empty value; keys()
// tells them apart.
QString TestServer::Request::field(const QString& key) const
{
    for (const auto& field : fields)
        if (field.first == key)
            return field.second;
    return {};
}

TestServer::TestServer()
    : server_(std::make_unique<httplib::Server>())
{
    const auto answer = [this](const httplib::Request& request, const std::string& body, httplib::Response& response) {
        Reply reply;
        {
            // The lock ends with this block, before any delay, so a slow reply does not hold up
            // other requests or the test's calls to requests() and setReply().
            const QMutexLocker lock(&mutex_);
            const QString path = QString::fromStdString(request.path);
            requests_.append({.path = path,
                              .fields = parseForm(body),
                              .body = QByteArray::fromStdString(body),
                              .contentType = QString::fromStdString(request.get_header_value("Content-Type")),
                              .method = QString::fromStdString(request.method),
                              .userAgent = QString::fromStdString(request.get_header_value("User-Agent"))});
            reply = replies_.value(path, defaultReply_);
        }
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        response.status = reply.status;
        response.set_content(reply.body.toStdString(), "text/plain");
    };
    // Posts are read through a content reader: the library caps plain form bodies at 8 KiB,
    // and an upload batch is larger.
    server_->Post(".*", [answer](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& content) {
        std::string body;
        // The body may arrive in several pieces; returning true asks for the next one.
        content([&](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        answer(request, body, response);
    });
    server_->Get(".*", [answer](const httplib::Request& request, httplib::Response& response) {
        answer(request, request.body, response);
    });
    // Binding happens before the thread starts, so port_ is already set when url() uses it below.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that is already running.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    serverSetting_ = std::make_unique<ScopedEnv>("FENDREL_SERVER", url().toUtf8());
}

TestServer::~TestServer()
{
    // stop() makes the listening call return, which lets join() finish. The thread must end here,
    // while the mutex and lists its handlers use still exist; FENDREL_SERVER is restored
    // afterwards, when the members are destroyed.
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

QString TestServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void TestServer::setReply(const Reply& reply)
{
    const QMutexLocker lock(&mutex_);
    defaultReply_ = reply;
}

void TestServer::setReply(const QString& path, const Reply& reply)
{
    const QMutexLocker lock(&mutex_);
    replies_.insert(path, reply);
}

QList<TestServer::Request> TestServer::requests() const
{
    // The list is copied under the lock, so the caller can read it while new requests arrive.
    const QMutexLocker lock(&mutex_);
    return requests_;
}

int TestServer::closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port, which is read before closing gives it up.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}
