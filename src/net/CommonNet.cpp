/*
 * Supplies the fields shared by server requests and passes connection checks and device model
 * loading on to Connectivity and DeviceModel. The program version is shared state behind a mutex:
 * setVersion() writes it and params() copies it into each new form. Until setVersion() has run,
 * forms carry version "0" and an empty version name.
 */
#include "core/Common.h"

#include <QMutex>

#include "core/Test.h"
#include "core/login/Login.h"
#include "net/Connectivity.h"
#include "net/CustomHttpClient.h"
#include "net/DeviceModel.h"

namespace {

QMutex versionMutex;
int versionCode = 0;
QString versionName;

} // namespace

FormFields Common::params()
{
    int code = 0;
    QString name;
    {
        // Both values are copied under one lock, so a form cannot mix the code of one setVersion()
        // call with the name of another. The block ends the lock before Login and DeviceModel are
        // called.
        const QMutexLocker lock(&versionMutex);
        code = versionCode;
        name = versionName;
    }
    FormFields fields;
    fields.set(QStringLiteral("charset"), QStringLiteral("utf8mb4"));
    fields.set(QStringLiteral("contentType"), QStringLiteral("text"));
    fields.set(QStringLiteral("app"), QStringLiteral("fendrel"));
    fields.set(QStringLiteral("language"), QStringLiteral("fa"));
    fields.set(QStringLiteral("release_for"), QStringLiteral("ir"));
    fields.set(QStringLiteral("platform"), QStringLiteral("windows"));
    fields.set(QStringLiteral("version"), QString::number(code));
    fields.set(QStringLiteral("version_name"), name);
    fields.set(QStringLiteral("shop_code"), Login::getLoginShopCode());
    fields.set(QStringLiteral("token"), Login::getToken());
    fields.set(QStringLiteral("device_model"), DeviceModel::text());
    return fields;
}

void Common::setVersion(int code, const QString& name)
{
    const QMutexLocker lock(&versionMutex);
    versionCode = code;
    versionName = name;
}


void Common::isConnectingToInternet(QObject* context, std::function<void(bool)> done)
{
    Connectivity::isReachable(context, std::move(done));
}

void Common::serverPing(QObject* context, std::function<void(qint64)> done)
{
    Connectivity::ping(context, std::move(done));
}

// Each upper bound belongs to its own band: 100 is still the first green text, 101 the second, and
// 1001 the red one. The -1 that Connectivity::ping() gives for an unreachable server falls into
// the first case.
QString Common::serverPingAsString(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return QStringLiteral("قطع");
    if (milliseconds <= 100)
        return Test::green(QStringLiteral("(عالی)"));
    if (milliseconds <= 300)
        return Test::green(QStringLiteral("(خوب)"));
    if (milliseconds <= 1000)
        return QStringLiteral("(متوسط)");
    return Test::red(QStringLiteral("ضعیف"));
}

// Returns nothing, despite its name: it only triggers the load, and params() takes the model from
// DeviceModel::text().
void Common::getDeviceModel()
{
    DeviceModel::load();
}
