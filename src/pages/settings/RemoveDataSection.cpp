/*
 * Offers three removals of account data and leads each through the same steps: tap() insists on a
 * backup, then asks the question, the password and the countdown, which runs the removal's plain
 * function. Those functions share the sync lock: the lock is held while rows are removed and given
 * back before a follow-up download, which is itself a sync run. Where the server is involved it is
 * asked first, and the device changes nothing unless it agrees.
 */
#include "pages/settings/RemoveDataSection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/AccountData.h"
#include "data/AccountSave.h"
#include "data/DBHelper.h"
#include "data/DBWorker.h"
#include "data/G.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "net/ServerActions.h"
#include "pages/settings/BackupSection.h"
#include "pages/settings/RemovalCountdown.h"
#include "pages/settings/SectionRows.h"
#include "pages/settings/SyncLock.h"

namespace {

const QString kDone = QStringLiteral("عملیات با موفقیت انجام شد.");
const QString kTryAgain = QStringLiteral("خطا. لطفا دوباره تلاش کنید.");

// The server's word on a removal: only "successful" lets the device follow.
bool serverAgreed(const HttpReply& reply)
{
    // The overlay raised by askServer() goes first, whatever the answer, so the message is not
    // left under it.
    Common::dismissWait();
    // The text is trimmed, so "successful" with a line break after it still counts, but another
    // status or another word does not.
    if (reply.statusCode == 200 && reply.text().trimmed() == QStringLiteral("successful"))
        return true;
    MyPopup::message(S::attention(), {.desc = kTryAgain});
    // A failed status gets the connection handling on top of the message; a 200 with another text
    // gets the message alone.
    if (reply.statusCode != 200)
        Common::handel_connection_error(reply);
    return false;
}

// Runs the removal of the device's rows on a worker with the lock held, the folders and
// default rows made again after it; `then` runs with the lock given back.
void removeFromDevice(std::function<void()> then)
{
    // The caller must already hold the lock, through take() or whenFree(); this function gives it
    // back on both outcomes.
    Common::wait(nullptr, QStringLiteral("درحال پردازش ..."), {.canselable = false});
    DBWorker::run([] { return AccountData::removeDeviceData(); }, false)
        .then(QCoreApplication::instance(), [then = std::move(then)](bool removed) {
            // Done even when the removal failed, so the device has its folders and default rows
            // again before anything else uses them.
            DBHelper::createFoldersAndDB();
            SyncLock::release();
            if (!removed) {
                MyPopup::message(S::error(), {.desc = kTryAgain});
                return;
            }
            then();
        });
}

// The server's side of a removal first; the device follows once the server agreed and no
// run is under way: a run's rows belong to the data just removed.
void askServer(void (*send)(QObject*, CustomHttpClient::Done), std::function<void()> then)
{
    Common::wait(nullptr, S::reciving_data(), {.canselable = false});
    // No context: the device must follow the server even when the page is gone.
    send(nullptr, [then = std::move(then)](const HttpReply& reply) {
        // When the server refuses, the chain ends here with the lock untouched. Otherwise `then`
        // starts with the lock held and owes its release.
        if (serverAgreed(reply))
            SyncLock::whenFree(then);
    });
}

void clearHistory()
{
    // Only the history goes here, so no download follows: the lock is released as soon as the
    // removal answers, and the message depends on that answer.
    askServer(ServerActions::remove_all_history, [] {
        Common::wait(nullptr, QStringLiteral("درحال پردازش ..."), {.canselable = false});
        AccountSave::removeAllHistory().then(QCoreApplication::instance(), [](bool removed) {
            SyncLock::release();
            if (removed)
                MyPopup::message(S::attention(), {.desc = kDone});
            else
                MyPopup::message(S::error(), {.desc = kTryAgain});
        });
    });
}

void removeDeviceData()
{
    // Taken before the count of unsent rows, so that no sync run changes those rows between the
    // check and the removal. Each way out below has to release it.
    if (!SyncLock::take())
        return;
    // What the server has not received would be lost for good.
    if (AccountData::unsentCount() > 0) {
        SyncLock::release();
        MyPopup::message(S::attention(),
                         {.desc = QStringLiteral("برخی اطلاعات این دستگاه هنوز به سرور ارسال نشده است. ابتدا همگام "
                                                 "سازی را کامل کنید، سپس اقدام نمایید.")});
        return;
    }
    // The lock taken above passes to removeFromDevice(), which releases it before this callback
    // starts the download.
    removeFromDevice([] {
        SyncLock::downloadAll(MyNavi::navi(), [](bool completed) {
            SyncLock::tellOutcome(completed, QStringLiteral("اتمام"),
                                  QStringLiteral("فرایند حذف اطلاعات از روی دستگاه با موفقیت به اتمام رسید."));
            G::year_dispose();
        });
    });
}

void removeServerData()
{
    // Unsent rows are not checked here, unlike in removeDeviceData(): the server's copy goes as
    // well, so there is nothing left to send them to.
    askServer(ServerActions::remove_all_data, [] {
        removeFromDevice([] {
            SyncLock::downloadAll(MyNavi::navi(), [](bool completed) {
                SyncLock::tellOutcome(completed, S::attention(), kDone);
            });
            G::year_dispose();
        });
    });
}

} // namespace

