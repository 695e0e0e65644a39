/*
 * Lets whole-account work and sync runs exclude each other through one shared flag. Whoever sets
 * it through take() or whenFree() must reach release() on each path, or later work stays locked
 * out.
 */
#include "pages/settings/SyncLock.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/Common.h"
#include "core/S.h"
#include "data/sync/Sync.h"
#include "kit/MyPopup.h"

bool SyncLock::take()
{
    // The exchange tests and sets in one step, so two callers cannot both find the flag free.
    if (!Sync::SyncProgressExist.exchange(true))
        return true;
    MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
    return false;
}

void SyncLock::whenFree(std::function<void()> work)
{
    if (!Sync::SyncProgressExist.exchange(true)) {
        work();
        return;
    }
    // Waits through the event loop, which keeps the interface responsive, and tries again without
    // limit.
    QTimer::singleShot(retryMs, QCoreApplication::instance(), [work = std::move(work)] { whenFree(work); });
}

void SyncLock::release()
{
    Common::dismissWait();
    Sync::SyncProgressExist = false;
}

void SyncLock::downloadAll(QObject* context, std::function<void(bool)> done)
{
    Sync::resetSyncDates();
    // The run's own yes or no tells new data from none, not a failure from success; a
    // download that completed leaves its date.
    Sync::start(context, [done = std::move(done)](bool) {
        if (done)
            done(!Sync::isFirstSync());
    });
}

void SyncLock::tellOutcome(bool completed, const QString& title, const QString& text)
{
    if (completed)
        MyPopup::message(title, {.desc = text});
    else
        MyPopup::message(S::error(), {.desc = QStringLiteral("خطا در همگام سازی")});
}
