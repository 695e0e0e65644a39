#include "pages/year/YearClosing.h"

#include <QCoreApplication>
#include <QFuture>

#include "core/Common.h"
#include "core/S.h"
#include "data/YearSave.h"
#include "data/sync/Sync.h"
#include "kit/MyPopup.h"

namespace {

using Done = std::function<void(bool)>;

// Every path ends here: the lock and the overlay go before the message shows.
void finish(const Done& done, bool ok, const QString& error = {})
{
    Sync::SyncProgressExist = false;
    Common::dismissWait();
    // The opening rows asked for a run while the lock held it back.
    if (ok)
        Sync::start();
    if (done)
        done(ok);
    if (ok)
        MyPopup::message(QStringLiteral("شروع دوره مالی جدید"),
                         {.desc = QStringLiteral("عملیات با موفقیت به پایان رسید.")});
    else
        MyPopup::message(S::error(), {.desc = error});
}

} // namespace

void YearClosing::start(const QString& name, const QString& info, std::function<void(bool)> done)
{
    if (Sync::SyncProgressExist.exchange(true)) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        if (done)
            done(false);
        return;
    }
    Common::wait(nullptr, QStringLiteral("درحال پردازش..."), {.canselable = false});
    YearSave::close(name, info)
        .then(qApp, [done](const YearOpened& opened) { finish(done, opened.error.isEmpty(), opened.error); })
        .onFailed(qApp, [done](const std::exception& error) { finish(done, false, QString::fromUtf8(error.what())); });
}
