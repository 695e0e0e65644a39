#include "net/CustomHttpClient.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// An abandoned request is still given an end, so its client does not live forever.
constexpr int kAbandonedTransferTimeout = 120000;

// The trust every request goes out with, made once per run on a worker: reading the system's
// roots takes long enough to hold up the first page on the UI thread. A failed load is not
// kept, so the next client tries again. A local server's CA named by FENDREL_EXTRA_CA joins
// the roots; naming another makes a new context.
struct KeptContext {
    QString extraCa;
    QFuture<std::optional<QSslConfiguration>> context;
};

QMutex contextMutex;
std::optional<KeptContext> kept;

QSslConfiguration orSystemRoots(const std::optional<QSslConfiguration>& context)
{
    if (context)
        return *context;
    qWarning() << "CustomHttpClient: shipped certificates not loaded; using the system roots alone";
    QSslConfiguration plain = QSslConfiguration::defaultConfiguration();
    plain.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return plain;
}

QFuture<std::optional<QSslConfiguration>> securityContext()
{
    const QMutexLocker lock(&contextMutex);
    const QString extraCa = qEnvironmentVariable("FENDREL_EXTRA_CA");
    const bool failed = kept && kept->context.isFinished() && !kept->context.result();
    if (!kept || kept->extraCa != extraCa || failed) {
        QStringList files = CustomHttpClient::shippedCertificates();
        if (!extraCa.isEmpty())
            files.append(extraCa);
        kept = KeptContext{extraCa, QtConcurrent::run([files] { return CustomHttpClient::trustedContext(files); })};
    }
    // Every client waits on this one future: a continuation each would replace the last.
    return kept->context;
}

HttpReply errorReply(int status, QNetworkReply::NetworkError error = QNetworkReply::NoError)
{
    return {.statusCode = status, .body = QByteArrayLiteral("Error"), .error = error};
}

} // namespace

CustomHttpClient::CustomHttpClient(QFuture<std::optional<QSslConfiguration>> trust)
    : trust_(std::move(trust))
{
}

CustomHttpClient* CustomHttpClient::createCustomClient()
{
    return new CustomHttpClient(securityContext());
}

// The certificates are built into the net library, which a static link keeps only when asked.
static void initCertificates() { Q_INIT_RESOURCE(certs); }

const QStringList& CustomHttpClient::shippedCertificates()
{
    static const bool loaded = (initCertificates(), true);
    Q_UNUSED(loaded);
    static const QStringList files{QStringLiteral(":/certs/isrgrootx1.pem"), QStringLiteral(":/certs/lets-encrypt-r3.pem")};
    return files;
}

std::optional<QSslConfiguration> CustomHttpClient::trustedContext(const QStringList& pemFiles)
{
    QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    for (const QString& path : pemFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        if (certificates.isEmpty())
            return std::nullopt;
        roots += certificates;
    }
    QSslConfiguration context = QSslConfiguration::defaultConfiguration();
    context.setCaCertificates(roots);
    context.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return context;
}

bool CustomHttpClient::isLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl CustomHttpClient::serverUrl(const QString& path)
{
    QString base = qEnvironmentVariable("FENDREL_SERVER");
    if (base.isEmpty())
        base = QStringLiteral(FENDREL_SERVER_HOST);
    if (base.isEmpty())
        return {};
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("https://"));
    QUrl url(base);
    if (!(url.scheme() == u"http" && isLoopbackHost(url.host())))
        url.setScheme(QStringLiteral("https"));
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

void CustomHttpClient::post(const QString& path, const FormFields& fields, Done done, const HttpPostOptions& options)
{
    start(path, fields.encoded(), std::move(done), options);
}

void CustomHttpClient::get(const QString& path, Done done, const HttpPostOptions& options)
{
    start(path, std::nullopt, std::move(done), options);
}

void CustomHttpClient::start(const QString& path, std::optional<QByteArray> form, Done done, const HttpPostOptions& options)
{
    done_ = std::move(done);
    context_ = options.context;
    hasContext_ = options.context != nullptr;

    const QUrl url = serverUrl(path);
    if (!url.isValid() || url.host().isEmpty()) {
        qWarning() << "CustomHttpClient: no server host is set";
        QTimer::singleShot(0, this, [this] {
            finish(errorReply(HttpReply::failed));
            deleteLater();
        });
        return;
    }

    QNetworkRequest request(url);
    if (form)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setTransferTimeout(std::max(options.timeoutMs, kAbandonedTransferTimeout));
    QTimer::singleShot(options.timeoutMs, this, [this] { finish(errorReply(HttpReply::timedOut)); });
    // The request leaves once the trust is made: at once for every request but a run's first.
    if (trust_.isFinished()) {
        send(request, form, path);
        return;
    }
    auto* trust = new QFutureWatcher<std::optional<QSslConfiguration>>(this);
    connect(trust, &QFutureWatcherBase::finished, this, [this, trust, request, form = std::move(form), path] {
        trust->deleteLater();
        send(request, form, path);
    });
    trust->setFuture(trust_);
}

void CustomHttpClient::send(QNetworkRequest request, const std::optional<QByteArray>& form, const QString& path)
{
    request.setSslConfiguration(orSystemRoots(trust_.result()));
    // The reply stays the manager's child, so it goes before the manager does.
    QNetworkReply* reply = form ? manager_.post(request, *form) : manager_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            finish({.statusCode = status.toInt(),
                    .body = reply->readAll(),
                    .contentType = reply->rawHeader(QByteArrayLiteral("Content-Type"))});
        } else {
            qWarning() << "CustomHttpClient: request to" << path << "failed:" << reply->errorString();
            finish(errorReply(HttpReply::failed, reply->error()));
        }
        deleteLater();
    });
}

void CustomHttpClient::finish(const HttpReply& reply)
{
    if (answered_)
        return;
    answered_ = true;
    Done done = std::move(done_);
    if (hasContext_ && context_.isNull())
        return;
    if (done)
        done(reply);
}
