/*
 * Decides which download links are acceptable, where the installer is put and how progress is
 * worded. installerPath() builds on installerFolder(), which creates the folder when needed and
 * hands it out only after isPrivateFolder() has accepted it. At both levels an empty string means
 * there is no usable folder, so callers must test for it before opening a file.
 */
#include "net/Updater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "core/prefs/MyPreferences.h"
#include "net/VersionChanges.h"
#include "core/Common.h"
#include "net/CustomHttpClient.h"
#include "net/ServerActions.h"
#include "core/Test.h"

namespace {

const QString kFolderName = QStringLiteral("fendrel-updater");

// A folder of ours: not a link, owned by this user, closed to everyone else.
bool isPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows links, so without the isSymLink() test a link to a folder would pass.
    if (info.isSymLink() || !info.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid())
        return false;
#endif
    // Also narrows the rights of a folder left from an earlier run; if that fails, the folder is
    // refused.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

bool Updater::isAllowedLink(const QUrl& link)
{
    const QUrl server = CustomHttpClient::serverUrl();
    if (!link.isValid() || link.host().isEmpty() || !link.userInfo().isEmpty())
        return false;
    if (link.host().compare(server.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && server.scheme() == QLatin1String("http")
        && CustomHttpClient::isLoopbackHost(server.host());
}

QString Updater::installerFolder()
{
    const QString path = QDir(QDir::tempPath()).filePath(kFolderName);
    // exists() is false for a dangling link; the isSymLink() test then skips mkdir and leaves the
    // refusal to isPrivateFolder().
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()
        && !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return isPrivateFolder(path) ? path : QString();
}

QString Updater::installerPath()
{
    const QString folder = installerFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(installerName);
}

QString Updater::progressText(qint64 received, qint64 total)
{
    int percent = 0;
    // An unknown size (0 or -1) stays at 0 percent; 2 of 3 bytes is cut to 66.
    if (total > 0)
        percent = int(qBound(0.0, double(received) / double(total) * 100.0, 100.0));
    return QStringLiteral("درحال دریافت اطلاعات...") + QLatin1Char('\n') + QString::number(percent)
        + QStringLiteral(" %");
}

bool Updater::verifyInstaller(const QString& path)
{
    qWarning() << "Updater: no signature verifier for" << QFileInfo(path).fileName() << "on this system";
    return false;
}
