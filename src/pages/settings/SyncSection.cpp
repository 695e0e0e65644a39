/*
 * Gives each user three ways to bring device and server back in step. The two that need the server
 * check the connection first and end in the same full download, whose outcome tellDone() reports.
 * Sending again first marks the rows on a worker with the sync lock held; the repair works locally
 * and leaves the lock alone.
 */
#include "pages/settings/SyncSection.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "data/AccountData.h"
#include "data/AccountSave.h"
#include "data/DBWorker.h"
#include "data/sync/Sync.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/settings/SectionRows.h"
#include "pages/settings/SyncLock.h"

namespace {

const QString kDone = QStringLiteral("عملیات با موفقیت انجام شد.");

void tellDone(bool completed)
{
    SyncLock::tellOutcome(completed, S::attention(), kDone);
}

// `work` runs only when the server can be reached.
void whenOnline(std::function<void()> work)
{
    // The answer arrives later through the callback, so `work` is moved into it and must not rely
    // on the caller's locals.
    Common::isConnectingToInternet(nullptr, [work = std::move(work)](bool online) {
        if (online)
            work();
        else
            MyPopup::message(S::attention(), {.desc = QStringLiteral("اتصال به اینترنت یافت نشد.")});
    });
}

void downloadAgain()
{
    // The flag is read but not taken: the download started below is itself a sync run and could
    // not start against a lock held here.
    if (Sync::SyncProgressExist) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        return;
    }
    whenOnline([] { SyncLock::downloadAll(MyNavi::navi(), tellDone); });
}

void sendEverything()
{
    if (!SyncLock::take())
        return;
    Common::wait(nullptr, QStringLiteral("درحال پردازش ..."), {.canselable = false});
    // The lock is held while the rows are marked, so no run starts with only some of them marked.
    DBWorker::run([] { return AccountData::markAllForResend(); }, false)
        .then(QCoreApplication::instance(), [](bool marked) {
            // Released on failure too, and before the download, which needs the lock free.
            SyncLock::release();
            if (!marked) {
                MyPopup::message(S::error(), {.desc = QStringLiteral("خطا. لطفا دوباره تلاش کنید.")});
                return;
            }
            // Marking sends nothing by itself; the run started here is what exchanges data with
            // the server.
            SyncLock::downloadAll(MyNavi::navi(), tellDone);
        });
}

void askSendEverything()
{
    // The connection is checked before the question, so nobody confirms a long process that could
    // not start.
    whenOnline([] {
        MyPopup::dialogAlert(
            S::attention(),
            {.desc = QStringLiteral("تنها در صورتی که از صحت اطلاعات داخل دستگاه اطمینان دارید این فرایند را انجام دهید.\n"
                                    "این فرایند بصورت خودکار انجام میشود و نیاز به ارسال اطلاعات بصورت دستی نمیباشد. "
                                    "بدلیل زمانبر بودن، فقط در شرایط مورد نیاز از این گزینه استفاده شود."),
             .no = QStringLiteral("لغو"),
             .no_work = [] {},
             .yes = QStringLiteral("ادامه"),
             .yes_work = sendEverything});
    });
}

// Needs no server, and runs during a sync too.
void repair()
{
    Common::wait(nullptr, QStringLiteral("درحال پردازش ..."), {.canselable = false});
    AccountSave::repair()
        .then(QCoreApplication::instance(),
              [](bool) {
                  // The overlay is dismissed directly and not through SyncLock::release(), which
                  // would also clear the flag of a sync that is still running.
                  Common::dismissWait();
                  MyPopup::message(S::attention(), {.desc = kDone});
              })
        .onFailed(QCoreApplication::instance(), [](const std::exception& error) {
            // An exception skips the handler above, so the overlay has to be taken down here as
            // well.
            Common::dismissWait();
            MyPopup::message(S::error(), {.desc = QString::fromUtf8(error.what())});
        });
}

} // namespace

SyncSection::SyncSection(QWidget* parent)
    : QWidget(parent)
{
    // With adminOnly false the column is never null, so it is used without a check.
    QVBoxLayout* column = SectionRows::column(this, false);
    const QColor ink = MyColors::text_black();
    column->addWidget(SectionRows::accountTile(MyIcons::cloud_sync(ink), QStringLiteral("دریافت مجدد اطلاعات از سرور"),
                                        downloadAgain));
    column->addWidget(SectionRows::accountTile(MyIcons::cloud_done(ink), QStringLiteral("ارسال مجدد اطلاعات دستگاه به سرور"),
                                        askSendEverything));
    column->addWidget(SectionRows::accountTile(MyIcons::refresh(ink), QStringLiteral("تصحیح دیتابیس"), repair));
}
