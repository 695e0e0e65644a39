#pragma once

#include <QByteArray>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

#include "core/FormFields.h"

// What a request gave: the HTTP status and the body. Two are made on the device, both
// with the body "Error": 408 for a request that did not end within its time-out and
// 600 for one that failed without an HTTP reply, which keeps the network's reason.
struct HttpReply {
    static constexpr int timedOut = 408;
    static constexpr int failed = 600;

    int statusCode = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType{};  // the reply's Content-Type header, when it has one

    QString text() const { return QString::fromUtf8(body); }
};

struct HttpPostOptions {
    static constexpr int normalTimeout = 10000;  // ordinary actions
    static inline int syncTimeout = 60000;       // the sync's upload and download (tests shorten it)
    static constexpr int shortTimeout = 5000;    // image fetches and the staff-name lookup

    int timeoutMs = normalTimeout;
    // When given and destroyed before the reply, the reply is dropped unseen.
    QObject* context = nullptr;
};

// The client of one request to the maker's server. It trusts the system's roots plus the
// two certificates shipped with the program (and the PEM file FENDREL_EXTRA_CA names, for a
// local server), and deletes itself once its request has ended. That trust is made once per
// run on a worker, and a run's first requests leave when it is ready.
// Use: CustomHttpClient::createCustomClient()->post(path, fields, done).
class CustomHttpClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const HttpReply&)>;

    static CustomHttpClient* createCustomClient();

    // Form-encoded POST to the server path (e.g. "/app/velmora/actions.php"). `done` runs
    // once on this thread; a time-out answers 408 and leaves the request to end unseen.
    void post(const QString& path, const FormFields& fields, Done done, const HttpPostOptions& options = {});
    // GET of a file the server keeps at the path (a sample workbook), answered as post() is.
    void get(const QString& path, Done done, const HttpPostOptions& options = {});

    // The server: FENDREL_SERVER when set, else the build's host. Plain http is kept only
    // for a loopback host (local test servers); every other host is reached over https.
    static QUrl serverUrl(const QString& path = {});
    static bool isLoopbackHost(const QString& host);

    // System roots plus the given PEM files, in order; nothing when one cannot be read.
    static std::optional<QSslConfiguration> trustedContext(const QStringList& pemFiles);
    static const QStringList& shippedCertificates();

private:
    explicit CustomHttpClient(QFuture<std::optional<QSslConfiguration>> trust);
    // A POST with its form body, a GET without one.
    void start(const QString& path, std::optional<QByteArray> form, Done done, const HttpPostOptions& options);
    void send(QNetworkRequest request, const std::optional<QByteArray>& form, const QString& path);
    void finish(const HttpReply& reply);

    QNetworkAccessManager manager_;
    QFuture<std::optional<QSslConfiguration>> trust_;
    Done done_;
    QPointer<QObject> context_;
    bool hasContext_ = false;
    bool answered_ = false;
};