RemoveDataSection::RemoveDataSection(QWidget* parent)
    : QWidget(parent)
{
    // A null column means the no-permission view already fills the section, and no removal row may
    // be added.
    QVBoxLayout* column = SectionRows::column(this, true);
    if (column == nullptr)
        return;
    const QList<Removal> removals{
        {.title = QStringLiteral("صفر کردن اطلاعات"),
         .question = S::zero_data(),
         .button = QStringLiteral("ادامه"),
         .countdown = QStringLiteral("صفر کردن اطلاعات بعد از  ٪  ثانیه"),
         .action = clearHistory},
        {.title = QStringLiteral("حذف اطلاعات دستگاه"),
         .question = QStringLiteral("آیا برای حذف اطلاعات ثبت شده بر روی دستگاه مطمئن هستید؟"),
         .button = S::yes(),
         .countdown = QStringLiteral("حذف اطلاعات بعد از  ٪  ثانیه"),
         .action = removeDeviceData},
        {.title = QStringLiteral("حذف اطلاعات سرور"),
         .question = QStringLiteral("آیا برای حذف تمامی اطلاعات ثبت شده بر روی دستگاه و سرور مطمئن هستید؟"),
         .button = QStringLiteral("ادامه"),
         .countdown = QStringLiteral("حذف اطلاعات سرور بعد از  ٪  ثانیه"),
         .redCount = true,
         .action = removeServerData},
    };
    // The list is local to the constructor, so each row's callback captures its own copy of the
    // removal.
    for (const Removal& removal : removals)
        column->addWidget(SectionRows::accountTile(MyIcons::remove(MyColors::red()), Test::red(Test::bold(removal.title)),
                                            [this, removal] { tap(removal); }));
}

void RemoveDataSection::tap(const Removal& removal)
{
    // One backup opens all three removals for as long as this widget lives; a newly built section
    // asks again.
    if (!backupTaken_) {
        // The message may outlast the section, so the click checks a guarded pointer before it
        // calls backUp().
        const QPointer<RemoveDataSection> section(this);
        MyPopup::message(S::error(), {.desc = QStringLiteral("ابتدا فایل پشتیبان تهیه کنید."), .onClick = [section] {
                                          if (section != nullptr)
                                              section->backUp();
                                      }});
        return;
    }
    // From here on the callbacks hold a copy of the removal and not the section, so question,
    // password and countdown can go on after the settings page is closed.
    MyPopup::dialogAlert(removal.title, {.desc = removal.question, .yes = removal.button, .yes_work = [removal] {
                                             MyNavi::knownPages().requestPass([removal] {
                                                 RemovalCountdown::start(removal.countdown, removal.action,
                                                                         {.redCount = removal.redCount});
                                             });
                                         }});
}

void RemoveDataSection::backUp()
{
    const QPointer<RemoveDataSection> section(this);
    // The backup covers the logged-in user. An empty path stands for a refused, cancelled or
    // failed backup and leaves the flag as it was.
    BackupSection::startBackUp(Login::getLoginUserName(), this, [section](const QString& path) {
        if (section != nullptr && !path.isEmpty())
            section->backupTaken_ = true;
    });
}
