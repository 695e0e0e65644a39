#include "data/sync/Sync.h"

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

std::atomic<bool> Sync::SyncProgressExist{false};

namespace {
std::atomic<int> starts{0};

// The status receiver and its owner, used on the UI thread only.
QPointer<QObject> statusOwner;
std::function<void(const QString&)> statusReceiver;
} // namespace

void Sync::start(QWidget* context, std::function<void(bool)> callback)
{
    Q_UNUSED(context);
    starts.fetch_add(1, std::memory_order_relaxed);
    if (SyncProgressExist.load() || !callback)
        return;
    // No run can succeed yet; the caller is still told, later, as a run would.
    QCoreApplication* app = QCoreApplication::instance();
    if (app)
        QMetaObject::invokeMethod(app, [callback = std::move(callback)] { callback(false); }, Qt::QueuedConnection);
}

int Sync::startCount()
{
    return starts.load(std::memory_order_relaxed);
}

void Sync::resetSyncDates(const QString& userName)
{
    const QString user = userName.isEmpty() ? Login::getLoginUserName() : userName;
    MyPreferences::getPrefrences().setString(user + QStringLiteral("LastSync"), QStringLiteral("2022-01-01 00:00:00"));
}

void Sync::setStatusReceiver(QObject* owner, std::function<void(const QString&)> receiver)
{
    statusOwner = owner;
    statusReceiver = std::move(receiver);
}

void Sync::reportStatus(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // Receivers are widgets: they hear the report on the UI thread.
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [text] { reportStatus(text); }, Qt::QueuedConnection);
        return;
    }
    if (!statusOwner.isNull() && statusReceiver)
        statusReceiver(text);
}
