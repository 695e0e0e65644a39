/*
 * Asks the server for a newer version, offers it in a dialog and, on a yes, downloads the
 * installer. checkUpdate() tests the connection and sends the request, onReply() judges the
 * answer, and downloadNewVersionWindows() streams the file to disk before verifyInstaller() gets
 * it. The steps run in callbacks, so the context widget travels in a QPointer and may be null by
 * the time it is used. Without force_show_result a check speaks up only when there is an update to
 * offer.
 */
#include "net/Updater.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QWidget>

#include <memory>

#include "core/Common.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "net/CustomHttpClient.h"
#include "net/ServerActions.h"
#include "net/VersionChanges.h"

namespace {

const QString kTitle = QStringLiteral("بروزرسانی");
const QString kError = QStringLiteral("خطا");
const QString kDownloadFailed = QStringLiteral("خطا در دریافت فایل");
const QString kUnverifiable = QStringLiteral(
    "امضای دیجیتال فایل نصب در این سیستم قابل بررسی نیست، بنابراین برای امنیت شما اجرا نشد. "
    "لطفا نسخه جدید را از سایت رسمی برنامه دریافت و نصب کنید.");
const QString kUpToDate = QStringLiteral("شما از آخرین نسخه نرمافزار استفاده میکنید.");
const QString kCheckFailed = QStringLiteral("بررسی بروزرسانی انجام نشد. لطفا دقایقی بعد دوباره تلاش کنید.");

// A download that stops sending data ends as a failure instead of covering the window for ever.
constexpr int kStalledTransferMs = 60000;

// Called when offline and on each exit of onReply(), so the caller hears of the end of a check
// whatever its outcome. It does not wait for a download.
void finish(const CheckUpdateOptions& options)
{
    if (options.onFinished)
        options.onFinished();
}

// Takes the wait overlay down before the message opens. It also serves the early refusals, where
// the overlay has not been put up yet.
void showDownloadFailed(const QString& text = kDownloadFailed)
{
    Common::dismissWait();
    MyPopup::message(kError, {.desc = text});
}

// The version number stored when the user last said no to an offer; 0 when nothing is stored.
qint64 lastCheckVersion()
{
    return MyPreferences::getPrefrences().getInt(Updater::lastCheckVersionKey).value_or(0);
}

} // namespace

void Updater::checkUpdate(QWidget* context, CheckUpdateOptions options)
{
    const QPointer<QWidget> guard(context);
    Common::isConnectingToInternet(context, [guard, options](bool online) {
        if (!online) {
            if (options.force_show_result)
                MyPopup::noIntenet();
            finish(options);
            return;
        }
        ServerActions::check_version(guard, [guard, options](const HttpReply& reply) {
            onReply(guard, reply, options);
        });
    });
}

void Updater::onReply(QWidget* context, const HttpReply& reply, const CheckUpdateOptions& options)
{
    const bool force = options.force_show_result;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    // A status other than 200 and a body that is not a JSON object both count as a failed check,
    // so the code below can rely on an object.
    if (reply.statusCode != 200 || !document.isObject()) {
        if (force)
            MyPopup::message(kTitle, {.desc = kCheckFailed, .title_icon = MyIcons::errorOutline()});
        finish(options);
        return;
    }
    const QJsonObject answer = document.object();
    if (answer.value(QStringLiteral("exist")).toString() != QLatin1String("yes")) {
        if (force)
            MyPopup::message(kTitle, {.desc = kUpToDate, .title_icon = MyIcons::check()});
        finish(options);
        return;
    }
    // Going through a variant accepts the number both as a JSON number and as a string; toString()
    // on the value itself would give an empty text for a number.
    const qint64 offered = Test::tInt(answer.value(QStringLiteral("last_version")).toVariant().toString());
    const QString link = answer.value(QStringLiteral("update_link")).toString();
    // With 120 declined earlier, a silent check passes over 120 but goes on with 121; a forced
    // check goes on with 120 as well.
    if (!force && offered == lastCheckVersion()) {
        finish(options);
        return;
    }
    // An equal code counts as up to date: with 120 installed, an offer of 120 ends here and 121
    // reaches the dialog.
    if (VersionChanges::current().code >= offered) {
        if (force)
            MyPopup::message(kTitle, {.desc = kUpToDate, .title_icon = MyIcons::check()});
        finish(options);
        return;
    }
    const QPointer<QWidget> guard(context);
    // A no stores the offered number for the test above; a yes stores nothing, so the same version
    // is offered again if the installation does not happen.
    MyPopup::dialogAlert(kTitle, {.desc = QStringLiteral("بروزرسانی جدید ارائه شده است. آیا مایل به دریافت هستید؟"),
                                  .no = QStringLiteral("خیر"),
                                  .no_work = [offered] { MyPreferences::getPrefrences().setInt(lastCheckVersionKey, offered); },
                                  .yes = QStringLiteral("بله"),
                                  .yes_work = [guard, link] { downloadNewVersionWindows(guard, link); }});
    finish(options);
}

void Updater::downloadNewVersionWindows(QWidget* context, const QString& link)
{
    const QUrl url(link);
    // Tested before the file is opened or a request is made, so a refused link leaves nothing
    // behind.
    if (!isAllowedLink(url)) {
        qWarning() << "Updater: refused a download link outside the server";
        showDownloadFailed();
        return;
    }
    const QString path = installerPath();
    auto file = std::make_shared<QFile>(path);
    // An empty path is caught first and open() is then not tried. Truncate drops what an earlier
    // download left in the file.
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Updater: the installer file cannot be written";
        showDownloadFailed();
        return;
    }
    Common::wait(context, progressText(0, 0), {.canselable = false});

    // The system's roots only: the certificates shipped for the request client are not for this.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslConfiguration::systemCaCertificates());
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QNetworkRequest request(url);
    // Set on this request alone; the default configuration that other requests use stays as it is.
    request.setSslConfiguration(ssl);
    // A redirect could lead off the server; it counts as a failed download.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The limit counts time without data, not the whole transfer: a ten-minute download goes
    // through as long as bytes keep coming within each 60 seconds.
    request.setTransferTimeout(kStalledTransferMs);

    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->get(request);
    auto writeFailed = std::make_shared<bool>(false);
    // Writes each piece as it arrives, so the whole installer is not held in memory. A short
    // write, as on a full disk, stops the transfer. The flag has to be set before abort(), because
    // abort() emits finished at once and that handler drains again and reads the flag.
    const auto drain = [reply, file, writeFailed] {
        const QByteArray data = reply->readAll();
        if (!*writeFailed && file->write(data) != data.size()) {
            *writeFailed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [](qint64 received, qint64 total) {
        // The total is -1 when the server gives no length; the first progress text then stays.
        if (total > 0)
            Common::wait(nullptr, progressText(received, total), {.canselable = false});
    });
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, file, writeFailed, drain] {
        // The reply is a child of the manager and goes with it. Deletion waits for the event loop,
        // so the reply can still be read below.
        manager->deleteLater();
        // Picks up data that arrived after the last readyRead.
        drain();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A redirect that is not followed ends without a network error, so the status test is what
        // rejects it. The flush comes last and reports buffered bytes that could not be written.
        const bool received = reply->error() == QNetworkReply::NoError && status == 200 && !*writeFailed
            && file->flush();
        file->close();
        if (!received) {
            qWarning() << "Updater: download failed, status" << status << reply->errorString();
            file->remove();
            showDownloadFailed();
            return;
        }
        Common::dismissWait();
        if (!verifyInstaller(file->fileName())) {
            file->remove();
            showDownloadFailed(kUnverifiable);
        }
    });
}
