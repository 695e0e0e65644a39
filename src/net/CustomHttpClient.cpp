#include "net/CustomHttpClient.h"

#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>

namespace {

// An abandoned request is still given an end, so its client does not live forever.
constexpr int kAbandonedTransferTimeout = 120000;

QMutex contextMutex;
std::optional<QSslConfiguration> keptContext;
QString keptExtraCa;

// Made once per run; a failed load is not kept, so the next client tries again. A local
// server's CA named by FENDREL_EXTRA_CA joins the roots; naming another makes a new context.
QSslConfiguration securityContext()
{
    const QMutexLocker lock(&contextMutex);
    const QString extraCa = qEnvironmentVariable("FENDREL_EXTRA_CA");
    if (extraCa != keptExtraCa) {
        keptContext.reset();
        keptExtraCa = extraCa;
    }
    if (!keptContext) {
        QStringList files = CustomHttpClient::shippedCertificates();
        if (!extraCa.isEmpty())
            files.append(extraCa);
        keptContext = CustomHttpClient::trustedContext(files);
    }
    if (keptContext)
        return *keptContext;
    qWarning() << "CustomHttpClient: shipped certificates not loaded; using the system roots alone";
    QSslConfiguration plain = QSslConfiguration::defaultConfiguration();
    plain.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return plain;
}

HttpReply errorReply(int status, QNetworkReply::NetworkError error = QNetworkReply::NoError)
{
    return {.statusCode = status, .body = QByteArrayLiteral("Error"), .error = error};
}

} // namespace

CustomHttpClient::CustomHttpClient(const QSslConfiguration& ssl)
    : ssl_(ssl)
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
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setSslConfiguration(ssl_);
    request.setTransferTimeout(std::max(options.timeoutMs, kAbandonedTransferTimeout));
    // The reply stays the manager's child, so it goes before the manager does.
    QNetworkReply* reply = manager_.post(request, fields.encoded());

    QTimer::singleShot(options.timeoutMs, this, [this] { finish(errorReply(HttpReply::timedOut)); });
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
